/*
 * Feeds sections of service settings to ServiceSettings and checks both the parsed fields and the
 * error log. FromContent reads the section shipped with the content, while FromJson takes one
 * built in the test, where good and mistyped values stand side by side. A mistyped value must cost
 * nothing but itself: its field keeps the default, one error line names it, and its neighbours are
 * still read.
 */
#include <gmock/gmock.h>

#include "platform/services/ServiceSettings.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {
namespace {

using engine::services::AdShowOutcome;
using engine::services::PurchaseOutcome;
using engine::services::ServiceSettings;

using ServiceSettingsTest = EngineTest;

TEST_F(ServiceSettingsTest, TheShippedSectionReadsCleanlyAsTheDefaults) {
  const ServiceSettings settings = ServiceSettings::FromContent();
  EXPECT_TRUE(log().errors().empty());
  EXPECT_EQ(settings.ads.applicationKey, "");
  EXPECT_EQ(settings.purchases.productsFile, "store/products.json");
  EXPECT_EQ(settings.os.buildLevel, "34");
}

TEST_F(ServiceSettingsTest, ValuesAreReadAndBadOnesKeepTheirDefaults) {
  const auto section = nlohmann::json::parse(R"({
    "ads": {"applicationKey": "abc", "showOutcome": "notRewarded", "rewardedAvailable": false,
            "placements": {"HomeFreeOffer": {"capped": true}, "Bad": 3}},
    "purchases": {"outcome": "pending", "failureReason": 5},
    "update": {"installedVersionCode": 12, "availableVersionCode": "13"},
    "os": {"buildLevel": "30"},
    "social": []
  })");
  const ServiceSettings settings = ServiceSettings::FromJson(section);
  EXPECT_EQ(settings.ads.applicationKey, "abc");
  EXPECT_EQ(settings.ads.showOutcome, AdShowOutcome::NotRewarded);
  EXPECT_FALSE(settings.ads.rewardedAvailable);
  // ASSERT stops the test here, because at() below throws when the key is absent.
  ASSERT_EQ(settings.ads.placements.count("HomeFreeOffer"), 1u);
  EXPECT_TRUE(settings.ads.placements.at("HomeFreeOffer").capped);
  EXPECT_FALSE(settings.ads.placements.at("HomeFreeOffer").available);  // follows the general answer
  // A placement that is not an object is dropped, not added with default values.
  EXPECT_EQ(settings.ads.placements.count("Bad"), 0u);
  EXPECT_EQ(settings.purchases.outcome, PurchaseOutcome::Pending);
  EXPECT_EQ(settings.purchases.failureReason, "UserCancelled");
  EXPECT_EQ(settings.update.installedVersionCode, 12);
  // The text "13" is not converted to a number, so the default 1 stays.
  EXPECT_EQ(settings.update.availableVersionCode, 1);
  EXPECT_EQ(settings.os.buildLevel, "30");
  // ElementsAre also fixes the order: the wrongly shaped social section is reported before the
  // errors found inside the other sections.
  EXPECT_THAT(log().errors(),
              ::testing::ElementsAre("Service settings: \"services.social\" is not an object; the default is kept",
                                     "Service settings: \"services.ads.placements.Bad\" is not an object; the default is kept",
                                     "Service settings: \"services.purchases.failureReason\" is not a text; the default is kept",
                                     "Service settings: \"services.update.availableVersionCode\" is not a whole number; the default is kept"));
  // The secret is not in any line.
  for (const auto& line : log().lines()) EXPECT_EQ(line.text.find("abc"), std::string::npos);
}

}  // namespace
}  // namespace rackshot::testing
