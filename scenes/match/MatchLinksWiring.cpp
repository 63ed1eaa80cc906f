/*
 * Fills the function slots of MatchLinks, through which the match reaches items, courts, menus,
 * loot boxes, the season pass, ads and the tutorial without naming their classes. WireMatchLinks
 * only stores functions; each one looks up its service, asset or static value when the match calls
 * it, so the services may appear, change or go away after the wiring. Where a service can be
 * absent, the link does nothing or gives a fallback such as an empty optional, 0, false or the
 * link's own Unset result.
 */
#include "scenes/match/MatchLinksWiring.h"

#include <memory>

#include "foundation/core/GlobalVariables.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemBase.h"
#include "items/thumbs/ThumbsManager.h"
#include "lootboxes/LootBoxOrderSO.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/LootBoxThumbsManagerSO.h"
#include "match/MatchLinks.h"
#include "match/lobby/VSController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/scenes/SceneManager.h"
#include "shell/courts/SingleCourtData.h"
#include "shell/courts/TrophiesProgress.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "shell/profile/InputNameHelper.h"
#include "shell/scenes/SceneController.h"
#include "shell/tournaments/TournamentData.h"
#include "shell/tournaments/TournamentsController.h"
#include "shell/widgets/ToastMessageHandler.h"
#include "store/ads/AdsManager.h"
#include "store/seasonpass/BattlePassController.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

using QuorvaneGames::Tournaments::TournamentsController;
using Zorvatti::Ads::AdsManager;
using Zorvatti::Ads::RewardVideoPlacement;

// The names under which the loot box links ask for their assets at each call; where no asset comes
// back, each link takes its own fallback.
constexpr const char* kLootBoxOrderAsset = "LootBoxOrderSO";
constexpr const char* kLootBoxThumbsAsset = "LootBoxThumbsManagerSO";

// The per-court trophies the result screen moves (one record for the process, loaded before each use).
TrophiesProgress& Trophies() {
  static TrophiesProgress progress;
  return progress;
}

// Copies field by field, so a field added to MatchCourt keeps its default until it gets a line
// here.
MatchCourt ToMatchCourt(const SingleCourtData& court) {
  MatchCourt match;
  match.courtName = court.courtName;
  match.ID = court.ID;
  match.index = court.index;
  match.entryFee = court.entryFee;
  match.entryFeeString = court.entryFeeString;
  match.prize = court.prize;
  match.prizeString = court.prizeString;
  match.trophiesWin = court.trophiesWin;
  match.trophiesLose = court.trophiesLose;
  match.trophiesMax = court.trophiesMax;
  return match;
}

// The started flag is checked first, so a tournament that is merely selected does not count as
// running. The pointer is borrowed, and the links below fetch it again on each call instead of
// keeping it.
QuorvaneGames::Tournaments::TournamentData* RunningTournament() {
  if (!TournamentsController::tournamentMatchStarted) return nullptr;
  return TournamentsController::currentlySelectedTournament.get();
}

// The number of the line-up's first item of the category; nothing without a line-up or such an item.
std::optional<int> ItemNumber(const Invertory* lineUp, CategoryName category) {
  // An absent item gives an empty optional rather than a special number, so a caller need not
  // reserve 0 or -1 for "none".
  const ItemBase* item = lineUp ? lineUp->ItemOfCategory(category) : nullptr;
  if (!item) return std::nullopt;
  return item->ItemData()->ID();
}

// Goes by the item's type, not by its category as ItemNumber does, and takes the first match. The
// result shares ownership with the line-up's entry, so the ball stays alive for the caller even if
// the line-up drops it.
std::shared_ptr<const ItemBall> BallOf(const Invertory* lineUp) {
  if (!lineUp) return nullptr;
  for (const auto& item : lineUp->EquippedItems())
    if (auto ball = std::dynamic_pointer_cast<const ItemBall>(item)) return ball;
  return nullptr;
}

// A borrowed pointer into the collection, null without a collection or a cached line-up. Use it
// within the call and do not store it, as the cached line-up may be replaced.
const Invertory* OpponentLineUp() {
  CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
  return collection ? collection->cpuData.get() : nullptr;
}

