/*
 * Turns the stored loot box and the one held by the helper into JSON for the report. The section
 * is registered as a function, so LootBoxReport reads the state as it is when the section is asked
 * for.
 */
#include "scenes/LootBoxReportWiring.h"

#include <nlohmann/json.hpp>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "platform/engine/runtime/ReportSections.h"

namespace scenes {

namespace {

nlohmann::json Card(const LootBoxSingleCard& card) {
  return {{"id", card.ID},         {"amount", card.amount},   {"text", card.FormatForNewAmount()},
          {"name", card.name},     {"category", card.category}, {"rarity", std::string(ToString(card.rarity))}};
}

nlohmann::json LootBoxReport() {
  using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
  // The key "stored" is written in either case: the saved string, or null when
  // CheckForUninishedLootBox finds no box.
  nlohmann::json section = {
      {"stored", LootBoxRewardsHelper::CheckForUninishedLootBox()
                     ? nlohmann::json(Prefs::GetString(LootBoxRewardsHelper::kUnfinishedLootBoxKey, "-1"))
                     : nlohmann::json(nullptr)}};
  if (LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance()) {
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& card : helper->allCards) cards.push_back(Card(*card));
    section["box"] = helper->lootBoxIDToOpen;
    section["court"] = helper->lootBoxLevelName;
    section["cards"] = std::move(cards);
    section["videoCardOffered"] = helper->ShouldAddWatchVideoCard;
    // Left out, not set to null, while no single card is held.
    if (helper->singleCardReward) section["singleCard"] = Card(*helper->singleCardReward);
  }
  return section;
}

}  // namespace

void WireLootBoxReportSection() { engine::ReportSections::Add("lootbox", LootBoxReport); }

}  // namespace scenes
