#include "rtl/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFC;
constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;
constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

constexpr int kPairCount = kLeadCount * kTrailCount;

constexpr std::array<std::uint16_t, kPairCount> kDoubleByte = {
#include "rtl/cp932_table.inc"
};

constexpr int LeadRow(unsigned char B) {
  return B <= 0x9F ? B - 0x81 : B - 0xE0 + (0x9F - 0x81 + 1);
}

constexpr unsigned char RowLead(int Row) {
  return static_cast<unsigned char>(Row < 0x9F - 0x81 + 1 ? Row + 0x81 : Row - 31 + 0xE0);
}

// Single bytes above ASCII, as code page 932 maps them.
constexpr char16_t SingleByte(unsigned char B) {
  if (B < 0x80) return B;
  if (B == 0x80) return 0x0080;
  if (B == 0xA0) return 0xF8F0;
  if (B >= 0xA1 && B <= 0xDF) return static_cast<char16_t>(0xFF61 + (B - 0xA1));
  return static_cast<char16_t>(0xF8F1 + (B - 0xFD)); // 0xFD..0xFF
}

using ReverseEntry = std::pair<char16_t, std::uint16_t>;

// For every UTF-16 unit the bytes that encode it, 0 where none do. Several byte pairs decode to
// one character (NEC and IBM duplicates); Windows encodes such a character with the lowest pair
// outside the NEC-selected IBM rows 0xED and 0xEE, which it never writes: ⅰ becomes FA40, not
// EEEF. Only the compiler sees this; the program keeps the compact table below.
struct TEncodings {
  std::array<std::uint16_t, 0x10000> Bytes{};
  std::size_t Count = 0;

  constexpr void Add(char16_t U, std::uint16_t Code) {
    if (Bytes[U] != 0) return;
    Bytes[U] = Code;
    ++Count;
  }
};

constexpr TEncodings BuildEncodings() {
  TEncodings E;
  for (int B = 0x80; B <= 0xFF; ++B)
    if (!IsSjisLead(static_cast<unsigned char>(B)))
      E.Add(SingleByte(static_cast<unsigned char>(B)), static_cast<std::uint16_t>(B));
  for (bool NecSelected : {false, true})
    for (int Row = 0; Row < kLeadCount; ++Row) {
      const unsigned char Lead = RowLead(Row);
      if ((Lead == 0xED || Lead == 0xEE) != NecSelected) continue;
      for (int Trail = 0; Trail < kTrailCount; ++Trail)
        if (char16_t U = kDoubleByte[Row * kTrailCount + Trail])
          E.Add(U, static_cast<std::uint16_t>(Lead << 8 | (Trail + kTrailFirst)));
    }
  E.Add(u'\u00A5', 0x5C);
  E.Add(u'\u203E', 0x7E);
  return E;
}

// UTF-16 unit -> Shift-JIS bytes (one or two), sorted for binary search. Built by the compiler:
// nothing to sort when the program starts.
constexpr auto kReverseTable = [] {
  constexpr TEncodings E = BuildEncodings();
  std::array<ReverseEntry, E.Count> T{};
  std::size_t N = 0;
  for (std::size_t U = 0x80; U < E.Bytes.size(); ++U)
    if (E.Bytes[U] != 0) T[N++] = {static_cast<char16_t>(U), E.Bytes[U]};
  return T;
}();

void AppendSjis(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
    return;
  }
  if (C <= 0xFFFF) {
    const auto& T = kReverseTable;
    auto It = std::lower_bound(T.begin(), T.end(), static_cast<char16_t>(C),
                               [](auto& E, char16_t V) { return E.first < V; });
    if (It != T.end() && It->first == C) {
      if (It->second > 0xFF) Out += static_cast<char>(It->second >> 8);
      Out += static_cast<char>(It->second & 0xFF);
      return;
    }
  }
  Out += '?';
}

template <typename Sink> void DecodeSjis(std::string_view Sjis, Sink&& Put) {
  for (std::size_t I = 0; I < Sjis.size(); ++I) {
    auto B = static_cast<unsigned char>(Sjis[I]);
    if (!IsSjisLead(B)) {
      Put(SingleByte(B));
      continue;
    }
    if (I + 1 < Sjis.size()) {
      auto T = static_cast<unsigned char>(Sjis[I + 1]);
      if (T >= kTrailFirst && T <= kTrailLast && T != 0x7F) {
        ++I;
        char16_t U = kDoubleByte[LeadRow(B) * kTrailCount + (T - kTrailFirst)];
        Put(U ? U : u'\uFFFD');
        continue;
      }
    }
    Put(u'\uFFFD');
  }
}

} // namespace

std::u16string SjisToUtf16(std::string_view Sjis) {
  std::u16string Out;
  Out.reserve(Sjis.size());
  DecodeSjis(Sjis, [&](char16_t U) { Out += U; });
  return Out;
}

std::string SjisToUtf8(std::string_view Sjis) {
  std::string Out;
  Out.reserve(Sjis.size() * 3 / 2);
  DecodeSjis(Sjis, [&](char16_t U) { AppendUtf8(Out, U); });
  return Out;
}

std::string Utf16ToSjis(std::u16string_view Text) {
  std::string Out;
  Out.reserve(Text.size() * 2);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char16_t U = Text[I];
    if (U >= 0xD800 && U <= 0xDFFF) {
      // A pair is one character outside the code page: one "?".
      if (U <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) ++I;
      Out += '?';
      continue;
    }
    AppendSjis(Out, U);
  }
  return Out;
}

char32_t NextUtf8(std::string_view Text, std::size_t& I) {
  const auto B = static_cast<unsigned char>(Text[I]);
  const int Extra = B < 0x80             ? 0
                    : (B & 0xE0) == 0xC0 ? 1
                    : (B & 0xF0) == 0xE0 ? 2
                    : (B & 0xF8) == 0xF0 ? 3
                                         : -1;
  char32_t C = Extra == 0 ? B : Extra == 1 ? B & 0x1F : Extra == 2 ? B & 0x0F : B & 0x07;
  bool Ok = Extra >= 0 && I + Extra < Text.size();
  for (int K = 1; Ok && K <= Extra; ++K) {
    const auto N = static_cast<unsigned char>(Text[I + K]);
    Ok = (N & 0xC0) == 0x80;
    C = C << 6 | (N & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid too.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (Ok && (C < kMin[Extra] || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))) Ok = false;
  if (!Ok) {
    ++I;
    return U'\uFFFD';
  }
  I += Extra + 1;
  return C;
}

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::string Utf8ToSjis(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  // An invalid sequence gives U+FFFD, which the code page lacks: one "?" per bad byte.
  for (std::size_t I = 0; I < Text.size();) AppendSjis(Out, NextUtf8(Text, I));
  return Out;
}

std::string TrimBlanks(std::string_view Text) {
  // Walks whole characters, so that the end of the last non-blank one is known.
  std::size_t First = Text.size(), Last = 0;
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    const std::size_t Width = IsSjisLead(B) && I + 1 < Text.size() ? 2 : 1;
    const bool Blank =
        Width == 1 ? B <= 0x20 : B == 0x81 && static_cast<unsigned char>(Text[I + 1]) == 0x40;
    if (!Blank) {
      if (First == Text.size()) First = I;
      Last = I + Width;
    }
    I += Width;
  }
  return First < Last ? std::string(Text.substr(First, Last - First)) : std::string();
}
