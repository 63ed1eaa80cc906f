// The driver's `notification` command as a script line.

#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

TEST(NotificationCommandTest, TakesAnIdAndOptionallyAnActionButton) {
  const struct {
    const char* line;
    int id;
    int button;  // -1: the line is refused
  } cases[] = {
      {"notification 1", 1, 0},    {"notification 150 3", 150, 3}, {"notification", 0, -1},
      {"notification x", 0, -1},   {"notification 1 4", 0, -1},    {"notification 1 two", 0, -1},
      {"notification 1 2 3", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const app::ParsedLine parsed = app::ParseCommand(c.line, 7);
    if (c.button < 0) {
      EXPECT_EQ(parsed.error, "line 7: notification takes a notification id and optionally its action button 1 to 3");
      continue;
    }
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->kind, app::Command::Kind::Notification);
    EXPECT_EQ(parsed.command->notification, c.id);
    EXPECT_EQ(parsed.command->button, c.button);
  }
}

}  // namespace
