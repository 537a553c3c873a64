#pragma once

#include "rtl/errors.h"

#include <concepts>
#include <limits>
#include <type_traits>

// Overflow-checked arithmetic on signed integers. AddOverflow, SubOverflow and MulOverflow store
// the result wrapped to the type's width, as two's complement arithmetic gives it, and return
// true when the exact result does not fit. Where the compiler has the checked builtins (GCC,
// Clang) they are the compiler's; elsewhere (MSVC) plain C++. CLOCKSHIFT_PORTABLE_CHECKED forces
// plain C++, so that a compiler with the builtins can test it.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(CLOCKSHIFT_PORTABLE_CHECKED)

template <std::signed_integral T> constexpr bool AddOverflow(T A, T B, T& Result) {
  return __builtin_add_overflow(A, B, &Result);
}

template <std::signed_integral T> constexpr bool SubOverflow(T A, T B, T& Result) {
  return __builtin_sub_overflow(A, B, &Result);
}

template <std::signed_integral T> constexpr bool MulOverflow(T A, T B, T& Result) {
  return __builtin_mul_overflow(A, B, &Result);
}

#else

// Unsigned arithmetic wraps, and its conversion back to a signed type is modular (C++20).
template <std::signed_integral T> constexpr bool AddOverflow(T A, T B, T& Result) {
  using U = std::make_unsigned_t<T>;
  Result = static_cast<T>(static_cast<U>(static_cast<U>(A) + static_cast<U>(B)));
  // Only operands of one sign overflow, and then the sum's sign differs from theirs.
  return ((A ^ Result) & (B ^ Result)) < 0;
}

template <std::signed_integral T> constexpr bool SubOverflow(T A, T B, T& Result) {
  using U = std::make_unsigned_t<T>;
  Result = static_cast<T>(static_cast<U>(static_cast<U>(A) - static_cast<U>(B)));
  // Only operands of different signs overflow, and then the difference's sign is not A's.
  return ((A ^ B) & (A ^ Result)) < 0;
}

template <std::signed_integral T> constexpr bool MulOverflow(T A, T B, T& Result) {
  // At least unsigned int: a narrower unsigned type is promoted to int, and the product of two
  // such values can overflow int (65535 * 65535).
  using U = std::common_type_t<std::make_unsigned_t<T>, unsigned>;
  Result = static_cast<T>(static_cast<U>(A) * static_cast<U>(B));
  constexpr T Max = std::numeric_limits<T>::max(), Min = std::numeric_limits<T>::min();
  // Divisions that cannot overflow themselves: the divisor is never -1 with the minimum.
  if (A == 0 || B == 0) return false;
  if (A > 0) return B > 0 ? A > Max / B : B < Min / A;
  return B > 0 ? A < Min / B : A < Max / B;
}

#endif

// The same operations throwing EIntOverflow where the result does not fit.
template <std::signed_integral T> constexpr T CheckedAdd(T A, T B) {
  T Result{};
  if (AddOverflow(A, B, Result)) throw EIntOverflow();
  return Result;
}

template <std::signed_integral T> constexpr T CheckedSub(T A, T B) {
  T Result{};
  if (SubOverflow(A, B, Result)) throw EIntOverflow();
  return Result;
}

template <std::signed_integral T> constexpr T CheckedMul(T A, T B) {
  T Result{};
  if (MulOverflow(A, B, Result)) throw EIntOverflow();
  return Result;
}
