#include "scenes/ReportSectionsWiring.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/cloud/QuorvaneGamesCloudInitialization.h"
#include "foundation/cloud/QuorvaneGamesCloudPrefsInitializer.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/StoredVariableManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/runtime/ItemBase.h"
#include "match/director/VSGameplayManager.h"
#include "tutorial/flow/Tut_VSGameplayManager.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/screen/VSUIManager.h"
#include "match/skills/SkillsController.h"
#include "match/stats/ShotTally.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ReportSections.h"
#include "scenes/HomeReportWiring.h"
#include "scenes/HomeTutorial.h"
#include "scenes/LootBoxReportWiring.h"
#include "scenes/OpenLootBoxReportWiring.h"
#include "scenes/LootBoxSlotsScene.h"
#include "scenes/VersusReportWiring.h"

namespace scenes {

namespace {

// How far the cloud start-up got: client ready, signed-in user, remote values active, the store open; which
// step waits for a retry, which documents have changes the cloud has not confirmed, and the wallet as the
// stored value lists read it.
nlohmann::json StartupReport() {
  using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
  const auto& user = QuorvaneGamesCloudAuthentication::User;
  auto* gate = engine::FindObjectOfType<QuorvaneGamesCloudPrefsInitializer>();
  auto* remote = QuorvaneGamesCloudRemoteConfig::Instance.get();
  auto* stored = engine::FindObjectOfType<StoredVariableManager>();
  nlohmann::json wallet = nlohmann::json::object();
  if (stored) {
    for (const auto& asset : stored->intVariables)
      if (asset) wallet[asset->name()] = asset->Value();
  }
  return {{"cloudInitialized", QuorvaneGamesCloudInitialization::CloudInitialized},
          {"userId", user ? user->userId : std::string()},
          {"remoteValuesActive", QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer},
          {"remoteFetchRetrying", remote && remote->fetchRetry() && remote->fetchRetry()->waiting()},
          {"storeInitialized", QuorvaneGamesCloudPrefs::IsInitialized},
          {"initializedAndLoaded", QuorvaneGamesCloudPrefsInitializer::InitializedAndLoaded()},
          {"cloudLoadRetrying", gate && gate->loadRetry() && gate->loadRetry()->waiting()},
          {"uploadsHeld", QuorvaneGamesCloudPrefs::HoldUploads},
          {"unsyncedDocuments", QuorvaneGamesCloudPrefs::UnsyncedDocuments()},
          {"writeToCloud", QuorvaneGamesCloudPrefs::WriteToCloud},
          {"walletRead", stored && stored->hasRead()},
          {"wallet", wallet}};
}

// The trusted time: whether a server answered, and the time the game goes by.
nlohmann::json TimeReport() {
  using QuorvaneGames::Packages::QuorvaneGamesTimeManager;
  return {{"initialized", QuorvaneGamesTimeManager::IsInitialized()},
          {"currentTime", engine::Culture::FormatDateTime(QuorvaneGamesTimeManager::CurrentTime(), "")}};
}

// The player's audio switches (1: on).
nlohmann::json AudioReport() {
  return {{"musicOn", SoundManagerUniversal::musicOn},
          {"soundOn", SoundManagerUniversal::soundOn},
          {"commentaryOn", SoundManagerUniversal::commentaryOn}};
}

// The match of the court scene, when one is loaded: both running scores, whether the result is out and the
// outcome, and the wallet it paid into.
nlohmann::json MatchReport() {
  VSGameplayManager* director = engine::FindObjectOfType<VSGameplayManager>();
  // The tutorial court's match has the tutorial's manager in place of the director.
  Tut_VSGameplayManager* tutorial = director ? nullptr : engine::FindObjectOfType<Tut_VSGameplayManager>();
  VSUIManager* screen = engine::FindObjectOfType<VSUIManager>();
  if ((!director && !tutorial) || !screen) return nlohmann::json::object();
  using Phase = VSGameplayManager::MatchPhase;
  const Phase phase = director ? director->matchPhase
                      : tutorial->ResultShown() ? Phase::GAME_OVER
                      : tutorial->Playing()     ? Phase::MATCH_STARTED
                                                : Phase::START;
  const bool over = phase == Phase::GAME_OVER;
  const int difference = screen->totalScore - screen->totalScoreCPU;
  nlohmann::json report{{"playerScore", screen->totalScore},
                        {"opponentScore", screen->totalScoreCPU},
                        {"phase", static_cast<int>(phase)},
                        {"resultShown", over},
                        {"outcome", !over ? "playing" : difference > 0 ? "win" : difference < 0 ? "lose" : "draw"}};
  for (const char* wallet : {"Coins", "Diamonds", "Trophies"}) {
    if (auto* value = engine::Assets::Get<IntVariable>(wallet)) report[wallet] = value->Value();
  }
  if (SkillsController* skills = SkillsController::Instance()) {
    report["skills"] = {{"accuracy", skills->GetAccuracy()},
                        {"speed", skills->GetSpeed()},
                        {"stamina", skills->GetStamina()},
                        {"coolness", skills->GetCoolness()},
                        {"luck", skills->GetLuck()}};
  }
  if (const ShotTally* tally = engine::FindObjectOfType<ShotTally>()) {
    const auto side = [tally](ShotTally::Side which) {
      const ShotTally::Counts& counts = tally->counts(which);
      return nlohmann::json{{"decidedHits", counts.decidedHits},
                            {"hitsMissed", counts.hitsMissed},
                            {"decidedMisses", counts.decidedMisses},
                            {"missesScored", counts.missesScored}};
    };
    report["shots"] = {{"player", side(ShotTally::Side::Player)}, {"cpu", side(ShotTally::Side::Opponent)}};
  }
  return report;
}

// The opponent's line-up, or none.
const Invertory* OpponentLineUp() {
  const CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
  return collection ? collection->cpuData.get() : nullptr;
}

// The catalogue's character whose template has the name, or nothing.
nlohmann::json CharacterOfTemplate(const std::string& templateName) {
  const auto catalogue = CustomizationItemsCollection::GetCustomizationItems();
  if (!catalogue) return nullptr;
  for (const CustomizationCategory& category : catalogue->customizationCategories) {
    if (category.categoryName != CategoryName::Characters) continue;
    for (const auto& record : category.customizationItems)
      if (record && record->AssetStrings().templateName == templateName) return record->ItemID();
  }
  return nullptr;
}

// The texture on a dressed point's first material; none when the point has none.
std::shared_ptr<engine::Texture2D> TextureOn(const engine::Ref<engine::Transform>& holder) {
  const engine::Renderer* renderer = holder ? holder->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  const auto material = renderer ? renderer->sharedMaterial() : nullptr;
  return material ? material->mainTexture() : nullptr;
}

// What a match character wears, read from its rig: its template and the catalogue's character of it, the
// textures on the points the items dress, and the side's items whose look those textures are. The plain match
// character wears nothing.
nlohmann::json WornBy(const engine::Component* shooter, const Invertory* lineUp) {
  const engine::Transform* character = shooter ? shooter->transform()->parent() : nullptr;
  if (!character) return nullptr;
  const std::string& name = character->gameObject()->name();
  const auto* rig = character->gameObject()->GetComponent<CharacterSetUp>();
  if (!rig) return {{"template", name}, {"character", nullptr}};
  nlohmann::json worn = {{"template", name}, {"character", CharacterOfTemplate(name)}};
  std::vector<std::shared_ptr<engine::Texture2D>> looks;
  for (const auto& [point, holder] : {std::pair{"shirt", &rig->shirtHolder}, std::pair{"shorts", &rig->shortsHolder},
                                      std::pair{"sneakers", &rig->sneakersHolder}, std::pair{"ball", &rig->ballHolder}}) {
    const auto texture = TextureOn(*holder);
    worn[point] = texture ? nlohmann::json(texture->name()) : nlohmann::json();
    if (texture) looks.push_back(texture);
  }
  nlohmann::json items = nlohmann::json::array();
  if (lineUp)
    for (const auto& item : lineUp->EquippedItems())
      if (item && item->MainTexture() && std::find(looks.begin(), looks.end(), item->MainTexture()) != looks.end())
        items.push_back(item->ItemData()->ItemID());
  worn["items"] = std::move(items);
  return worn;
}

// The running skill totals, as the customization screen's preview and the match use them.
nlohmann::json SkillTotals() {
  const SkillsController* skills = SkillsController::Instance();
  nlohmann::json totals = nlohmann::json::object();
  if (!skills) return totals;
  for (const auto& [name, value] : {std::pair{"accuracy", &skills->accuracy}, std::pair{"speed", &skills->speed},
                                    std::pair{"stamina", &skills->stamina}, std::pair{"coolness", &skills->coolness},
                                    std::pair{"luck", &skills->luck}})
    if (*value) totals[name] = (*value)->Value();
  return totals;
}

// The player's items: the owned ones with level and copies (in stored order), the line-ups with their items and
// which one is worn, the badge counts, the skill totals, and what the match's characters wear (nothing outside a match). Empty
// before the catalogue is in.
nlohmann::json CollectionReport() {
  using Collection = CustomizationItemsCollection;
  if (!Collection::GetCustomizationItems()) return nlohmann::json::object();
  nlohmann::json owned = nlohmann::json::array();
  for (const std::string& entry : Collection::itemCollectionStrings) {
    const std::string id = entry.substr(0, entry.find('&'));
    if (id.empty()) continue;
    const auto record = Collection::GetItemDataFromID(id);
    if (!record) continue;
    owned.push_back({{"id", id}, {"level", record->ItemLevel()}, {"copies", record->AmountOfCopies()}});
  }
  nlohmann::json lineUps = nlohmann::json::array();
  if (const InvertoryList* list = Collection::GetSetUpData()) {
    for (const Invertory& lineUp : list->invertories) {
      nlohmann::json items = nlohmann::json::array();
      for (const auto& item : lineUp.EquippedItems()) items.push_back(item->ItemData()->ItemID());
      lineUps.push_back({{"name", lineUp.InvertoryName()}, {"items", items}});
    }
  }
  return {{"owned", owned},
          {"lineUps", lineUps},
          {"currentLineUp", Collection::GetSetUpData() ? nlohmann::json(Collection::SelectedSlot()) : nlohmann::json()},
          {"itemCombination", Collection::GetItemCombination()},
          {"badges", {{"new", Collection::TotalNewItems()}, {"upgradable", Collection::TotalUpgradeItems()}}},
          {"skills", SkillTotals()},
          {"wearing",
           {{"player", WornBy(engine::FindObjectOfType<PlayerController>(), Collection::GetSetupData())},
            {"opponent", WornBy(engine::FindObjectOfType<PlayerControllerCPU>(), OpponentLineUp())}}}};
}

}  // namespace

void WireReportSections() {
  engine::ReportSections::Add("startup", StartupReport);
  engine::ReportSections::Add("serverTime", TimeReport);
  engine::ReportSections::Add("audio", AudioReport);
  engine::ReportSections::Add("collection", CollectionReport);
  engine::ReportSections::Add("match", MatchReport);
  WireVersusReportSections();
  WireLootBoxReportSection();
  WireHomeReportSection();
  WireOpeningReportSection();
  WireLootBoxSlotsReport();
  WireTutorialReportSection();
}

}  // namespace scenes
