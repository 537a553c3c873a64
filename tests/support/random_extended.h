#pragma once

// Deterministic random extended values and decimal texts for the tests that compare the two
// implementations of Extended, and a digest of results that must come out the same on every
// target. Only the generator's raw output is used (no distributions), so the sequence is the
// same with every standard library.

#include "rtl/soft_extended.h"

#include <cstdint>
#include <random>
#include <string>

class TRandomExtended {
public:
  explicit TRandomExtended(std::uint64_t Seed) : FRandom(Seed) {}

  std::uint64_t Next() { return FRandom(); }
  std::uint64_t Below(std::uint64_t Bound) { return FRandom() % Bound; }
  bool OneIn(std::uint64_t N) { return Below(N) == 0; }

  // A significand with a random number of trailing zeros, so that sums and products often land
  // exactly half-way between two values; now and then all ones or a lone bit.
  std::uint64_t Significand() {
    switch (Below(8)) {
    case 0: return ~std::uint64_t{0};
    case 1: return std::uint64_t{1} << 63 | Below(4);
    default: {
      const auto Zeros = static_cast<int>(Below(64));
      return (Next() | std::uint64_t{1} << 63) >> Zeros << Zeros;
    }
    }
  }

  // A biased exponent near Centre, or anywhere.
  int ExponentNear(int Centre) {
    if (OneIn(8)) return 1 + static_cast<int>(Below(0x7FFE));
    const int Exponent = Centre + static_cast<int>(Below(141)) - 70;
    return Exponent < 0 ? 0 : Exponent > 0x7FFF ? 0x7FFF : Exponent;
  }

  // A value of the format: normals around Centre, denormals, zeros, infinities, now and then a
  // NaN; the integer bit follows the exponent as the hardware writes it.
  SoftExtended Value(int Centre = 16383) {
    const auto Sign = static_cast<std::uint16_t>(OneIn(2) ? 0x8000 : 0);
    int Biased = ExponentNear(Centre);
    std::uint64_t Significand = this->Significand();
    switch (Below(32)) {
    case 0: Biased = 0; break;                                            // denormal
    case 1: Biased = 0, Significand = 0; break;                           // zero
    case 2: Biased = 0x7FFF, Significand = std::uint64_t{1} << 63; break; // infinity
    case 3: Biased = 0x7FFE; break;                                       // the largest binade
    case 4: Biased = 1; break;                                            // the smallest normals
    default: break;
    }
    if (Biased == 0) Significand &= ~(std::uint64_t{1} << 63);
    if (Biased == 0x7FFF && OneIn(4)) Significand |= std::uint64_t{3} << 62; // a quiet NaN
    if (Biased != 0) Significand |= std::uint64_t{1} << 63;
    return SoftExtended::FromBits({static_cast<std::uint16_t>(Sign | Biased), Significand});
  }

  // The decimal digits of a random integer of Count digits, without leading zero.
  std::string Digits(int Count) {
    std::string Text(1, static_cast<char>('1' + Below(9)));
    while (static_cast<int>(Text.size()) < Count) Text += static_cast<char>('0' + Below(10));
    return Text;
  }

private:
  std::mt19937_64 FRandom;
};

// FNV-1a over the results of a run, in the order they were computed.
class TDigest {
public:
  void Add(std::uint64_t Word) {
    for (int I = 0; I < 8; ++I) {
      FHash = (FHash ^ ((Word >> (8 * I)) & 0xFF)) * 0x100000001B3ULL;
    }
  }
  std::uint64_t Value() const { return FHash; }

private:
  std::uint64_t FHash = 0xCBF29CE484222325ULL;
};
