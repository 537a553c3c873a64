#pragma once

#include "rtl/soft_extended.h"

#include <cstdint>
#include <vector>

// The digits of a decimal number taken as one integer, from its first non-zero digit. The first
// 19 are kept exactly in 64 bits for the common short numbers; all of them, as far as the
// integer can still fit the extended range, in a big integer for the rest.
class TDecimalDigits {
public:
  void Add(int Digit) {
    // Inline for the short numbers that fields hold.
    if (FSignificant < 19) {
      if (FSignificant == 0 && Digit == 0) return;
      ++FSignificant;
      FHead = FHead * 10 + static_cast<std::uint64_t>(Digit);
      return;
    }
    AddBeyondHead(Digit);
  }

  // True while the integer is Head() exactly: at most 19 significant digits.
  bool Small() const { return FSignificant <= 19; }
  std::uint64_t Head() const { return FHead; }

  // The integer times 10^Scale, rounded once to the 80-bit format (to nearest, ties to even,
  // denormals and zero below the range). Throws EOverflow where the integer itself or the result
  // passes the range.
  SoftExtended Scaled(std::int64_t Scale, bool Negative) const;

private:
  void AddBeyondHead(int Digit);
  void FlushBlock();

  std::uint64_t FHead = 0;
  std::int64_t FSignificant = 0;
  // Little-endian 64-bit limbs of the integer of all digits but those still in FBlock.
  std::vector<std::uint64_t> FLimbs;
  std::uint64_t FBlock = 0;
  int FBlockDigits = 0;
};
