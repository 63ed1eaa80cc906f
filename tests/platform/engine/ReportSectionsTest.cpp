// The report sections: a key registered again replaces its section, collecting overwrites what the report held
// under the key and leaves the rest, and the process reset leaves no section behind.

#include <gtest/gtest.h>

#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/runtime/ReportSections.h"

namespace {

using engine::ReportSections;

TEST(ReportSectionsTest, CollectsTheLatestSectionOfEachKeyUntilTheProcessReset) {
  engine::ProcessState::ResetAll();
  ReportSections::Add("cloud", [] { return nlohmann::json(1); });
  ReportSections::Add("cloud", [] { return nlohmann::json(2); });
  ReportSections::Add("audio", [] { return nlohmann::json("on"); });
  // A section may register another while the report is collected.
  ReportSections::Add("match", [] {
    ReportSections::Add("later", [] { return nlohmann::json(true); });
    return nlohmann::json::object();
  });

  nlohmann::json report{{"cloud", nlohmann::json::object()}, {"frames", 3}};
  ReportSections::CollectInto(report);
  EXPECT_EQ(report,
            (nlohmann::json{{"audio", "on"}, {"cloud", 2}, {"frames", 3}, {"match", nlohmann::json::object()}}));

  ReportSections::Remove("audio");
  nlohmann::json next = nlohmann::json::object();
  ReportSections::CollectInto(next);
  EXPECT_EQ(next, (nlohmann::json{{"cloud", 2}, {"later", true}, {"match", nlohmann::json::object()}}));

  engine::ProcessState::ResetAll();
  nlohmann::json empty = nlohmann::json::object();
  ReportSections::CollectInto(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
