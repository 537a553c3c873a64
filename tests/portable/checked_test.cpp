// The portable overflow-checked arithmetic against the compiler's builtins: the same overflow
// flag and the same wrapped result, for every pair of 8-bit operands, and for the edge values and
// a large random set of 16-, 32- and 64-bit operands.
#include "rtl/checked.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#ifndef CLOCKSHIFT_PORTABLE_CHECKED
#error "this test needs the portable checked arithmetic forced"
#endif

namespace {

// The operations on A and B give the builtins' flags and results; false after a reported
// mismatch.
template <class T> bool SameAsBuiltin(T A, T B) {
  T Builtin[3] = {}, Portable[3] = {};
  const bool BuiltinFlags[3] = {__builtin_add_overflow(A, B, &Builtin[0]),
                                __builtin_sub_overflow(A, B, &Builtin[1]),
                                __builtin_mul_overflow(A, B, &Builtin[2])};
  const bool PortableFlags[3] = {AddOverflow(A, B, Portable[0]), SubOverflow(A, B, Portable[1]),
                                 MulOverflow(A, B, Portable[2])};
  for (int I = 0; I < 3; ++I) {
    if (PortableFlags[I] != BuiltinFlags[I] || Portable[I] != Builtin[I]) {
      ADD_FAILURE() << +A << ' ' << "+-*"[I] << ' ' << +B << ": " << PortableFlags[I] << ' '
                    << +Portable[I] << ", builtin " << BuiltinFlags[I] << ' ' << +Builtin[I];
      return false;
    }
  }
  return true;
}

// The range's ends, zero, ±1 and ±2, and the square roots and halves of the range's ends, where
// products and sums just fit or just pass.
template <class T> std::vector<T> EdgeValues() {
  constexpr T Max = std::numeric_limits<T>::max(), Min = std::numeric_limits<T>::min();
  // The smallest whose square passes Max.
  auto Root = static_cast<T>(std::sqrt(static_cast<long double>(Max)));
  while (Root <= Max / Root) ++Root;
  std::vector<T> Values;
  for (const T Value : {T(0), T(1), T(2), T(Max / 2), T(Max / 2 + 1), T(Root - 1), Root,
                        T(Root + 1), T(Max - 1), Max, T(Max / 1000), T(Max / 1000 + 1)}) {
    Values.push_back(Value);
    Values.push_back(T(-Value));
  }
  Values.push_back(Min);
  Values.push_back(T(Min + 1));
  Values.push_back(T(Min / 2));
  Values.push_back(T(Min / 2 - 1));
  return Values;
}

// Random operands of every magnitude: a random word shifted right by a random count.
template <class T> class TRandomOperands {
public:
  explicit TRandomOperands(std::uint64_t Seed) : FRandom(Seed) {}
  T Next() {
    const std::uint64_t Raw = FRandom() >> (FRandom() % 64);
    return static_cast<T>(FRandom() % 2 ? Raw : ~Raw);
  }

private:
  std::mt19937_64 FRandom;
};

template <class T> int EdgeAndRandomFailures(int Rounds) {
  int Failures = 0;
  const std::vector<T> Edges = EdgeValues<T>();
  for (const T A : Edges)
    for (const T B : Edges) Failures += !SameAsBuiltin(A, B);
  TRandomOperands<T> Random(sizeof(T));
  for (int Round = 0; Round < Rounds && Failures <= 10; ++Round) {
    const T A = Random.Next();
    Failures += !SameAsBuiltin(A, Random.Next());
    Failures += !SameAsBuiltin(A, Edges[static_cast<std::size_t>(Round) % Edges.size()]);
  }
  return Failures;
}

TEST(Checked, EveryPairOf8BitOperandsIsTheBuiltins) {
  int Failures = 0;
  for (int A = -128; A <= 127 && Failures <= 10; ++A)
    for (int B = -128; B <= 127; ++B)
      Failures += !SameAsBuiltin(static_cast<std::int8_t>(A), static_cast<std::int8_t>(B));
  EXPECT_EQ(Failures, 0);
}

TEST(Checked, EdgeAndRandomOperandsAreTheBuiltins) {
  EXPECT_EQ(EdgeAndRandomFailures<std::int16_t>(200000), 0);
  EXPECT_EQ(EdgeAndRandomFailures<std::int32_t>(200000), 0);
  EXPECT_EQ(EdgeAndRandomFailures<std::int64_t>(200000), 0);
}

} // namespace
