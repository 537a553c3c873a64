#pragma once

// The number reader, written once for either implementation of Extended: number_reading.cpp
// uses it with Extended, and the tests compare both.

#include "controls/decimal_digits.h"
#include "rtl/errors.h"
#include "rtl/extended.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace decimal_reader_detail {

// 10^0 .. 10^27: every one of them is exact in a 64-bit significand (5^27 < 2^64).
constexpr int kMaxExactPower = 27;

template <class T> const std::array<T, kMaxExactPower + 1>& ExactPowersOfTen() {
  static const auto Powers = [] {
    std::array<T, kMaxExactPower + 1> Result;
    std::uint64_t Five = 1;
    for (int K = 0; K <= kMaxExactPower; ++K, Five *= 5) {
      Result[K] = T(Five) * T(std::uint64_t{1} << K); // both exact, and so is the product
    }
    return Result;
  }();
  return Powers;
}

inline bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Exponents beyond this cannot change the outcome (overflow or zero) and must not wrap.
constexpr std::int64_t kExponentLimit = 1'000'000;

} // namespace decimal_reader_detail

template <class T> T ParseDecimalIn(std::string_view Text, int& ErrorPos) {
  using namespace decimal_reader_detail;
  if (const auto Nul = Text.find('\0'); Nul != std::string_view::npos) Text = Text.substr(0, Nul);
  const std::size_t Length = Text.size();
  std::size_t I = 0;
  bool Negative = false;
  TDecimalDigits Digits;
  std::int64_t FractionDigits = 0;
  std::int64_t Exponent = 0;

  // A position 0 would read as "accepted"; texts of 2^31 bytes and more are not fields.
  auto RejectAt = [&](std::size_t Position) {
    ErrorPos = Position > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(Position);
  };
  auto Result = [&]() -> T {
    const std::int64_t K = Exponent - FractionDigits;
    if (Digits.Small() && K >= -kMaxExactPower && K <= kMaxExactPower) {
      // Exact powers: one rounding, no big integers on the common path.
      T Value = T(Digits.Head());
      if (K > 0) Value *= ExactPowersOfTen<T>()[K];
      if (K < 0) Value /= ExactPowersOfTen<T>()[-K];
      return Negative ? -Value : Value;
    }
    return FromExtendedBits<T>(BitsOf(Digits.Scaled(K, Negative)));
  };

  ErrorPos = 0;
  if (Length == 0) {
    RejectAt(1);
    return 0;
  }
  while (I < Length && Text[I] == ' ') ++I;
  if (I < Length && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
  if (I == Length) {
    RejectAt(Length + 1);
    return Result();
  }
  for (; I < Length && IsDigit(Text[I]); ++I) Digits.Add(Text[I] - '0');
  if (I < Length && Text[I] == '.') {
    for (++I; I < Length && IsDigit(Text[I]); ++I) {
      Digits.Add(Text[I] - '0');
      ++FractionDigits;
    }
  }
  if (I < Length && (Text[I] == 'e' || Text[I] == 'E')) {
    ++I;
    bool NegativeExponent = false;
    if (I < Length && (Text[I] == '+' || Text[I] == '-')) NegativeExponent = Text[I++] == '-';
    if (I == Length || !IsDigit(Text[I])) {
      RejectAt(I == Length ? Length + 1 : I + 1);
      return Result();
    }
    for (; I < Length && IsDigit(Text[I]); ++I) {
      if (Exponent < kExponentLimit) Exponent = Exponent * 10 + (Text[I] - '0');
    }
    if (NegativeExponent) Exponent = -Exponent;
  }
  if (I < Length) RejectAt(I + 1);
  return Result();
}

template <class T> double TextToNumberIn(std::string_view Text) {
  using decimal_reader_detail::IsDigit;
  // Field texts fit the buffer on the stack; only long pastes need the heap.
  char Small[64];
  std::string Large;
  char* Kept = Small;
  if (Text.size() > sizeof Small) {
    Large.resize(Text.size());
    Kept = Large.data();
  }
  std::size_t Count = 0;
  for (const char C : Text) {
    if (IsDigit(C) || C == '-' || C == '.') Kept[Count++] = C;
  }
  if (Count == 0) return 0;
  if (Kept[Count - 1] == '-') {
    std::memmove(Kept + 1, Kept, Count - 1);
    Kept[0] = '-';
  }
  int ErrorPos = 0;
  const T Value = ParseDecimalIn<T>(std::string_view(Kept, Count), ErrorPos);
  // The conversion comes before the acceptance test, so a rejected text can overflow too.
  const auto Result = static_cast<double>(Value);
  if (std::isinf(Result)) throw EOverflow();
  return ErrorPos == 0 ? Result : 0;
}
