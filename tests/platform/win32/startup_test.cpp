#include "platform/win32/startup.h"
#include "rtl/fpu.h"
#include "support/fpu_control_word.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// clockshift_planted.dll lies beside this test, as a DLL planted next to the program would.
constexpr const wchar_t* Planted = L"clockshift_planted.dll";

TEST(StartProcess, LoadsLibrariesOnlyFromTheSystemFolder) {
  HMODULE Beside = LoadLibraryExW(Planted, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  ASSERT_NE(Beside, nullptr) << "the planted DLL is missing from the test's folder";
  FreeLibrary(Beside);
  ASSERT_EQ(GetModuleHandleW(Planted), nullptr);

  platform::win32::StartProcess();

  EXPECT_EQ(LoadLibraryW(Planted), nullptr);
  // System libraries still load by name.
  HMODULE Version = LoadLibraryW(L"version.dll");
  EXPECT_NE(Version, nullptr);
  if (Version) FreeLibrary(Version);
}

TEST(StartProcess, SetsTheProgramsFloatingPointControlWord) {
  std::uint16_t WindowsStart = 0x027F;
  __asm__ volatile("fldcw %0" : : "m"(WindowsStart));
  platform::win32::StartProcess();
  EXPECT_EQ(FpuControlWord(), kFpuControlWord);
}

} // namespace
