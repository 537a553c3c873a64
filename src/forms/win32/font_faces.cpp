/*
 * Finds an installed font face to stand for the one asked for. FaceChain lists the candidates,
 * FirstInstalled takes the first that its test accepts, and the two public lookups run it with
 * IsInstalled, which asks GDI. Both remember their answers, so a repeated question enumerates no
 * fonts.
 */
#include "forms/win32/font_faces.h"

#include <cwchar>
#include <map>
#include <windows.h>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kGothic = L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af"; // ＭＳ ゴシック
constexpr const wchar_t* kPGothic =
    L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af"; // ＭＳ Ｐゴシック
constexpr const wchar_t* kJapaneseUi[] = {L"Yu Gothic UI", L"MS UI Gothic"};

bool IsInstalled(const std::wstring& Face) {
  LOGFONTW Wanted{};
  // Matches the face in any character set.
  Wanted.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters; the zeroed structure supplies the terminator.
  std::wcsncpy(Wanted.lfFaceName, Face.c_str(), LF_FACESIZE - 1);
  bool Found = false;
  const HDC Screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      Screen, &Wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Found) -> int {
        *reinterpret_cast<bool*>(Found) = true;
        // One match is enough, so 0 stops the enumeration.
        return 0;
      },
      reinterpret_cast<LPARAM>(&Found), 0);
  ReleaseDC(nullptr, Screen);
  return Found;
}

} // namespace

std::vector<std::wstring> FaceChain(const std::wstring& Face) {
  std::vector<std::wstring> Chain{Face};
  const bool Japanese =
      Face == kGothic || Face == L"MS Gothic" || Face == kPGothic || Face == L"MS PGothic";
  // "MS Gothic" gives MS Gothic, Yu Gothic UI, MS UI Gothic; a face outside the four stays alone.
  if (Japanese) Chain.insert(Chain.end(), std::begin(kJapaneseUi), std::end(kJapaneseUi));
  return Chain;
}

std::wstring FirstInstalled(const std::vector<std::wstring>& Chain,
                            const std::function<bool(const std::wstring&)>& Installed) {
  for (const std::wstring& Face : Chain)
    if (Installed(Face)) return Face;
  // With none installed the first choice is returned, so Chain must not be empty.
  return Chain.front();
}

std::wstring InstalledFace(const std::wstring& Face) {
  // One thread makes every window; fonts installed while the program runs count from its next
  // start.
  static std::map<std::wstring, std::wstring> Chosen;
  const auto Known = Chosen.find(Face);
  if (Known != Chosen.end()) return Known->second;
  return Chosen[Face] = FirstInstalled(FaceChain(Face), IsInstalled);
}

std::wstring InstalledJapaneseUiFace() {
  static const std::wstring Face =
      FirstInstalled({std::begin(kJapaneseUi), std::end(kJapaneseUi)}, IsInstalled);
  return Face;
}

} // namespace forms::win32
