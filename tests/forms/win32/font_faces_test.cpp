#include "forms/win32/font_faces.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using forms::win32::FaceChain;
using forms::win32::FirstInstalled;

// Written as escapes so the names do not depend on the source file's encoding.
const std::wstring Gothic = L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af";
const std::wstring PGothic = L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af";

TEST(FaceChain, JapaneseFacesFallBackToUiFacesOfEveryWindows) {
  for (const std::wstring& Face : {Gothic, PGothic, std::wstring(L"MS Gothic")})
    EXPECT_EQ(FaceChain(Face), (std::vector<std::wstring>{Face, L"Yu Gothic UI", L"MS UI Gothic"}));
  EXPECT_EQ(FaceChain(L"Tahoma"), std::vector<std::wstring>{L"Tahoma"});
}

TEST(FirstInstalled, TakesTheFirstFaceTheSystemHasElseTheFirstAskedFor) {
  struct Case {
    std::set<std::wstring> Installed;
    std::wstring Expected;
  } const Cases[] = {
      {{Gothic, L"Yu Gothic UI", L"MS UI Gothic"}, Gothic},
      {{L"Yu Gothic UI", L"MS UI Gothic"}, L"Yu Gothic UI"},
      {{L"MS UI Gothic"}, L"MS UI Gothic"},
      {{}, Gothic}, // the font mapper's choice then
  };
  // Each case asks for Gothic. With only the last two faces of its chain installed, the earlier
  // one wins; with none, Gothic itself comes back, not an empty name.
  for (const Case& C : Cases)
    EXPECT_EQ(FirstInstalled(FaceChain(Gothic),
                             [&](const std::wstring& Face) { return C.Installed.count(Face) > 0; }),
              C.Expected)
        << C.Installed.size() << " faces installed";
}

TEST(InstalledFace, AFaceThatIsThereIsKept) {
  // Wine's own fonts; Tahoma has no stand-ins.
  EXPECT_EQ(forms::win32::InstalledFace(L"Tahoma"), L"Tahoma");
}

} // namespace
