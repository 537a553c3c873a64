/*
 * Checks the error classes' messages, converted from Shift-JIS to UTF-8 before they are compared
 * with the literals here, and that two of the classes can be caught as Exception.
 */
#include "rtl/errors.h"
#include "rtl/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Errors, CarryTheSystemsMessagesInShiftJis) {
  EXPECT_EQ(SjisToUtf8(EOverflow().Message()), "浮動小数点数のオーバーフロー");
  EXPECT_EQ(SjisToUtf8(ERangeError().Message()), "範囲チェックエラー");
  EXPECT_EQ(SjisToUtf8(EIntOverflow().Message()), "整数のオーバーフロー");
  EXPECT_EQ(SjisToUtf8(EInvalidOp().Message()), "不正な浮動小数点演算です");
  EXPECT_STREQ(EOverflow().what(), EOverflow().Message().c_str());
}

TEST(Errors, ConvertErrorQuotesTheText) {
  EXPECT_EQ(SjisToUtf8(EConvertError::InvalidInteger("12a").Message()),
            "'12a' は整数ではありません");
  // A percent sign in the quoted text has to come through unchanged, not act as a format
  // specifier.
  EXPECT_EQ(SjisToUtf8(EConvertError::InvalidInteger("%s").Message()), "'%s' は整数ではありません");
}

TEST(Errors, AllAreCaughtAsException) {
  EXPECT_THROW(throw EInvalidOp(), Exception);
  EXPECT_THROW(throw EConvertError::InvalidInteger("x"), Exception);
}

} // namespace
