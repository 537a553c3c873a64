#include "rtl/readable_text.h"

#include "rtl/text.h"

#include <vector>

namespace {

constexpr char32_t kEllipsis = 0x2026;

bool IsControl(char32_t Point) {
  return Point < 0x20 || (Point >= 0x7F && Point < 0xA0) || Point == 0x2028 || Point == 0x2029;
}

// Columns a character takes in a box of a proportional or Japanese font: two from the Hangul
// Jamo on (CJK, kana, full-width forms), one below.
std::size_t Width(char32_t Point) { return Point >= 0x1100 ? 2 : 1; }

struct TLine {
  std::vector<char32_t> Points;
  std::size_t Columns = 0;

  void Add(char32_t Point) {
    Points.push_back(Point);
    Columns += Width(Point);
  }
  void TrimEnd() {
    while (!Points.empty() && Points.back() == U' ') {
      Points.pop_back();
      --Columns;
    }
  }
};

} // namespace

std::string ReadableText(std::string_view Text, TReadableLimits Limits) {
  if (Limits.Columns < 2) Limits.Columns = 2;
  if (Limits.Lines < 1) Limits.Lines = 1;
  std::vector<TLine> Lines(1);
  bool Cut = false;
  // Starts a new line; false once the last allowed line is full and text remains.
  const auto NewLine = [&]() {
    Lines.back().TrimEnd();
    if (Lines.size() == Limits.Lines) return false;
    Lines.emplace_back();
    return true;
  };
  std::size_t I = 0;
  while (I < Text.size() && !Cut) {
    char32_t Point = NextUtf8(Text, I);
    if (Point == U'\r') {
      if (I < Text.size() && Text[I] == '\n') ++I;
      Point = U'\n';
    }
    if (Point == U'\n') {
      Cut = !NewLine();
      continue;
    }
    if (IsControl(Point)) Point = U' ';
    TLine& Line = Lines.back();
    if (Point == U' ' && Line.Points.empty() && Lines.size() > 1) continue; // a wrap ate it
    if (Line.Columns + Width(Point) <= Limits.Columns) {
      Line.Add(Point);
      continue;
    }
    // Full: a space ends the line; otherwise the last word is carried over when the line has
    // a space to break at.
    std::vector<char32_t> Carried;
    for (std::size_t Space = Line.Points.size(); Point != U' ' && Space-- > 1;) {
      if (Line.Points[Space] != U' ') continue;
      std::size_t CarriedColumns = Width(Point);
      for (std::size_t K = Space + 1; K < Line.Points.size(); ++K)
        CarriedColumns += Width(Line.Points[K]);
      if (CarriedColumns > Limits.Columns) break;
      Carried.assign(Line.Points.begin() + static_cast<std::ptrdiff_t>(Space) + 1,
                     Line.Points.end());
      Line.Points.resize(Space);
      Line.Columns = 0;
      for (const char32_t P : Line.Points) Line.Columns += Width(P);
      break;
    }
    if (!NewLine()) {
      Cut = true;
      break;
    }
    for (const char32_t P : Carried) Lines.back().Add(P);
    if (Point != U' ') Lines.back().Add(Point);
  }
  if (I < Text.size()) Cut = true;
  TLine& Last = Lines.back();
  if (Cut) {
    while (Last.Columns + Width(kEllipsis) > Limits.Columns) {
      Last.Columns -= Width(Last.Points.back());
      Last.Points.pop_back();
    }
    Last.TrimEnd();
    Last.Add(kEllipsis);
  }
  std::string Out;
  for (std::size_t L = 0; L < Lines.size(); ++L) {
    Lines[L].TrimEnd();
    if (L > 0) Out += '\n';
    for (const char32_t P : Lines[L].Points) AppendUtf8(Out, P);
  }
  return Out;
}
