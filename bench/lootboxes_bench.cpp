// The reward draw's cost: a box of the shipped shape (two rarities of items, the booster, a character, gems and
// coins) drawn over a catalogue of 60 items, against two loops that only fill the same cards and their stored
// form: one making new cards each time, one reusing them as the draw does. Counters: per second over the run and
// over its fastest slice (see Rate). The target is at least a million draws a second on one core.
//
// The tutorial's checkpoint is set to its box's, so the draw writes nothing to the store: the store's own cost
// is measured by foundation_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "items/collection/CustomizationItemsCollection.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/cards/CoinsCard.h"
#include "lootboxes/cards/CommonCard.h"
#include "lootboxes/cards/EpicCharacterCard.h"
#include "lootboxes/cards/GemsCard.h"
#include "lootboxes/cards/RareCard.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "match/skills/SkillsConfigSO.h"
#include "platform/engine/Core.h"
#include "platform/engine/Random.h"

namespace {

CustomizationItems BenchCatalogue() {
  CustomizationItems catalogue;
  for (CategoryName name : kAllCategoryNames) {
    if (name == CategoryName::None) continue;
    CustomizationCategory category{name, {}};
    for (int id = 0; id < 10; ++id) {
      auto item = std::make_shared<CustomizationItem>();
      item->itemName = {std::string(ToString(name)) + " " + std::to_string(id)};
      item->itemCategory = name;
      item->id = id;
      item->version = 1;
      item->courtIndex = id % 3;
      item->itemRarity = static_cast<ItemRarity>(1 + id % 4);
      item->itemSkillsByLevel = {{{ItemSkill(SkillKey::Accuracy, 1)}}, {{ItemSkill(SkillKey::Accuracy, 2)}}};
      category.customizationItems.push_back(std::move(item));
    }
    catalogue.customizationCategories.push_back(std::move(category));
  }
  return catalogue;
}

LootBoxLevelParams BenchCourt() {
  LootBoxLevelParams court;
  court.levelName = "Court 3";
  court.levelID = 3;
  court.commonGuaranteed = 8, court.commonInstanceMin = 2, court.commonInstanceMax = 3;
  court.rareGuaranteed = 3, court.rareInstanceMin = 1, court.rareInstanceMax = 2;
  court.rareAdditionalPercent = 20.f;
  court.commonBoostersAmountMin = 1, court.commonBoostersAmountMax = 2;
  court.charactersChancePercent = 30.f, court.charactersAmountMin = 1, court.charactersAmountMax = 2;
  court.minStandardCurrencyAmount = 80, court.maxStandardCurrencyAmount = 120;
  court.minPremiumCurrencyAmount = 2, court.maxPremiumCurrencyAmount = 5;
  return court;
}

// The rate over the whole run ("per_second") and over its fastest slice of 1,024 iterations ("best_per_second").
// On a shared machine other work takes the core from time to time and slows a whole run down; the fastest slice
// is the loop's own rate on a core it has to itself.
class Rate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::int64_t kSlice = 1024;

  // Called once per iteration.
  void Tick() {
    if (++inSlice_ < kSlice) return;
    const Clock::time_point now = Clock::now();
    best_ = std::min(best_, now - sliceStart_);
    sliceStart_ = now;
    inSlice_ = 0;
  }
  void Report(benchmark::State& state) const {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(state.iterations()) / seconds);
    if (best_ != Clock::duration::max())
      state.counters["best_per_second"] =
          benchmark::Counter(static_cast<double>(kSlice) / std::chrono::duration<double>(best_).count());
  }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point sliceStart_ = start_;
  Clock::duration best_ = Clock::duration::max();
  std::int64_t inSlice_ = 0;
};

void BM_RewardDraw(benchmark::State& state) {
  engine::Engine engine;
  // Nothing prints the draw's trace lines here, so none is made.
  const auto quiet = engine::Debug::SetLogHandler([](engine::LogType, const std::string&) {});
  engine::Debug::SetMinimumLevel(engine::LogType::Error);
  CustomizationItemsCollection::SetCustomizationItems(BenchCatalogue());
  LootBoxLinks::tutorial.tutorialCheckpoint = [] { return LootBoxLinks::kGameplayFinished; };
  LootBoxDataSO entry;
  entry.lootBoxData.emplace();
  entry.lootBoxData->lootBoxID = "lootbox_bench";
  entry.lootBoxData->levelParams = {BenchCourt()};
  // The coins are raised by the coolness bonus, as in the game.
  SkillsConfigSO skills;
  SkillsConfigSO::CoolnessConfig coolness;
  coolness.skillRanges = {0, 1000};
  coolness.boostPercent = 15.f;
  skills.coolnessConfig = {coolness};
  LootBoxRewardsHelper helper;
  helper.lootBoxReferenceListSO = {&entry};
  helper.skillsConfigSO = &skills;
  engine::Random::InitState(1);

  Rate rate;
  for (auto _ : state) {
    helper.DetermineRewards("lootbox_bench", 3);
    helper.ClearThumbnailsList();
    benchmark::DoNotOptimize(helper.allCards.data());
    rate.Tick();
  }
  rate.Report(state);
  engine::Debug::SetMinimumLevel(engine::LogType::Log);
  engine::Debug::SetLogHandler(quiet);
  LootBoxLinks::tutorial = LootBoxLinks::Tutorial{};
}
BENCHMARK(BM_RewardDraw)->Unit(benchmark::kNanosecond);

