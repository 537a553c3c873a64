#pragma once

#include <exception>
#include <string>
#include <string_view>

// The run-time library's error classes. Messages are Shift-JIS byte strings, like every text
// of the system; a backend converts them when it shows them.
class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}

  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// Invalid floating-point operation, such as a cast of a value outside the 64-bit range.
class EInvalidOp : public Exception {
public:
  EInvalidOp();
};

// A value beyond the floating range: "浮動小数点数のオーバーフロー".
class EOverflow : public Exception {
public:
  EOverflow();
};

// A failed range check: "範囲チェックエラー".
class ERangeError : public Exception {
public:
  ERangeError();
};

// Overflow of checked integer arithmetic: "整数のオーバーフロー".
class EIntOverflow : public Exception {
public:
  EIntOverflow();
};

// A text that does not convert.
class EConvertError : public Exception {
public:
  explicit EConvertError(std::string Message) : Exception(std::move(Message)) {}

  // "'%s' は整数ではありません" with Text (Shift-JIS) in place of %s.
  static EConvertError InvalidInteger(std::string_view Text);
};

// A change of the clock that did not happen: "時刻を変更できませんでした。" with the cause
// (Shift-JIS) on the next line.
class EClockNotSet : public Exception {
public:
  explicit EClockNotSet(std::string_view Cause);
};
