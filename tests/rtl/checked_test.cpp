// Overflow-checked arithmetic at the edges of the ranges, with the results written out: the same
// cases hold for the compiler's builtins and for the portable path.
#include "rtl/checked.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One row of a table: the operands, the expected flag, and the result modulo 2 to the type's
// width.
template <class T> struct TCase {
  char Operation; // '+', '-' or '*'
  T A, B;
  bool Overflows;
  T Wrapped; // the result, wrapped to the type's width where it overflows
};

// Passes on the flag and leaves the result in Result, which the cases expect to be written on
// overflow too. Any character but '+' and '-' multiplies.
template <class T> bool Apply(char Operation, T A, T B, T& Result) {
  switch (Operation) {
  case '+': return AddOverflow(A, B, Result);
  case '-': return SubOverflow(A, B, Result);
  default: return MulOverflow(A, B, Result);
  }
}

template <class T> T ApplyChecked(char Operation, T A, T B) {
  switch (Operation) {
  case '+': return CheckedAdd(A, B);
  case '-': return CheckedSub(A, B);
  default: return CheckedMul(A, B);
  }
}

// Runs each row through both interfaces, the one that returns a flag and the one that throws.
// Callers have to name T, as it cannot be deduced from nested braces.
template <class T> void ExpectCases(std::initializer_list<TCase<T>> Cases) {
  for (const TCase<T>& Case : Cases) {
    // Adds the operands and the operation to any failure reported in this pass of the loop.
    SCOPED_TRACE(testing::Message() << Case.A << ' ' << Case.Operation << ' ' << Case.B);
    T Result = 0;
    EXPECT_EQ(Apply(Case.Operation, Case.A, Case.B, Result), Case.Overflows);
    EXPECT_EQ(Result, Case.Wrapped);
    // The throwing form has no wrapped result to compare: it either raises EIntOverflow or returns
    // the exact value.
    if (Case.Overflows)
      EXPECT_THROW(ApplyChecked(Case.Operation, Case.A, Case.B), EIntOverflow);
    else
      EXPECT_EQ(ApplyChecked(Case.Operation, Case.A, Case.B), Case.Wrapped);
  }
}

TEST(Checked, Int32AtTheEdgesOfItsRange) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  // 46341 squared is 2147488281, just past Max; less 2^32 that is -2147479015, while 46340 squared
  // still fits. The range is lopsided: 65536 * 32768 is 2^31 and overflows, yet its negative is
  // exactly Min and fits.
  ExpectCases<std::int32_t>({
      {'+', Max, 0, false, Max},
      {'+', Max, 1, true, Min},
      {'+', Max, Max, true, -2},
      {'+', Min, -1, true, Max},
      {'+', Min, Min, true, 0},
      {'+', Min, Max, false, -1},
      {'+', -5, 3, false, -2},
      {'-', Min, 0, false, Min},
      {'-', Min, 1, true, Max},
      {'-', 0, Min, true, Min},
      {'-', -1, Min, false, Max},
      {'-', Max, -1, true, Min},
      {'-', Max, Max, false, 0},
      {'*', Min, -1, true, Min},
      {'*', -1, Min, true, Min},
      {'*', Min, 1, false, Min},
      {'*', Max, -1, false, -Max},
      {'*', 46341, 46341, true, -2147479015},
      {'*', 46340, 46340, false, 2147395600},
      {'*', -46341, 46341, true, 2147479015},
      {'*', 65536, 32768, true, Min},
      {'*', -65536, 32768, false, Min},
      {'*', 0, Min, false, 0},
      {'*', Max, 0, false, 0},
  });
}

TEST(Checked, Int64AtTheEdgesOfItsRange) {
  constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
  // The largest offsets the clock code multiplies: milliseconds to microseconds or to ticks.
  constexpr std::int64_t MaxMs = Max / 1000, MaxTicksMs = Max / 10000;
  // MaxMs is 9223372036854775, so (MaxMs + 1) * 1000 is 9223372036854776000, which passes Max and
  // wraps by 2^64 to -9223372036854775616. The negative product of MaxMs stops 808 above Min, and
  // one millisecond further wraps to a positive number.
  ExpectCases<std::int64_t>({
      {'+', Max, 1, true, Min},
      {'+', Min, -1, true, Max},
      {'+', Min, Max, false, -1},
      {'-', Min, 1, true, Max},
      {'-', -1, Min, false, Max},
      {'-', 0, Min, true, Min},
      {'*', Min, -1, true, Min},
      {'*', Min, 1, false, Min},
      {'*', MaxMs, 1000, false, MaxMs * 1000},
      {'*', MaxMs + 1, 1000, true, -9223372036854775616},
      {'*', -MaxMs, 1000, false, Min + 808},
      {'*', -MaxMs - 1, 1000, true, 9223372036854775616},
      {'*', MaxTicksMs, 10000, false, MaxTicksMs * 10000},
      {'*', MaxTicksMs + 1, 10000, true, -9223372036854771616},
      {'*', 3037000500, 3037000500, true, -9223372036709301616},
      {'*', 3037000499, -3037000499, false, -9223372030926249001},
  });
}

} // namespace