// The player's items come from the current line-up, the opponent's from the cached opponent line-up.
void WireItems() {
  // The match screen's character icons are thumbnails of the thumbnail service.
  MatchLinks::items.thumbnail = [](const std::string& key, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    // Without a thumbnail service the callback is dropped and not called with null, so a caller
    // must not wait for it.
    if (ThumbsManager* thumbs = ThumbsManager::Instance()) thumbs->GetSpriteByKey(key, std::move(done), {});
  };
  // The line-up is read inside the function, so a ball changed after the wiring is the one the
  // match gets.
  MatchLinks::items.playerBallItem = [] { return BallOf(CustomizationItemsCollection::GetSetupData()); };
  MatchLinks::items.opponentBallItem = [] { return BallOf(OpponentLineUp()); };
  MatchLinks::items.opponentBoosterNumber = [] { return ItemNumber(OpponentLineUp(), CategoryName::Boosters); };
  MatchLinks::items.playerCharacterNumber = [] {
    return ItemNumber(CustomizationItemsCollection::GetSetupData(), CategoryName::Characters);
  };
  MatchLinks::items.opponentCharacterNumber = [] { return ItemNumber(OpponentLineUp(), CategoryName::Characters); };
  MatchLinks::items.itemCombination = [] { return CustomizationItemsCollection::GetItemCombination(); };
  // The dressing of a spawned character's rig, the rack balls' look and the animation sets go to the rig
  // component on the character's root; the plain match character has none and stays as it is.
  MatchLinks::items.applyBallItem = [](const ItemBall& ball, engine::MeshRenderer& renderer) { ball.ApplyItem(renderer); };
  MatchLinks::items.dressCharacter = [](engine::Transform& character, bool opponent) {
    auto* rig = character.gameObject()->GetComponent<CharacterSetUp>();
    if (!rig) return;
    // The opponent's line-up may be null at this point and is passed on as it is.
    rig->Initialize(opponent ? OpponentLineUp() : CustomizationItemsCollection::GetSetupData(), false);
  };
  MatchLinks::items.switchCharacterAnimation = [](engine::Transform& character, MatchLinks::CharacterAnimation set) {
    auto* rig = character.gameObject()->GetComponent<CharacterSetUp>();
    if (!rig) return;
    // Every set other than Gameplay takes the cinematic branch, so a new enumerator would land
    // there until it gets a case of its own.
    if (set == MatchLinks::CharacterAnimation::Gameplay) rig->SwitchToGameplayAnimator();
    else rig->SwitchToCinematicAnimator();
  };
}

void WireCourts() {
  MatchLinks::courts.currentCourt = []() -> std::optional<MatchCourt> {
    if (!GlobalVariables::currentCourtData) return std::nullopt;
    return ToMatchCourt(*GlobalVariables::currentCourtData);
  };
  MatchLinks::courts.tournamentMatch = []() -> std::optional<TournamentBots> {
    auto* tournament = RunningTournament();
    if (!tournament) return std::nullopt;
    const auto& record = tournament->TournamentSaveData();
    // The values go in by position, so this list must follow the member order of TournamentBots.
    return TournamentBots{tournament->botDifficulties, record.totalWins, record.totalLoses, tournament->tournamentID};
  };
  MatchLinks::courts.tournamentWonMatch = [] {
    if (auto* tournament = RunningTournament()) tournament->WonMatch();
  };
  MatchLinks::courts.tournamentLostMatch = [] {
    if (auto* tournament = RunningTournament()) tournament->LostMatch();
  };
  // Corrects the saved record directly: a totalLoses of 2 becomes 1 and is saved at once. There is
  // no lower bound here, so it belongs after a loss that was already counted.
  MatchLinks::courts.tournamentTakeBackLoss = [] {
    if (auto* tournament = RunningTournament()) {
      tournament->TournamentSaveData().totalLoses -= 1;
      tournament->SaveData();
    }
  };
  MatchLinks::courts.takeSelectedBooster = [] { return VSController::TakeSelectedBooster(); };
  // The four trophies links work on the same static record: load it first, then change it, then
  // save. Neither change link here calls the save, so the caller has to.
  MatchLinks::courts.loadTrophiesByCourt = [] { Trophies().LoadTrophiesByCourt(); };
  MatchLinks::courts.increaseCourtTrophies = [](int index, int amount, int maximum) {
    return Trophies().IncreaseTrophyAmountWithoutTotalSum(index, amount, maximum);
  };
  MatchLinks::courts.decreaseCourtTrophies = [](int index, int amount) {
    return Trophies().DecreaseTrophyAmount(index, amount);
  };
  MatchLinks::courts.saveTrophiesByCourt = [] { Trophies().SaveTrophiesByCourt(); };
}