// The same cards made and written down, without choosing anything.
void BM_FillSameCards(benchmark::State& state) {
  std::vector<std::shared_ptr<LootBoxSingleCard>> cards;
  std::string record;
  Rate rate;
  for (auto _ : state) {
    cards.clear();
    record = "lootbox_bench|Court 3###";
    const auto add = [&](std::shared_ptr<LootBoxSingleCard> card, const char* name, const char* category,
                         const char* letter) {
      card->SetupCard(name, category);
      record += card->ID + "|" + std::to_string(card->amount) + "|" + letter + "|-###";
      cards.push_back(std::move(card));
    };
    add(std::make_shared<CommonCard>("Balls#0", 4), "Balls 0", "Customization", "C");
    add(std::make_shared<CommonCard>("Shirts#4", 2), "Shirts 4", "Customization", "C");
    add(std::make_shared<CommonCard>("Shorts#8", 1), "Shorts 8", "Customization", "C");
    add(std::make_shared<RareCard>("Sneakers#1", 3), "Sneakers 1", "Customization", "R");
    add(std::make_shared<CommonCard>("Boosters#0", 1), "Boosters 0", "Customization", "C");
    add(std::make_shared<EpicCharacterCard>("Characters#2", 1), "Characters 2", "Customization", "M");
    add(std::make_shared<GemsCard>("-2", 3), "Gems", "Diamonds", "D|0");
    add(std::make_shared<CoinsCard>("-1", 100), "Gold", "Coins", "D|0");
    benchmark::DoNotOptimize(cards.data());
    benchmark::DoNotOptimize(record.data());
    rate.Tick();
  }
  rate.Report(state);
}
BENCHMARK(BM_FillSameCards)->Unit(benchmark::kNanosecond);

// The same cards filled as the draw fills them: made once and reused, their pieces written into a record that
// keeps its storage. What is left of a draw's cost above this is the choosing.
void BM_FillSameCardsReused(benchmark::State& state) {
  struct Fill {
    std::shared_ptr<LootBoxSingleCard> card;
    const char *id, *name, *category, *letter;
    int amount;
  };
  std::vector<Fill> fills = {
      {std::make_shared<CommonCard>("", 0), "Balls#0", "Balls 0", "Customization", "C", 4},
      {std::make_shared<CommonCard>("", 0), "Shirts#4", "Shirts 4", "Customization", "C", 2},
      {std::make_shared<CommonCard>("", 0), "Shorts#8", "Shorts 8", "Customization", "C", 1},
      {std::make_shared<RareCard>("", 0), "Sneakers#1", "Sneakers 1", "Customization", "R", 3},
      {std::make_shared<CommonCard>("", 0), "Boosters#0", "Boosters 0", "Customization", "C", 1},
      {std::make_shared<EpicCharacterCard>("", 0), "Characters#2", "Characters 2", "Customization", "M", 1},
      {std::make_shared<GemsCard>("", 0), "-2", "Gems", "Diamonds", "D|0", 3},
      {std::make_shared<CoinsCard>("", 0), "-1", "Gold", "Coins", "D|0", 100},
  };
  std::vector<std::shared_ptr<LootBoxSingleCard>> cards;
  cards.reserve(fills.size());
  std::string record, id, name, category;
  Rate rate;
  for (auto _ : state) {
    cards.clear();
    record.assign("lootbox_bench|Court 3###");
    for (const Fill& fill : fills) {
      id.assign(fill.id), name.assign(fill.name), category.assign(fill.category);
      fill.card->Reuse(id, fill.amount);
      fill.card->SetupCard(name, category);
      char digits[12];
      record.append(id).append("|").append(digits, std::to_chars(digits, digits + sizeof digits, fill.amount).ptr);
      record.append("|").append(fill.letter).append("|-###");
      cards.push_back(fill.card);
    }
    benchmark::DoNotOptimize(cards.data());
    benchmark::DoNotOptimize(record.data());
    rate.Tick();
  }
  rate.Report(state);
}
BENCHMARK(BM_FillSameCardsReused)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
