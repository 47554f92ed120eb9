/*
 * Checks the two helpers that interpret XML values, BeginsWithTrue for flags and ReadLeadingNumber
 * for numbers. Both accept a null pointer, which stands for an absent value, and answer false.
 * ReadLeadingNumber leaves its output alone when it fails, and it has to read a decimal point
 * whatever the locale of the process is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "morphane/sliders/xml_files.h"
#include "tests/morphane/sliders/comma_locale.h"

namespace {

TEST(XmlValues, TrueIsRecognisedByItsFirstFourLettersInAnyCase) {
  struct Case {
    const char* value;
    bool expected;
  } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"trueish", true}, {"tRuE 1", true},
               {"tru", false}, {" true", false}, {"1", false},   {"yes", false},    {"", false},
               {nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(BeginsWithTrue(c.value), c.expected) << (c.value ? c.value : "(absent)");
}

TEST(XmlValues, NumbersAreReadFromTheStartOfTheText) {
  struct Case {
    const char* text;
    bool read;
    double value;
  } cases[] = {
      {"33.5", true, 33.5},     {"150", true, 150},      {"-10", true, -10},     {"  +2e1", true, 20},
      {"10abc", true, 10},      {".5", true, 0.5},       {"5.", true, 5},        {"1e", true, 1},
      {"0x10", true, 16},       {"12,5", true, 12},      {"\t\n7", true, 7},     {"abc", false, 0},
      {"", false, 0},           {"- 5", false, 0},       {"--5", false, 0},      {nullptr, false, 0},
  };
  for (const Case& c : cases) {
    // No case has -999 as its value, so finding it afterwards shows that a failed read did not
    // touch the output.
    double value = -999;
    const std::string what = c.text ? c.text : "(absent)";
    // "12,5" gives 12 because the comma ends the number, and "1e" gives 1 because an exponent
    // without digits is not part of it. "- 5" and "--5" fail since no digit follows the sign.
    EXPECT_EQ(ReadLeadingNumber(c.text, value), c.read) << what;
    EXPECT_EQ(value, c.read ? c.value : -999) << what;
  }
  double value = 0;
  ASSERT_TRUE(ReadLeadingNumber("inf", value));
  EXPECT_TRUE(std::isinf(value));
  ASSERT_TRUE(ReadLeadingNumber("nan", value));
  EXPECT_TRUE(std::isnan(value));
}

TEST(XmlValues, NumbersDoNotDependOnTheProcessLocale) {
  double value = 0;
  bool read = false;
  {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be installed";
    double check = 0;
    // sscanf follows the locale, so reading 33,5 as 33.5 proves that the decimal comma is in
    // force. Otherwise the test could pass without having tested anything.
    ASSERT_EQ(std::sscanf("33,5", "%lf", &check), 1);
    ASSERT_EQ(check, 33.5) << "the locale does not read a decimal comma";
    read = ReadLeadingNumber("33.5", value);
  }
  EXPECT_TRUE(read);
  EXPECT_EQ(value, 33.5);
}

}  // namespace