void WireShell() {
  // The menu links ask for the manager on every call and do nothing without one, which lets a
  // court scene run without the shell's menus.
  MatchLinks::shell.openMenuImmediately = [](const std::string& menu) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenuImmediately(menu);
  };
  MatchLinks::shell.openPopUpMenu = [](const std::string& popUp) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(popUp);
  };
  // With no manager or no menu of that name the action is dropped and will not run. Each call adds
  // one more listener and nothing here removes it, so registering the same action twice makes it
  // run twice on a close.
  MatchLinks::shell.onMenuClosed = [](const std::string& name, std::function<void()> action) {
    MenuManager* menus = MenuManager::Instance();
    if (Menu* menu = menus ? menus->GetMenu(name) : nullptr) menu->additionalLogicOnClose.AddListener(std::move(action));
  };
  MatchLinks::shell.backStepClosingFirst = [] {
    BackButtonLogic* stack = BackButtonLogic::Instance();
    if (!stack) return;
    // The flag must be up before the back step and down right after it; left on, it would also
    // apply to later back steps made elsewhere.
    stack->disableFirstElementInStack = true;
    stack->RemoveByBackSystem();
    stack->disableFirstElementInStack = false;
  };
  // The match flow's way between scenes: behind the transition screen, through the loading scene. A court
  // loaded on its own (no switcher came with an intro scene) goes straight.
  MatchLinks::shell.loadSceneWithTransition = [](const std::string& scene) {
    // With a switcher the name is handed over unchecked; only the direct way asks HasScene first,
    // and for an unknown scene it leaves the current one running.
    if (SceneController* switcher = SceneController::Instance()) {
      switcher->LoadSceneWithTransitionAndLoadingScene(scene);
    } else if (engine::SceneManager::HasScene(scene)) {
      engine::Debug::LogWarning("No scene switcher; \"" + scene + "\" loads without the transition screen");
      engine::SceneManager::LoadScene(scene);
    } else {
      engine::Debug::LogWarning("The scene \"" + scene + "\" is not part of this build; the match scene stays");
    }
  };
  // A result of 0 can mean no trophies or no header, and the caller cannot tell the two apart.
  MatchLinks::shell.currentTrophies = [] {
    HeaderController* header = HeaderController::Instance();
    return header ? header->CurrentTrophies() : 0;
  };
  MatchLinks::shell.addCoins = [](int amount, const std::string& mechanism) {
    if (HeaderController* header = HeaderController::Instance()) header->AddCoins(amount, mechanism, 0.f, false, nullptr, true);
  };
  MatchLinks::shell.addDiamonds = [](int amount, const std::string& mechanism) {
    // The fixed arguments are not in AddCoins' order: a bool comes before the float here. Bool and
    // float convert into each other silently, so arguments copied from one call to the other could
    // still compile.
    if (HeaderController* header = HeaderController::Instance()) header->AddDiamonds(amount, mechanism, false, 0.f, false, nullptr);
  };
  MatchLinks::shell.setTrophies = [](int amount, const std::string& mechanism, const std::string& product) {
    if (HeaderController* header = HeaderController::Instance()) header->SetTrophies(amount, mechanism, product);
  };
  MatchLinks::shell.showToast = [](const engine::Vector3& position) {
    if (ToastMessageHandler* toast = ToastMessageHandler::Instance()) toast->ShowMessage(position);
  };
  // Read from a static member, so it needs no instance, unlike the links above.
  MatchLinks::shell.playerName = [] { return InputNameHelper::playerName; };
}

