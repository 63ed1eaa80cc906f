// The shared trim, the strict number readers and the due test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/text/Strings.h"
#include "platform/engine/time/Time.h"

namespace {

using engine::Strings;

TEST(StringsTest, TrimTakesTheGivenBytesOffBothEnds) {
  EXPECT_EQ(Strings::Trim(" \t 12 \r\n"), "12");
  EXPECT_EQ(Strings::Trim("a b"), "a b") << "inner spaces stay";
  EXPECT_EQ(Strings::Trim(" \r\n\t"), "");
  EXPECT_EQ(Strings::Trim(""), "");
  // A second argument replaces the default set of bytes instead of adding to it. The outer
  // newlines are not in the set, so they also shield the spaces behind them.
  EXPECT_EQ(Strings::Trim("\n 7 \n", " "), "\n 7 \n") << "only the bytes asked for";
  EXPECT_EQ(Strings::TrimStart("  7  "), "7  ");
  EXPECT_EQ(Strings::TrimEnd("  7  "), "  7");
}

TEST(StringsTest, FirstDigitRunIsTheFirstRunOfDecimalDigits) {
  // Stops at the first byte that is not a digit, so the later 7 is not joined on.
  EXPECT_EQ(Strings::FirstDigitRun("Court 12b7"), "12");
  EXPECT_EQ(Strings::FirstDigitRun("City3New"), "3");
  EXPECT_EQ(Strings::FirstDigitRun("42"), "42");
  EXPECT_EQ(Strings::FirstDigitRun("Court"), "");
  EXPECT_EQ(Strings::FirstDigitRun("-5"), "5") << "a sign is not a digit";
}

// The whole text must be the number: an empty text, a stray byte at either end or a value out of
// range gives nullopt, not a partial or clamped result.
TEST(StringsTest, ParseIntTakesOnlyAWholeNumberThatFits) {
  struct Case {
    std::string_view text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},   // one past the top
      {"-2147483649", std::nullopt},  // one past the bottom
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},  // a '+' is the caller's leniency
      {"--5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,000", std::nullopt},  // no group separators
  };
  for (const Case& c : cases) EXPECT_EQ(Strings::ParseInt(c.text), c.expected) << '"' << c.text << '"';

  // The type asked for sets the range: this value is the top of a signed 64-bit integer and far
  // too big for the default int.
  EXPECT_EQ(Strings::ParseInt<std::int64_t>("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(Strings::ParseInt<std::uint64_t>("-1"), std::nullopt) << "no sign for an unsigned type";
}

TEST(StringsTest, ParseFloatTakesOnlyAWholeNumberThatFits) {
  struct Case {
    std::string_view text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"1.5", 1.5},  {"-0.25", -0.25},         {"3", 3.0},           {".5", 0.5},          {"1e3", 1000.0},
      {"2E-2", 0.02}, {"1e400", std::nullopt}, {"", std::nullopt},   {"+1", std::nullopt}, {" 1", std::nullopt},
      {"1 ", std::nullopt}, {"1.5s", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt},
  };
  // Results are compared exactly, without a tolerance, so the reader must give the same double as
  // the literal in the table.
  for (const Case& c : cases) EXPECT_EQ(Strings::ParseFloat(c.text), c.expected) << '"' << c.text << '"';

  // The word "inf" is read as infinity, while "1e400", a number too big for a double, is refused.
  // A caller that needs a finite value has to test for it.
  EXPECT_TRUE(std::isinf(*Strings::ParseFloat("inf"))) << "finiteness is the caller's check";
  EXPECT_TRUE(std::isnan(*Strings::ParseFloat("nan")));
  EXPECT_EQ(Strings::ParseFloat<float>("0.1"), 0.1f) << "a float is read as a float, not rounded twice";
}

// The view is passed by reference and moved past the number on success, so a caller can go on
// reading from where the number ended.
TEST(StringsTest, ParseLeadingLeavesWhatFollowsTheNumber) {
  std::string_view text = "12px";
  EXPECT_EQ(Strings::ParseLeading<int>(text), 12);
  EXPECT_EQ(text, "px");

  text = "px";
  EXPECT_EQ(Strings::ParseLeading<int>(text), std::nullopt);
  EXPECT_EQ(text, "px") << "untouched when nothing was read";

  // A number that overflows is not skipped either: the view still starts at its first digit.
  text = "99999999999 rest";
  EXPECT_EQ(Strings::ParseLeading<int>(text), std::nullopt) << "too big for the type";
  EXPECT_EQ(text, "99999999999 rest");

  // The exponent belongs to the number, so 2.5e1 is read as 25 and only the semicolon is left.
  text = "2.5e1;";
  EXPECT_EQ(Strings::ParseLeading<float>(text), 25.f);
  EXPECT_EQ(text, ";");
}

TEST(StringsTest, DueWithinTheToleranceOfSummedFrameTimes) {
  double now = 0.0;
  // 0.1 has no exact binary form, so ten additions end just short of 1. A plain comparison would
  // find the time not yet due and act a frame late.
  for (int i = 0; i < 10; ++i) now += 0.1;  // 0.9999999999999999
  EXPECT_LT(now, 1.0);
  EXPECT_TRUE(engine::Time::IsDue(now, 1.0));
  // The default tolerance lies between the two gaps tried here: 0.9e-7 short is due, 2e-7 short is
  // not.
  EXPECT_TRUE(engine::Time::IsDue(1.0 - 0.9e-7, 1.0));
  EXPECT_FALSE(engine::Time::IsDue(1.0 - 2e-7, 1.0));
  EXPECT_FALSE(engine::Time::IsDue(1.0 - 2e-7, 1.0, engine::Time::kDueTolerance));
  // The playback tolerance is wider and accepts the same gap of 2e-7.
  EXPECT_TRUE(engine::Time::IsDue(1.0 - 2e-7, 1.0, engine::Time::kPlaybackDueTolerance));

  // Late needs more than the tolerance past the due time, so 0.5e-7 over is due but not late.
  EXPECT_FALSE(engine::Time::IsLate(1.0 + 0.5e-7, 1.0)) << "a rounding step past is on time";
  EXPECT_TRUE(engine::Time::IsLate(1.0 + 2e-7, 1.0));
}

}  // namespace
