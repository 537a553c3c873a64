/*
 * Builds the messages from UTF-8 literals through Sjis, so that they share the encoding of the
 * text joined to them.
 */
#include "rtl/errors.h"

#include "rtl/text.h"

EInvalidOp::EInvalidOp() : Exception(Sjis(u8"不正な浮動小数点演算です")) {}

EOverflow::EOverflow() : Exception(Sjis(u8"浮動小数点数のオーバーフロー")) {}

ERangeError::ERangeError() : Exception(Sjis(u8"範囲チェックエラー")) {}

EIntOverflow::EIntOverflow() : Exception(Sjis(u8"整数のオーバーフロー")) {}

EConvertError EConvertError::InvalidInteger(std::string_view Text) {
  std::string Result = Sjis(u8"'%s' は整数ではありません");
  // Replaces one position only, so a "%s" within Text stays as it is.
  Result.replace(Result.find("%s"), 2, Text);
  return EConvertError(std::move(Result));
}

EClockNotSet::EClockNotSet(std::string_view Cause)
    : Exception(Sjis(u8"時刻を変更できませんでした。") + "\n" + std::string(Cause)) {}
