// The numbers of the match's trace lines: a formatted line writes a float exactly as the text form does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/TraceText.h"

namespace {

TEST(TraceTextTest, AFormattedFloatReadsAsItsTextForm) {
  const float values[] = {0.1f,     -0.f,      0.f,        3.7333333f, -277.53754f, 1e-5f, 123456789.f,
                          1.f / 3.f, 100.f,    2.5e-38f,   std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::nanf("")};
  for (float value : values) EXPECT_EQ(fmt::format("{}", Trace(value)), TraceText(value)) << value;
  EXPECT_EQ(fmt::format("A: {}, B: {}", Trace(0.1f), Trace(-0.f)), "A: 0.1, B: 0");
}

}  // namespace
