#pragma once

#include <functional>
#include <string>
#include <vector>

namespace forms::win32 {

// The faces to try for a font, best first. The program's Japanese faces ("ＭＳ ゴシック",
// "ＭＳ Ｐゴシック") are an optional feature of Windows outside Japan; after them come
// Japanese UI faces that every Windows 10 and 11 has, so that the layout never rests on
// whatever face the font mapper would pick.
std::vector<std::wstring> FaceChain(const std::wstring& Face);

// The first face of Chain that Installed says is there; Chain's first when none is.
std::wstring FirstInstalled(const std::vector<std::wstring>& Chain,
                            const std::function<bool(const std::wstring&)>& Installed);

// The face a window uses for Face on this system, looked up once per face.
std::wstring InstalledFace(const std::wstring& Face);

// The first Japanese UI face of the chain above that this system has, for Japanese text that
// the system's own font cannot show.
std::wstring InstalledJapaneseUiFace();

} // namespace forms::win32
