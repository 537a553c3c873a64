/*
 * Reads the version, icon group and manifest out of the built program without running it. The
 * fixture maps the executable as data for each test and hands out views into that mapping, which
 * last until TearDown; the version test goes through the file's path instead.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// The resources that the linker put into clockshift.exe, read as Windows reads them.
namespace {

class ExeResources : public testing::Test {
protected:
  // A failed assertion here skips the test body but not TearDown, which therefore checks Module
  // before freeing it.
  void SetUp() override {
    Module = LoadLibraryExW(CLOCKSHIFT_EXE, nullptr,
                            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(Module, nullptr) << "cannot open " << CLOCKSHIFT_EXE;
  }
  void TearDown() override {
    if (Module) FreeLibrary(Module);
  }

  // Returns a view into the mapped module, not a copy, and an empty view when the resource is not
  // found.
  std::string_view Resource(const wchar_t* Type, const wchar_t* Name) const {
    HRSRC Found = FindResourceW(Module, Name, Type);
    if (!Found) return {};
    const auto* Data = static_cast<const char*>(LockResource(LoadResource(Module, Found)));
    return {Data, SizeofResource(Module, Found)};
  }

  HMODULE Module = nullptr;
};

#pragma pack(push, 2)
// One entry as stored in the file, 14 bytes long. Without the packing of 2 the compiler would pad
// it to 16, and each entry after the first would be read from the wrong place.
struct GroupIconEntry {
  BYTE Width, Height, ColorCount, Reserved;
  WORD Planes, BitCount;
  DWORD BytesInRes;
  WORD Id;
};
#pragma pack(pop)

TEST_F(ExeResources, VersionIsTheProjectVersion) {
  std::vector<char> Info(GetFileVersionInfoSizeW(CLOCKSHIFT_EXE, nullptr));
  ASSERT_FALSE(Info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(CLOCKSHIFT_EXE, 0, DWORD(Info.size()), Info.data()));
  VS_FIXEDFILEINFO* Fixed = nullptr;
  UINT Length = 0;
  ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\", reinterpret_cast<void**>(&Fixed), &Length));
  // Each half packs two 16-bit parts: version 1.2.3 gives 0x00010002 here and 0x00030000 in the
  // lower half.
  EXPECT_EQ(Fixed->dwFileVersionMS,
            DWORD(CLOCKSHIFT_VERSION_MAJOR << 16 | CLOCKSHIFT_VERSION_MINOR));
  EXPECT_EQ(Fixed->dwFileVersionLS, DWORD(CLOCKSHIFT_VERSION_PATCH << 16));
  const auto Text = [&](const wchar_t* Key) {
    wchar_t* Value = nullptr;
    // The block name joins language and code page in hex: 0411 is Japanese, 04B0 is 1200, Unicode.
    // A missing key yields an empty string, so the comparison fails instead of reading through
    // null.
    const std::wstring Path = std::wstring(L"\\StringFileInfo\\041104B0\\") + Key;
    if (!VerQueryValueW(Info.data(), Path.c_str(), reinterpret_cast<void**>(&Value), &Length))
      return std::wstring();
    return std::wstring(Value);
  };
  EXPECT_EQ(Text(L"FileVersion"), CLOCKSHIFT_VERSION_TEXT);
  EXPECT_EQ(Text(L"FileDescription"), L"\u30b7\u30b9\u30c6\u30e0\u6642\u523b\u8a2d\u5b9a");
}

TEST_F(ExeResources, IconHasThe16Colour32PixelImageAndLargerOnes) {
  const std::string_view Group = Resource(RT_GROUP_ICON, L"MAINICON");
  ASSERT_GE(Group.size(), 6u);
  // The count is the third WORD of the 6-byte header. The exact size check that follows keeps the
  // loop inside the resource: three entries need 6 + 3 * 14 = 48 bytes.
  const WORD Count = *reinterpret_cast<const WORD*>(Group.data() + 4);
  ASSERT_EQ(Group.size(), 6u + Count * sizeof(GroupIconEntry));
  const auto* Entries = reinterpret_cast<const GroupIconEntry*>(Group.data() + 6);
  bool Small16Colours = false, Larger = false;
  for (WORD I = 0; I < Count; ++I) {
    const GroupIconEntry& E = Entries[I];
    if (E.Width == 32 && E.Height == 32 && E.ColorCount == 16 && E.BitCount == 4)
      Small16Colours = true;
    if (E.Width == 0 || E.Width > 32) Larger = true; // 0 stands for 256
  }
  EXPECT_TRUE(Small16Colours);
  EXPECT_TRUE(Larger);
}

TEST_F(ExeResources, ManifestAsksForCommonControls6HighestAvailableAndPerMonitorDpi) {
  // Resource 1 of type RT_MANIFEST is the one the loader applies to a program.
  const std::string_view Manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  ASSERT_FALSE(Manifest.empty());
  // These are plain substring searches, so a change of spacing or attribute order in the manifest
  // fails the test even if its meaning stays the same.
  for (const char* Part : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                           "level=\"highestAvailable\"", ">PerMonitorV2<", ">true/pm<"})
    EXPECT_NE(Manifest.find(Part), std::string_view::npos) << Part;
}

} // namespace
