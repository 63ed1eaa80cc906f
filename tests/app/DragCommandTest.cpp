// The driver's `drag` command as a script line: a start, an end (object paths or pixels) and a duration.

#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(DragCommandTest, TakesAStartAnEndAndSeconds) {
  const struct {
    const char* line;
    bool refused;
    const char* from;
    const char* to;
    double seconds;
  } cases[] = {
      {"drag 900,960 100,960 0.3", false, "900,960", "100,960", 0.3},
      {"drag Canvas/A/Court2 Canvas/A/Court1 1", false, "Canvas/A/Court2", "Canvas/A/Court1", 1.0},
      {"drag Canvas/Play Button -> 10,20 0", false, "Canvas/Play Button", "10,20", 0.0},  // a path with blanks
      {"drag", true, "", "", 0},
      {"drag 1,2 3,4", true, "", "", 0},  // no duration
      {"drag 1,2 3,4 -1", true, "", "", 0},
      {"drag 1,2 3,4 61", true, "", "", 0},
      {"drag 1,2 0.5", true, "", "", 0},
      {"drag a b c 0.5", true, "", "", 0},  // blanks without the arrow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const app::ParsedLine parsed = app::ParseCommand(c.line, 3);
    if (c.refused) {
      EXPECT_EQ(parsed.error,
                "line 3: drag takes a start, an end (each an object path or x,y in pixels) and 0 to 60 seconds");
      continue;
    }
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->kind, app::Command::Kind::Drag);
    EXPECT_EQ(parsed.command->text, c.from);
    EXPECT_EQ(parsed.command->to, c.to);
    EXPECT_DOUBLE_EQ(parsed.command->seconds, c.seconds);
  }
}

}  // namespace
