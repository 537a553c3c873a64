#include "controls/edit_picture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsPictureChar(char C) {
  switch (C) {
  case '9':
  case 'Z':
  case '-':
  case ',':
  case '/':
  case ':':
  case '\\': return true;
  default: return false;
  }
}

// The decimal digits of a magnitude, most significant first; zero has none.
class TDigits {
public:
  explicit TDigits(double Magnitude) {
    if (!std::isfinite(Magnitude) || Magnitude == 0) return;
    if (Magnitude < 1e15) {
      if (Magnitude == std::floor(Magnitude)) {
        SetInteger(static_cast<std::uint64_t>(Magnitude));
      } else {
        SetRoundedTo15(Magnitude);
      }
    } else {
      SetExactInteger(std::trunc(Magnitude));
    }
  }

  std::size_t Count() const { return FCount; }
  char operator[](std::size_t I) const { return FDigits[FFirst + I]; }

private:
  void SetInteger(std::uint64_t Value) {
    FFirst = FDigits.size();
    while (Value != 0) {
      FDigits[--FFirst] = static_cast<char>('0' + Value % 10);
      Value /= 10;
    }
    FCount = FDigits.size() - FFirst;
  }

  // A fraction: the whole part of the value written with 15 significant digits, rounded.
  void SetRoundedTo15(double Magnitude) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.14e", Magnitude);
    const int Exponent = std::atoi(Text + 17);
    FFirst = 0;
    FCount = Exponent < 0 ? 0 : static_cast<std::size_t>(Exponent) + 1;
    for (std::size_t I = 0; I < FCount; ++I) {
      const std::size_t Source = I == 0 ? 0 : I + 1; // skip the point
      FDigits[I] = I < 15 ? Text[Source] : '0';
    }
  }

  // Whole numbers up to about 1.8e308: the exact value of mantissa * 2^exponent, worked out in
  // base 10^9 limbs so that no library rounding takes part.
  void SetExactInteger(double Value) {
    int Exponent = 0;
    const double Fraction = std::frexp(Value, &Exponent);
    auto Mantissa = static_cast<std::uint64_t>(std::ldexp(Fraction, 53));
    Exponent -= 53;
    if (Exponent <= 0) {
      SetInteger(Mantissa >> -Exponent);
      return;
    }
    constexpr std::uint32_t kBase = 1'000'000'000;
    std::array<std::uint32_t, 40> Limbs{}; // least significant first; 2^1024 < 10^360
    std::size_t Used = 0;
    for (; Mantissa != 0; Mantissa /= kBase) Limbs[Used++] = Mantissa % kBase;
    while (Exponent > 0) {
      const int Shift = Exponent < 29 ? Exponent : 29; // limb * 2^29 + carry fits 64 bits
      Exponent -= Shift;
      std::uint64_t Carry = 0;
      for (std::size_t I = 0; I < Used; ++I) {
        const std::uint64_t Product = (std::uint64_t{Limbs[I]} << Shift) + Carry;
        Limbs[I] = static_cast<std::uint32_t>(Product % kBase);
        Carry = Product / kBase;
      }
      for (; Carry != 0; Carry /= kBase) Limbs[Used++] = Carry % kBase;
    }
    FFirst = FDigits.size();
    for (std::size_t I = 0; I < Used; ++I) {
      std::uint32_t Limb = Limbs[I];
      for (int D = 0; D < 9; ++D, Limb /= 10)
        FDigits[--FFirst] = static_cast<char>('0' + Limb % 10);
    }
    while (FDigits[FFirst] == '0') ++FFirst;
    FCount = FDigits.size() - FFirst;
  }

  std::array<char, 400> FDigits; // filled from the right; only the digits in use are read
  std::size_t FFirst = 0;
  std::size_t FCount = 0;
};

} // namespace

std::string CleanMask(std::string_view Value) {
  std::string Picture;
  for (const char C : Value) {
    if (IsPictureChar(C)) Picture += C;
  }
  return Picture.empty() ? std::string("9") : Picture;
}

std::string FormatByMask(std::string_view Picture, double Value) {
  const std::size_t N = Picture.size();
  std::string Result(N, ' ');
  if (N == 0) return Result;

  // A leading currency sign takes a place of its own: a floating sign when "-" follows it, else
  // a suppressed digit.
  const bool Currency = Picture[0] == '\\';
  const char CurrencyPlace = N > 1 && Picture[1] == '-' ? '-' : 'Z';
  auto Place = [&](std::size_t I) { return I == 0 && Currency ? CurrencyPlace : Picture[I]; };

  const bool Negative = Value < 0;
  const TDigits Digits(std::fabs(Value));
  std::size_t Left = Digits.Count(); // digits not yet placed; the next one is Digits[Left - 1]
  auto NextDigit = [&](char Otherwise) {
    if (Left == 0) return Otherwise;
    return Digits[--Left];
  };

  std::size_t End = N;
  if (Place(N - 1) == '-') {
    Result[N - 1] = Negative ? '-' : ' ';
    --End;
  }
  bool MinusPlaced = false;
  for (std::size_t I = End; I-- > 0;) {
    const char LeftNeighbour = I == 0 ? 'Z' : Place(I - 1);
    char& Out = Result[I];
    switch (const char C = Place(I)) {
    case '9': Out = NextDigit('0'); break;
    case '-':
      if (MinusPlaced) {
        Out = ' ';
      } else if (Left > 0) {
        Out = NextDigit(' ');
      } else if (Negative) {
        Out = '-';
        MinusPlaced = true;
      } else {
        Out = ' ';
      }
      break;
    case ',':
    case '/':
    case ':':
    case '\\': // not first: shown like a separator, so the text still reads back as the value
      if (MinusPlaced) {
        Out = ' ';
      } else if (Left > 0) {
        Out = C;
      } else if (Negative && LeftNeighbour == '-') {
        Out = '-';
        MinusPlaced = true;
      } else if (LeftNeighbour == 'Z' || LeftNeighbour == '-') {
        Out = ' ';
      } else {
        Out = C;
      }
      break;
    default: Out = NextDigit(' '); break; // "Z"
    }
  }

  if (Currency && N >= 2) {
    for (std::size_t J = 0; J + 1 < N; ++J) {
      if (Result[J + 1] != ' ') {
        Result[J] = '\\';
        break;
      }
    }
  }
  return Result;
}
