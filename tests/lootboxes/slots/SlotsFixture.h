#pragma once
// A home visit with the box slots: the scene's loot-box service object, slot buttons and pop-ups as the home
// scene builds them, a header with a wallet, the menus, the notifications and analytics, over the player's
// store and the small item catalogue of the draw tests. The slots get a box kind of their own, "lootbox_test":
// 10800 s to unlock for 60 gems (a gem every 180 s), one booster and 10 coins on "Court 1".
//
//   StoreSlot(1, Record(OccupiedState::UNLOCKING));  // before the visit
//   StoreTimer(1, 9800, 0);                           // 9800 s left, saved just now
//   Enter();                                          // the visit; the slots are restored at its start

#include <functional>
#include <memory>
#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/DefaultValues.h"
#include "foundation/timers/SaveLoadTimeLimited.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/slots/LootBoxPopup.h"
#include "lootboxes/slots/LootBoxSlot.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/Services.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/Canvas.h"
#include "scenes/LootBoxSlotsScene.h"
#include "scenes/NotificationsWiring.h"
#include "scenes/UiBuilder.h"
#include "shell/menus/MenuManager.h"
#include "tests/lootboxes/DrawFixture.h"

namespace slotstest {

using drawtest::Collection;
using drawtest::Prefs;

// Runs its action once, at its first frame, as the home screen's start-up does.
class StartAction : public engine::Behaviour {
 public:
  std::function<void()> action;

 protected:
  void Start() override {
    if (action) action();
  }
};

class SlotsTest : public rackshot::testing::ServicesTest {
 protected:
  static constexpr const char* kUser = "slots-player";
  static constexpr const char* kKind = "lootbox_test";

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    Collection::SetCustomizationItems(drawtest::Catalogue());
    Collection::SetFullUpgradeStats(collectiontest::Tables());
    values_ = engine::Assets::Get<DefaultValues>("DefaultValues");
    values_->lootBoxSpeedUpTimeInSeconds = 1800;
    values_->maxNumberOfActiveLootBoxes = 1;
    values_->maxLootBoxAmountToQueue = 3;
    diamonds_ = engine::Assets::Get<IntVariable>("Diamonds");
    diamonds_->SetValue(200);
  }

  // A visit of the home scene; the slots are built and restored at its first frame.
  void Enter() {
    LoadScene("Home" + std::to_string(++visits_), [this] {
      engine::GameObject* services = engine::GameObject::Create("Services");
      services->AddComponent<Zorvatti::Analytics::AnalyticsManager>()->cloudAnalytics =
          services->AddComponent<QuorvaneGamesCloudAnalytics>();
      engine::GameObject::Create("Sounds")->AddComponent<SoundManagerUniversal>();
      engine::GameObject::Create("Items")->AddComponent<Collection>();
      engine::GameObject::Create("Globals")->AddComponent<GlobalVariables>();
      scenes::BuildNotifications();
      if (beforeBuild_) beforeBuild_();
      engine::Transform* root = engine::ui::UiObjects::CreateCanvas("Canvas", 10)->transform();
      engine::Transform* menus = scenes::Place("Menus", root, {0.f, 0.f}, {1.f, 1.f})->transform();
      engine::Transform* home = scenes::Place("Home", root, {0.f, 0.f}, {1.f, 1.f})->transform();
      engine::Transform* popups = scenes::Place("Popups", root, {0.f, 0.f}, {1.f, 1.f})->transform();
      auto* header = engine::GameObject::Create("Header")->AddComponent<HeaderController>();
      header->coinsSO = engine::Assets::Get<IntVariable>("Coins");
      header->diamondsSO = diamonds_;
      handler_ = scenes::BuildLootBoxSlots(home, popups);
      scenes::Panel("Base", menus, false);  // the bottom of the back stack, as the home screen's panes
      scenes::MenuRegistry(menus, popups, "Base");
      auto* helper = handler_->gameObject()->GetComponent<LootBoxRewardsHelper>();
      helper->skillsConfigSO = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
      helper->lootBoxReferenceListSO.push_back(Kind(kKind, 10800.f, 60));
      // As the home screen's start-up: the catalogue sync, then the slots.
      engine::Ref<LootBoxRewardsHelper> boxes = helper;
      engine::Ref<LootBoxSlotsHandler> slots = handler_;
      engine::GameObject::Create("HomeStart")->AddComponent<StartAction>()->action = [boxes, slots] {
        if (boxes) boxes->InitializeLootBoxIDs([slots] { if (slots) slots->Initialize(); }, [] {});
      };
    });
    Step(3);
  }

