#include "controls/decimal_digits.h"

#include "rtl/errors.h"
#include "rtl/uint128.h"

#include <algorithm>
#include <bit>

namespace {

using TLimbs = std::vector<std::uint64_t>;

// An integer of more digits than this is at least 10^4933, beyond the largest finite value
// (about 1.19e4932); one of this many digits may still fit.
constexpr std::int64_t kRangeDigits = 4933;
// Largest power of ten, and of five, that fits a limb.
constexpr std::uint64_t kPow10Block = 10'000'000'000'000'000'000ULL; // 10^19
constexpr int kPow5Step = 27;
constexpr std::uint64_t kPow5Of27 = 7'450'580'596'923'828'125ULL; // 5^27

void Trim(TLimbs& A) {
  while (!A.empty() && A.back() == 0) A.pop_back();
}

void MultiplyAdd(TLimbs& A, std::uint64_t Factor, std::uint64_t Addend) {
  UInt128 Carry = Addend;
  std::uint64_t* Limb = A.data();
  for (std::size_t I = 0, N = A.size(); I < N; ++I) {
    Carry += MultiplyFull(Limb[I], Factor);
    Limb[I] = static_cast<std::uint64_t>(Carry);
    Carry >>= 64;
  }
  if (Carry != 0) A.push_back(static_cast<std::uint64_t>(Carry));
}

std::int64_t BitLength(const TLimbs& A) {
  if (A.empty()) return 0;
  return static_cast<std::int64_t>(A.size()) * 64 - std::countl_zero(A.back());
}

bool Bit(const TLimbs& A, std::int64_t I) {
  return I >= 0 && static_cast<std::size_t>(I / 64) < A.size() && ((A[I / 64] >> (I % 64)) & 1);
}

TLimbs ShiftedLeft(const TLimbs& A, std::int64_t Bits) {
  TLimbs Result(static_cast<std::size_t>(Bits / 64), 0);
  const int Rest = static_cast<int>(Bits % 64);
  std::uint64_t Carry = 0;
  for (const std::uint64_t Limb : A) {
    Result.push_back(Limb << Rest | Carry);
    Carry = Rest == 0 ? 0 : Limb >> (64 - Rest);
  }
  Result.push_back(Carry);
  Trim(Result);
  return Result;
}

int Compare(const TLimbs& A, const TLimbs& B) {
  if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
  for (std::size_t I = A.size(); I-- > 0;) {
    if (A[I] != B[I]) return A[I] < B[I] ? -1 : 1;
  }
  return 0;
}

// A -= B, where A >= B.
void Subtract(TLimbs& A, const TLimbs& B) {
  std::uint64_t Borrow = 0;
  for (std::size_t I = 0; I < A.size(); ++I) {
    const std::uint64_t Sub = I < B.size() ? B[I] : 0;
    const std::uint64_t Diff = A[I] - Sub - Borrow;
    Borrow = (A[I] < Sub || (A[I] == Sub && Borrow)) ? 1 : 0;
    A[I] = Diff;
  }
  Trim(A);
}

// The top 128 bits of A, which is not zero, and the weight of their lowest bit.
UInt128 TopBits(const TLimbs& A, std::int64_t& Shift) {
  const std::int64_t Length = BitLength(A);
  Shift = Length > 128 ? Length - 128 : 0;
  const std::size_t Limb = static_cast<std::size_t>(Shift / 64);
  const int Offset = static_cast<int>(Shift % 64);
  auto At = [&](std::size_t I) { return I < A.size() ? A[I] : 0; };
  UInt128 Top = (UInt128{At(Limb + 2)} << 64 | At(Limb + 1));
  Top = Offset == 0 ? (Top << 64 | At(Limb)) : (Top << (64 - Offset) | At(Limb) >> Offset);
  return Top;
}

// A -= B * Factor, where the product does not exceed A.
void SubtractMultiple(TLimbs& A, const TLimbs& B, UInt128 Factor) {
  const auto Low = static_cast<std::uint64_t>(Factor);
  const auto High = static_cast<std::uint64_t>(Factor >> 64);
  TLimbs Product = B;
  MultiplyAdd(Product, Low, 0);
  if (High != 0) {
    TLimbs Upper = B;
    MultiplyAdd(Upper, High, 0);
    Upper.insert(Upper.begin(), 0);
    UInt128 Carry = 0;
    Product.resize(std::max(Product.size(), Upper.size()) + 1, 0);
    for (std::size_t I = 0; I < Product.size(); ++I) {
      Carry += UInt128{Product[I]} + (I < Upper.size() ? Upper[I] : 0);
      Product[I] = static_cast<std::uint64_t>(Carry);
      Carry >>= 64;
    }
    Trim(Product);
  }
  Subtract(A, Product);
}

// Floor(A / B) and the remainder in A, for a quotient below 2^127. Each step takes a quotient
// from the top bits that is never too large, so a few steps suffice.
UInt128 DivideInPlace(TLimbs& A, const TLimbs& B) {
  std::int64_t ShiftB = 0;
  const UInt128 TopB = TopBits(B, ShiftB);
  // The divisor's top 64 bits, rounded up where bits were cut, so that estimates stay low. All
  // ones rounded up make 2^64, by which a division is a shift.
  const std::int64_t Cut = BitLength(B) > 64 ? BitLength(B) - 64 : 0;
  const auto Top64 = static_cast<std::uint64_t>(TopB >> static_cast<int>(Cut - ShiftB));
  const bool ByShift = Cut > 0 && Top64 == ~std::uint64_t{0};
  const std::uint64_t Divisor = Top64 + (Cut > 0 ? 1 : 0);
  UInt128 Quotient = 0;
  while (Compare(A, B) >= 0) {
    std::int64_t ShiftA = 0;
    const UInt128 TopA = TopBits(A, ShiftA);
    std::uint64_t Rest = 0;
    UInt128 Step = ByShift ? TopA >> 64 : DivideBy64(TopA, Divisor, Rest);
    const std::int64_t Scale = ShiftA - Cut;
    Step = Scale >= 0 ? Step << Scale : Step >> -Scale;
    if (Step == 0) Step = 1;
    SubtractMultiple(A, B, Step);
    Quotient += Step;
  }
  return Quotient;
}

TLimbs PowerOfFive(std::int64_t N) {
  TLimbs Result{1};
  for (; N >= kPow5Step; N -= kPow5Step) MultiplyAdd(Result, kPow5Of27, 0);
  std::uint64_t Rest = 1;
  for (; N > 0; --N) Rest *= 5;
  MultiplyAdd(Result, Rest, 0);
  return Result;
}

// A, which is not zero, rounded once to the format after scaling by 2^Exponent: its top 128
// bits, the rest as a sticky bit.
SoftExtended RoundLimbs(bool Negative, const TLimbs& A, std::int64_t Exponent) {
  const std::int64_t Length = BitLength(A);
  const std::int64_t Dropped = Length > 128 ? Length - 128 : 0;
  UInt128 Top = 0;
  for (std::int64_t I = Length - 1; I >= Dropped; --I) Top = Top << 1 | (Bit(A, I) ? 1 : 0);
  bool Sticky = false;
  for (std::int64_t I = 0; I < Dropped / 64 && !Sticky; ++I) Sticky = A[I] != 0;
  for (std::int64_t I = Dropped / 64 * 64; I < Dropped && !Sticky; ++I) Sticky = Bit(A, I);
  return SoftExtended::Round(Negative, Top, static_cast<int>(Exponent + Dropped), Sticky);
}

} // namespace

