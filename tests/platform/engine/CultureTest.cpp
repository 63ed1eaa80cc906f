// Number and date texts.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/time/Clock.h"
#include "platform/engine/text/Culture.h"

namespace {

using engine::Culture;

TEST(CultureTest, NumberFormats) {
  struct Case {
    double value;
    const char* format;
    const char* culture;
    const char* expected;
  };
  // Rounding carries into the whole part (59.996 becomes 60.00), "#" drops digits that are not
  // needed while "0" pads, and de-DE swaps the comma and the point. "R" writes as many digits as
  // it takes to read the same double back, so the error in 0.1 + 0.2 shows.
  const Case cases[] = {
      {7.5, "00.00", "", "07.50"},          {59.996, "00.00", "", "60.00"},     {3.14159, "F2", "", "3.14"},
      {1234567.0, "N0", "", "1,234,567"},   {1234.5, "N2", "de-DE", "1.234,50"}, {5, "D3", "", "005"},
      {0.5, "0.#", "", "0.5"},              {2.0, "0.##", "", "2"},              {12.25, "00.00", "de-DE", "12,25"},
      {-1.5, "F1", "", "-1.5"},             {0.1 + 0.2, "R", "", "0.30000000000000004"},
      {1.99, "G", "", "1.99"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::FormatNumber(c.value, c.format, c.culture), c.expected) << c.format << " " << c.value;
}

TEST(CultureTest, ParsesNumbersInTheGivenCulture) {
  EXPECT_EQ(Culture::ParseNumber("1.99"), 1.99);
  EXPECT_EQ(Culture::ParseNumber("1,99", "de-DE"), 1.99);
  // Spaces around the number and group separators are accepted, but a trailing sign such as "$" is
  // not: the whole text has to be a number.
  EXPECT_EQ(Culture::ParseNumber(" 1,234.5 "), 1234.5);
  EXPECT_FALSE(Culture::ParseNumber("1.99$").has_value());
  EXPECT_FALSE(Culture::ParseNumber("").has_value());
}

TEST(CultureTest, DatesRoundTripAndOtherCulturesFailToParse) {
  // 2026-03-07 15:04:05 UTC
  const auto moment = engine::Clock::FromUnixSeconds(1772895845.0);
  EXPECT_EQ(Culture::FormatDateTime(moment, "en-US"), "3/7/2026 3:04:05 PM");
  EXPECT_EQ(Culture::FormatDateTime(moment, ""), "03/07/2026 15:04:05");
  EXPECT_EQ(Culture::FormatDateTime(moment, "de-DE"), "07.03.2026 15:04:05");
  // The moment falls on a whole second, so these formats lose nothing and the comparison can be
  // exact.
  for (const char* culture : {"", "en-US", "en-GB", "de-DE", "fr-FR"})
    EXPECT_EQ(Culture::ParseDateTime(Culture::FormatDateTime(moment, culture), culture), moment) << culture;
  EXPECT_EQ(Culture::ParseDateTime("2026-03-07T15:04:05Z", "en-US"), moment);
  // A date alone means midnight UTC, 54245 seconds (15:04:05) before the moment above.
  EXPECT_EQ(Culture::ParseDateTime("3/7/2026", "en-US"), engine::Clock::FromUnixSeconds(1772841600.0));
  EXPECT_FALSE(Culture::ParseDateTime("07.03.2026 15:04:05", "en-US").has_value());
  // en-US puts the month first, so 13 is out of range; the next text has a valid month but a day
  // that February lacks.
  EXPECT_FALSE(Culture::ParseDateTime("13/1/2026", "en-US").has_value());
  EXPECT_FALSE(Culture::ParseDateTime("2/30/2026", "en-US").has_value());
  EXPECT_FALSE(Culture::ParseDateTime("", "en-US").has_value());
}

// Dates beyond the clock's range would overflow it: they are refused, and conversions stop at its ends.
TEST(CultureTest, DatesTheClockCannotHoldAreRefused) {
  using engine::Clock;
  for (const char* text : {"9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z", "1899-12-31T23:59:59Z", "12/31/9999",
                           "1/1/0001 12:00:00 AM"})
    EXPECT_FALSE(Culture::ParseDateTime(text, "en-US").has_value()) << text;
  // The first moment of 1900 is the inclusive lower end; one second earlier is refused above.
  EXPECT_EQ(Culture::ParseDateTime("1900-01-01T00:00:00Z", "en-US"), Clock::EarliestTime());
  EXPECT_TRUE(Culture::ParseDateTime("2200-12-31T23:59:59Z", "en-US").has_value());

  // The InRange forms answer with nothing for a value outside the range, while plain
  // FromUnixSeconds below stops at the nearer end and takes NaN to the earliest time.
  EXPECT_FALSE(Clock::FromUnixSecondsInRange(9e18).has_value());
  EXPECT_FALSE(Clock::FromUnixSecondsInRange(-9e18).has_value());
  EXPECT_FALSE(Clock::FromUnixSecondsInRange(std::nan("")).has_value());
  EXPECT_FALSE(Clock::FromUnixMicrosInRange(9'000'000'000'000'000'000).has_value());
  EXPECT_FALSE(Clock::FromUnixMicrosInRange(-9'000'000'000'000'000'000).has_value());
  EXPECT_EQ(Clock::FromUnixMicrosInRange(1'772'895'845'000'000), Clock::FromUnixSeconds(1772895845.0));
  EXPECT_EQ(Clock::FromUnixSeconds(9e18), Clock::LatestTime());
  EXPECT_EQ(Clock::FromUnixSeconds(std::nan("")), Clock::EarliestTime());
  EXPECT_TRUE(Clock::InRange(Clock::FromUnixSeconds(1772895845.0)));
}

TEST(CultureTest, ClockTextsThroughATimeOfDayPattern) {
  struct Case {
    const char* pattern;
    int hours, minutes, seconds;
    const char* shown;
  };
  // A doubled letter pads to two digits and a single one does not. Hours are not wrapped at 24, so
  // 25 stays "25:00".
  const Case cases[] = {
      {"mm:ss", 0, 1, 5, "01:05"},     {"HH:mm:ss", 1, 2, 3, "01:02:03"}, {"", 12, 30, 0, "12:30:00"},
      {"H:m:s", 1, 2, 3, "1:2:3"},     {"mm.ss", 0, 4, 9, "04.09"},   {"HH:mm", 25, 0, 0, "25:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::Culture::FormatTimeOfDay(c.hours, c.minutes, c.seconds, c.pattern), c.shown) << c.pattern;
}

}  // namespace