  // The home scene is left (its slots are saved as it goes) for an empty one.
  void Leave() {
    LoadScene("Away" + std::to_string(++visits_), [] {});
    Step(2);
  }
  // Leaves the scene, then forgets everything stored.
  void Forget() {
    Leave();
    engine::LocalSettings::DeleteAll();
  }

  // A kind of box in the catalogue with one court, "Court 1": a booster and 10 coins.
  static LootBoxDataSO* Kind(const std::string& id, float unlockSeconds, int price) {
    auto* entry = engine::Assets::Add("TestSlotBox_" + id, std::make_unique<LootBoxDataSO>());
    entry->lootBoxData.emplace();
    LootBoxData& data = *entry->lootBoxData;
    data.lootBoxID = id;
    data.lootBoxName = "Test pack";
    data.unlockTimeInSeconds = unlockSeconds;
    data.priceForUnlock = price;
    LootBoxLevelParams court;
    court.levelName = "Court 1";
    court.levelID = 1;
    court.commonBoostersAmountMin = court.commonBoostersAmountMax = 1;
    court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 10;
    data.levelParams = {court};
    return entry;
  }

  // The stored form of a slot holding the test kind in that state.
  static std::string Record(OccupiedState state, const std::string& id = kKind) {
    return std::string("{\"remainingTimeInSeconds\":10800.0,\"unlockPriceInGems\":60,\"lootBoxID\":\"") + id +
           "\",\"level\":\"Court 1\",\"occupied\":true,\"state\":" + std::to_string(static_cast<int>(state)) +
           ",\"speedUpNumber\":0,\"unlockedByGems\":false}";
  }
  static void StoreSlot(int number, const std::string& json) {
    Prefs::SetString("lootbox", "LootBoxSlot" + std::to_string(number), json);
  }
  // The slot's countdown record: that many seconds left, saved that many seconds ago.
  static void StoreTimer(int number, int secondsLeft, int savedSecondsAgo) {
    Prefs::SetString("global", "TL_Slot" + std::to_string(number),
                     SaveLoadTimeLimited::FormatRecord(
                         secondsLeft, SaveLoadTimeLimited::Now() - std::chrono::seconds(savedSecondsAgo)));
  }
  static std::string Stored(const std::string& key) {
    return engine::LocalSettings::HasKey(key) ? Prefs::GetString(key) : "<none>";
  }

  LootBoxSlotsHandler& handler() { return *handler_; }
  LootBoxSlot& slot(int number) { return *handler_->GetLootBoxSlotAtIndex(number - 1); }
  LootBoxPopup& popup() {
    return *MenuManager::Instance()->GetMenu(LootBoxSlotsHandler::kPopupMenu)->gameObject()->GetComponent<LootBoxPopup>();
  }
  void Tap(int number) {
    handler_->slotButtons.at(static_cast<std::size_t>(number - 1))->onClick.Invoke();
    Step();
  }
  int Events(const std::string& name) {
    int count = 0;
    for (const auto& event : engine::services::Services::Current().analytics().events()) count += event.name == name;
    return count;
  }

  DefaultValues* values_ = nullptr;
  IntVariable* diamonds_ = nullptr;
  std::function<void()> beforeBuild_;

 private:
  engine::Ref<LootBoxSlotsHandler> handler_;
  int visits_ = 0;
};

}  // namespace slotstest