void TDecimalDigits::AddBeyondHead(int Digit) {
  ++FSignificant;
  // Beyond the range the count alone decides; the digits need not be kept.
  if (FSignificant > kRangeDigits) return;
  if (FSignificant == 20) FLimbs.assign(1, FHead);
  FBlock = FBlock * 10 + static_cast<std::uint64_t>(Digit);
  if (++FBlockDigits == 19) FlushBlock();
}

void TDecimalDigits::FlushBlock() {
  MultiplyAdd(FLimbs, kPow10Block, FBlock);
  FBlock = 0;
  FBlockDigits = 0;
}

SoftExtended TDecimalDigits::Scaled(std::int64_t Scale, bool Negative) const {
  if (FSignificant > kRangeDigits) throw EOverflow();
  if (FSignificant == 0) return Negative ? -SoftExtended(0) : SoftExtended(0);
  TLimbs Digits = FSignificant <= 19 ? TLimbs{FHead} : FLimbs;
  if (FBlockDigits > 0) {
    std::uint64_t Power = 1;
    for (int I = 0; I < FBlockDigits; ++I) Power *= 10;
    MultiplyAdd(Digits, Power, FBlock);
  }
  if (IsInfinite(RoundLimbs(false, Digits, 0))) throw EOverflow();

  SoftExtended Result;
  if (Scale >= 0) {
    // 10^4933 alone passes the range.
    if (Scale > kRangeDigits - 1) throw EOverflow();
    TLimbs Product = Digits;
    const TLimbs Five = PowerOfFive(Scale);
    // Schoolbook product; both factors have at most a few hundred limbs.
    Product.assign(Digits.size() + Five.size(), 0);
    for (std::size_t I = 0; I < Digits.size(); ++I) {
      UInt128 Carry = 0;
      for (std::size_t J = 0; J < Five.size(); ++J) {
        Carry += MultiplyFull(Digits[I], Five[J]) + Product[I + J];
        Product[I + J] = static_cast<std::uint64_t>(Carry);
        Carry >>= 64;
      }
      Product[I + Five.size()] = static_cast<std::uint64_t>(Carry);
    }
    Trim(Product);
    Result = RoundLimbs(Negative, Product, Scale);
    if (IsInfinite(Result)) throw EOverflow();
    return Result;
  }

  const std::int64_t N = -Scale;
  // Below 10^-4952, half the smallest denormal, everything reads as zero.
  if (FSignificant - N < -4952) return Negative ? -SoftExtended(0) : SoftExtended(0);
  // Digits / 10^N = Digits * 2^Shift / 5^N * 2^(-Shift - N), with a quotient of 67 or 68 bits so
  // that the rounding place has bits below it; the remainder becomes the sticky bit.
  TLimbs Divisor = PowerOfFive(N);
  const std::int64_t Shift = 67 + BitLength(Divisor) - BitLength(Digits);
  TLimbs Remainder = Shift >= 0 ? ShiftedLeft(Digits, Shift) : Digits;
  if (Shift < 0) Divisor = ShiftedLeft(Divisor, -Shift);
  const UInt128 Quotient = DivideInPlace(Remainder, Divisor);
  return SoftExtended::Round(Negative, Quotient, static_cast<int>(-Shift - N), !Remainder.empty());
}