void WireLootBoxes() {
  // An empty string means there is no order asset. This link does not save the index itself; that
  // is the separate saveLootBoxIndex link, which the caller has to use as well.
  MatchLinks::lootBoxes.nextLootBox = []() -> std::string {
    auto* order = engine::Assets::Get<LootBoxOrderSO>(kLootBoxOrderAsset);
    return order ? order->GetNextLootBox() : std::string();
  };
  MatchLinks::lootBoxes.saveLootBoxIndex = [] {
    if (auto* order = engine::Assets::Get<LootBoxOrderSO>(kLootBoxOrderAsset)) order->SaveIndex();
  };
  MatchLinks::lootBoxes.overrideLootBoxOrder = [] {
    if (auto* order = engine::Assets::Get<LootBoxOrderSO>(kLootBoxOrderAsset)) order->CheckAndOverrideNewDataIfNeeded();
  };
  MatchLinks::lootBoxes.occupiedLootBoxSlots = [] { return LootBoxSlotsHandler::occupiedSlots; };
  // A plain assignment to a single static slot: a second box set before the first is taken up
  // replaces it.
  MatchLinks::lootBoxes.setLootBoxToAdd = [](const std::string& box) { LootBoxSlotsHandler::lootBoxToAdd = box; };
  MatchLinks::lootBoxes.lootBoxThumb = [](const std::string& box) -> std::shared_ptr<engine::Sprite> {
    auto* thumbs = engine::Assets::Get<LootBoxThumbsManagerSO>(kLootBoxThumbsAsset);
    return thumbs ? thumbs->GetThumbForID(box) : nullptr;
  };
  MatchLinks::lootBoxes.lootBoxName = [](const std::string& box) {
    auto* thumbs = engine::Assets::Get<LootBoxThumbsManagerSO>(kLootBoxThumbsAsset);
    // Without the asset the answer comes from the link's Unset. Calling lootBoxName(box) here
    // instead would run this same function again without end; the two ads links with an Unset
    // fallback follow the same rule.
    return thumbs ? thumbs->GetNameForID(box) : MatchLinks::lootBoxes.lootBoxName.Unset(box);
  };
}

void WireSeasonPass() {
  MatchLinks::seasonPass.seasonRunning = [] { return BattlePassController::validTime; };
}

void WireAds() {
  MatchLinks::ads.showContinueReward = [](int courtId, bool isWin) {
    AdsManager* ads = AdsManager::Instance();
    // Without an ads manager the answer is false, so no continue reward is offered.
    return ads && ads->ShowContinueReward(courtId, isWin);
  };
  MatchLinks::ads.missoutDelay = [](bool isWin) {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->MissoutDelay(isWin) : MatchLinks::ads.missoutDelay.Unset(isWin);
  };
  MatchLinks::ads.rewardMultiplier = [](int courtId) {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->RewardMultiplier(courtId) : MatchLinks::ads.rewardMultiplier.Unset(courtId);
  };
  // The outcome of the match picks the placement: extra coins after a win, coins back after a
  // loss. Without an ads manager finished is not called at all, so the caller's flow must not
  // depend on it alone.
  MatchLinks::ads.showRewardVideo = [](bool isWin, std::function<void(bool)> finished) {
    if (AdsManager* ads = AdsManager::Instance()) {
      ads->ShowRewardVideo(isWin ? RewardVideoPlacement::AdditionalCoinsOnWin : RewardVideoPlacement::GetBackCoinsOnLose,
                           std::move(finished));
    }
  };
  MatchLinks::ads.showEndOfMatchInterstitial = [] {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowEndOfMatchInterstitial(nullptr);
  };
}

void WireTutorial() {
  // The checkpoint crosses over as a plain int, so the enumerators' numeric values are part of
  // what the match side relies on; reordering them would change its meaning there.
  MatchLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
  MatchLinks::tutorial.tutorialFinished = [] { return TutorialController::IsFinished(); };
}

}  // namespace

// The groups set different links and none calls a link while wiring, so their order does not
// matter. Running it again just assigns equivalent functions once more.
void WireMatchLinks() {
  WireItems();
  WireCourts();
  WireShell();
  WireLootBoxes();
  WireSeasonPass();
  WireAds();
  WireTutorial();
}

}  // namespace scenes
