#include "controls/edit_picture.h"
#include "controls/number_reading.h"
#include "rtl/fpu.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Expected texts are written with "_" for a blank, so that the places stay countable.
std::string Blanks(std::string Text) {
  std::replace(Text.begin(), Text.end(), '_', ' ');
  return Text;
}

class EditPicture : public testing::Test {
protected:
  void SetUp() override { InitFloatingPoint(); }
};

TEST_F(EditPicture, WorkedExamples) {
  const double Values[] = {0, 5, -5, 12, -12, 123, -123, 1234, -1234, 12345, -12345};
  const struct {
    std::string Picture;
    std::vector<std::string> Texts; // one per value above
  } Rows[] = {
      {"-99", {"_00", "_05", "-05", "_12", "-12", "123", "123", "234", "234", "345", "345"}},
      {"-999",
       {"_000", "_005", "-005", "_012", "-012", "_123", "-123", "1234", "1234", "2345", "2345"}},
      {"ZZ9", {"__0", "__5", "__5", "_12", "_12", "123", "123", "234", "234", "345", "345"}},
      {"9", {"0", "5", "5", "2", "2", "3", "3", "4", "4", "5", "5"}},
      {"999", {"000", "005", "005", "012", "012", "123", "123", "234", "234", "345", "345"}},
      {"ZZZ", {"___", "__5", "__5", "_12", "_12", "123", "123", "234", "234", "345", "345"}},
      {"ZZ,ZZ9",
       {"_____0", "_____5", "_____5", "____12", "____12", "___123", "___123", "_1,234", "_1,234",
        "12,345", "12,345"}},
      {"99,999",
       {"00,000", "00,005", "00,005", "00,012", "00,012", "00,123", "00,123", "01,234", "01,234",
        "12,345", "12,345"}},
      {"99/99",
       {"00/00", "00/05", "00/05", "00/12", "00/12", "01/23", "01/23", "12/34", "12/34", "23/45",
        "23/45"}},
      {"Z9:99",
       {"_0:00", "_0:05", "_0:05", "_0:12", "_0:12", "_1:23", "_1:23", "12:34", "12:34", "23:45",
        "23:45"}},
      {"---9",
       {"___0", "___5", "__-5", "__12", "_-12", "_123", "-123", "1234", "1234", "2345", "2345"}},
      {"--,--9",
       {"_____0", "_____5", "____-5", "____12", "___-12", "___123", "__-123", "_1,234", "-1,234",
        "12,345", "12,345"}},
      {"ZZ9-",
       {"__0_", "__5_", "__5-", "_12_", "_12-", "123_", "123-", "234_", "234-", "345_", "345-"}},
      {"\\ZZ9",
       {"__\\0", "__\\5", "__\\5", "_\\12", "_\\12", "\\123", "\\123", "\\234", "\\234", "\\345",
        "\\345"}},
      {"\\999",
       {"\\000", "\\005", "\\005", "\\012", "\\012", "\\123", "\\123", "\\234", "\\234", "\\345",
        "\\345"}},
  };
  for (const auto& [Picture, Texts] : Rows) {
    ASSERT_EQ(Texts.size(), std::size(Values));
    for (std::size_t I = 0; I < Texts.size(); ++I) {
      EXPECT_EQ(FormatByMask(Picture, Values[I]), Blanks(Texts[I]))
          << Picture << " with " << Values[I];
    }
  }
}

TEST_F(EditPicture, DigitsSignsSeparatorsAndCurrency) {
  const struct {
    std::string Picture;
    double Value;
    std::string Text;
  } Cases[] = {
      {"ZZ9", 105, "105"},          // a middle zero is a digit
      {"ZZ,ZZ9", 123456, "23,456"}, // high-order digits cut
      {"-", 7, "_"},                // a lone trailing sign shows no digit
      {"-", -7, "-"},
      {"--", -7, "7-"}, // the last "-" is the sign, the first a digit place
      {"--", 7, "7_"},
      {"9-", -0.0, "0_"}, // negative zero is not negative
      {"ZZZ", 0, "___"},
      {"\\ZZZ", 0, "____"},     // no currency sign without a digit
      {"\\ZZ9", 1234, "\\234"}, // the sign takes the place of the first digit
      {"\\--9", -5, "_\\-5"},   // the sign goes just before the minus
      {"\\--9", 5, "__\\5"},
      {"\\", 5, "5"},       // a single place gets no sign
      {"\\-", -5, "\\-"},   // the currency sign covers the only digit
      {"9,-9", -5, "0_-5"}, // right of the minus only
      {"-,-9", -5, "__-5"}, // the floating minus blanks what is left of it
      {"--,9", -5, "__-5"}, // a separator left of "-" is blanked after the minus
      {"9", 1e14, "0"},
      {"ZZZZZZZZZZZZZZ9", 999999999999999, "999999999999999"},
      {"-ZZZZZZZZZZZZZZ9", -999999999999999, "-999999999999999"},
  };
  for (const auto& [Picture, Value, Text] : Cases) {
    EXPECT_EQ(FormatByMask(Picture, Value), Blanks(Text)) << Picture << " with " << Value;
  }
}

// Outside the fields' own pictures: a "\" after the first place acts as a separator, and
// magnitudes from 10^15 up show the low-order digits of their exact integer value.
TEST_F(EditPicture, ChoicesBeyondTheDefinedPictures) {
  const struct {
    std::string Picture;
    double Value;
    std::string Text;
  } Cases[] = {
      {"9\\9", 12, "1\\2"},
      {"9\\9", 5, "0\\5"},
      {"Z\\Z9", 5, "___5"},
      {"Z\\Z9", 123, "1\\23"},
      {"-\\99", -5, "_-05"},
      {"9999999999999999", 1e15, "1000000000000000"},
      {"-999999999999999999", -123456789012345678.0, "-123456789012345680"},
      {"99999999999999999999", 1e300, "96386865459400540160"},
      {"99999999999999999999", std::numeric_limits<double>::max(), "50404026184124858368"},
      {"ZZZZZZZZZZZZZZZZZZZZZ", 18446744073709551616.0, "_18446744073709551616"},
      {"9", 1e15 + 3, "3"},
      {"ZZ9", 1.5, "__1"}, // a fraction shows its whole part
      {"ZZ9", 0.5, "__0"},
      {"ZZ9", 99.99999999999999, "100"}, // 15 significant digits, rounded
      {"ZZ9", 99.9999999999999, "_99"},
  };
  for (const auto& [Picture, Value, Text] : Cases) {
    EXPECT_EQ(FormatByMask(Picture, Value), Blanks(Text)) << Picture << " with " << Value;
  }
}

TEST_F(EditPicture, NonFiniteValuesShowNoDigits) {
  const double Inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatByMask("ZZ9", std::numeric_limits<double>::quiet_NaN()), "  0");
  EXPECT_EQ(FormatByMask("-99", Inf), " 00");
  EXPECT_EQ(FormatByMask("-99", -Inf), "-00");
  EXPECT_EQ(FormatByMask("", 5), "");
}

TEST_F(EditPicture, FormattedTextHasThePicturesLengthAndReadsBack) {
  const std::string Pictures[] = {"-99", "-999", "ZZ9", "--,--9", "ZZ9-", "\\ZZ,ZZ9", "Z9:99"};
  for (const auto& Picture : Pictures) {
    for (const double Value : {0.0, 7.0, -7.0, 42.0, -42.0}) {
      const std::string Text = FormatByMask(Picture, Value);
      EXPECT_EQ(Text.size(), Picture.size()) << Picture;
      const bool SignFits = Value >= 0 || Picture.find('-') != std::string::npos;
      if (SignFits) {
        EXPECT_EQ(TextToNumber(Text), Value) << Picture << " gave " << Text;
      }
    }
  }
}

TEST_F(EditPicture, CleaningKeepsOnlyPictureCharacters) {
  const struct {
    std::string Value;
    std::string Picture;
  } Cases[] = {
      {"", "9"},
      {"ZZ9.99", "ZZ999"},
      {"zz9", "9"},
      {"Z Z 9", "ZZ9"},
      {"abc", "9"},
      {"-99", "-99"},
      {"\\ZZ,ZZ9", "\\ZZ,ZZ9"},
      {"9Z-,/:\\9Z-,/:\\", "9Z-,/:\\9Z-,/:\\"},
      {"\x83\x5C"
       "99",
       "\\99"}, // compared byte by byte: a trailing byte 0x5C stays
      {"9\0"
       "9"s,
       "99"},
  };
  for (const auto& [Value, Picture] : Cases) {
    EXPECT_EQ(CleanMask(Value), Picture) << '"' << Value << '"';
  }
}

} // namespace
