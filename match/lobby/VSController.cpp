/*
 * Runs the versus lobby from opening to scene change: it shows booster cards, walks the opponent
 * in, counts down and then requests the city. Normal and tournament matches share the code, and a
 * flag fixed at each opening chooses the scene objects. An opening counter and a "city requested"
 * flag make late callbacks and clicks harmless once the lobby has moved on. The picked booster's
 * skills are put into the shared skill totals while the menu is open, so closing without a match
 * has to undo them. A copy is spent only when the city is ready, just before the scene loads.
 */
#include "match/lobby/VSController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/model/CustomizationItem.h"
#include "match/director/VSGameplayManager.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Image.h"
#include "shell/courts/CourtsController.h"
#include "shell/courts/SingleCourtData.h"
#include "shell/header/FooterController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "shell/profile/InputNameHelper.h"
#include "shell/scenes/SceneController.h"
#include "shell/tournaments/TournamentsController.h"

using QuorvaneGames::Tournaments::TournamentsController;

// Static, so the id does not depend on this object when the match scene replaces the lobby. -1
// means that no booster is taken along; ConsumeBooster writes it and TakeSelectedBooster empties
// it.
int VSController::currentBoosterSelected = -1;

namespace {

constexpr const char* kBodyPath = "AnimationHolder/Body";
constexpr const char* kShadowPath = "PlayersHolder/AnimationHolder/ScaleHolder/OpponentPlayerShadow";
constexpr const char* kQuestionMarkPath = "QuestionMark";
constexpr const char* kMatchingTextPath = "MatchingText";
constexpr const char* kPlayersHolderPath = "PlayersHolder/AnimationHolder";
constexpr const char* kRangeError =
    "[VSMenu] Error while parsing matching time and estimated time from remote config, message: ";

// Exists for its initialiser, which registers the reset at static initialisation; the value itself
// is not read.
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("VSController", [] { VSController::ResetStatics(); });

void SetX(engine::Transform* transform, float x) {
  if (!transform) return;
  engine::Vector3 position = transform->localPosition();
  position.x = x;
  transform->setLocalPosition(position);
}

// One number of seconds: a finite decimal number, not below 0, spaces around it allowed.
bool ParseSeconds(std::string_view text, float& value, std::string& error) {
  const std::optional<double> parsed = engine::Strings::ParseFloat(engine::Strings::Trim(text, " "));
  // The upper limit keeps the later narrowing to float in range; the finite check refuses NaN and
  // infinity. On failure the caller's value is left as it was.
  if (!parsed || !std::isfinite(*parsed) || *parsed < 0.0 || *parsed > std::numeric_limits<float>::max()) {
    error = "\"" + std::string(text) + "\" is not a number of seconds";
    return false;
  }
  value = static_cast<float>(*parsed);
  return true;
}

// The first run of decimal digits in the text, when there is one and it fits an int.
std::optional<int> FirstNumberIn(const std::string& text) {
  const std::string_view digits = engine::Strings::FirstDigitRun(text);
  if (digits.empty()) return std::nullopt;
  // A digit run too long for an int gives no number, and SelectedCityNumber then falls back to
  // city 1.
  return engine::Strings::ParseInt(digits);
}

SoundManagerUniversal* Sounds() { return SoundManagerUniversal::Instance(); }

}  // namespace

void VSController::ResetStatics() { currentBoosterSelected = -1; }

// Reading also clears, so one pick serves one match: a second call gets -1.
int VSController::TakeSelectedBooster() { return std::exchange(currentBoosterSelected, -1); }

int VSController::SelectedCityNumber() {
  int city = 1;
  // A running tournament takes precedence over a selected court. A custom city such as "City3New"
  // gives 3; a court with index 2 also gives city 3, as courts count from 0.
  if (TournamentsController::tournamentMatchStarted) {
    const auto& tournament = TournamentsController::currentlySelectedTournament;
    const std::string customCity = tournament ? tournament->customCity : std::string{};
    if (const std::optional<int> number = FirstNumberIn(customCity)) {
      city = *number;
    } else {
      engine::Debug::LogError("[VSController] The tournament's city \"" + customCity +
                              "\" names no city number; the match is played in city 1");
    }
  } else if (GlobalVariables::currentCourtData) {
    city = GlobalVariables::currentCourtData->index + 1;
  }
  // The inner max keeps the bounds in order while no courts are known, when courtsCount may be 0.
  return std::clamp(city, 1, std::max(1, CourtsController::courtsCount));
}

bool VSController::ParseRange(const std::string& text, float& minValue, float& maxValue, std::string& error) {
  const std::size_t dash = text.find('-');
  const std::string_view whole(text);
  // Without a dash, substr receives npos and returns the whole text, so "7" gives 7 for both ends.
  const std::string_view first = whole.substr(0, dash);
  if (!ParseSeconds(first, minValue, error)) return false;
  if (dash == std::string::npos) {
    maxValue = minValue;
    return true;
  }
  std::string_view second = whole.substr(dash + 1);
  // Anything from a second dash on is ignored: "10-20-30" reads as 10 to 20.
  second = second.substr(0, second.find('-'));
  return ParseSeconds(second, maxValue, error);
}

// A default for calls made before the first opening; OnMenuOpened then chooses the holder for the
// menu in use.
void VSController::Awake() { cpuPlayer = cpuPlayerHolder; }

void VSController::Start() {
  // Values that have already arrived are read at once; otherwise the reading waits for the event,
  // with the subscription held in a member.
  if (QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    ReadRemoteRanges();
    return;
  }
  remoteValuesLoaded_ =
      QuorvaneGamesCloudRemoteConfig::DataLoadedFromServerEvent.Subscribe([this] { ReadRemoteRanges(); });
}

void VSController::ReadRemoteRanges() {
  std::string error;
  const std::string estimated = QuorvaneGamesCloudRemoteConfig::GetValue(kEstimatedTimeRangeKey).StringValue();
  const std::string matching = QuorvaneGamesCloudRemoteConfig::GetValue(kMatchingTimeRangeKey).StringValue();
  // The two texts are parsed in order and the first failure stops the rest, so one error line is
  // logged at most. Ranges that were not parsed keep the values they had.
  if (!ParseRange(estimated, estimatedTimeMinValue, estimatedTimeMaxValue, error) ||
      !ParseRange(matching, matchingTimeMinimalDurationMinValue, matchingTimeMinimalDurationMaxValue, error)) {
    engine::Debug::LogError(kRangeError + error);
  }
}

// ---- Opening.

void VSController::OnMenuOpened() {
  // Copied once per opening, so the cards, the helper and the analytics event all follow the same
  // menu even if the global flag changes later.
  tournamentMenu_ = TournamentsController::tournamentMatchStarted;
  // Booster lists requested by an earlier opening carry its number and are dropped when they
  // arrive.
  ++opening_;
  StopCoroutine(walking_);
  // A countdown left over from an earlier opening would otherwise request a city for this one.
  StopCoroutine(countdown_);
  RemoveCards();
  currentBoosterItem = nullptr;
  currentSelectedButtonIndex = -1;
  cityRequested_ = false;
  // On opening, the totals are taken to contain the equipped booster. This member tracks which
  // booster's skills are in them, so that closing can put things right.
  boosterInTotals_ = CustomizationItemsCollection::GetEquipedItem(CategoryName::Boosters);

  const char* menuName = tournamentMenu_ ? kTournamentMenu : kMenu;
  Menu* menu = MenuManager::Instance() ? MenuManager::Instance()->GetMenu(menuName) : nullptr;
  menuBody = menu ? menu->transform()->Find(kBodyPath) : nullptr;
  if (!menuBody) engine::Debug::LogError(std::string("[VSController] The menu ") + menuName + " has no " + kBodyPath);
  if (const auto& nameText = tournamentMenu_ ? playerNameTextTournaments : playerNameText)
    nameText->setText(InputNameHelper::playerName);
  cpuPlayer = tournamentMenu_ ? cpuPlayerHolderTournaments : cpuPlayerHolder;

  // Every part is looked up under the body of the current menu. A missing body or part gives null,
  // and each use below allows for it.
  auto part = [this](const char* path) -> engine::Transform* { return menuBody ? menuBody->Find(path) : nullptr; };
  engine::Transform* shadow = part(kShadowPath);
  engine::Transform* mark = part(kQuestionMarkPath);
  engine::Transform* text = part(kMatchingTextPath);
  engine::Transform* players = part(kPlayersHolderPath);
  cpuPlayerShadow = shadow ? shadow->gameObject() : nullptr;
  questionMark = mark ? mark->gameObject() : nullptr;
  matchingText = text ? text->gameObject()->GetComponent<engine::ui::TextGraphic>() : nullptr;
  playersHolderAnim = players ? players->gameObject()->GetComponent<engine::anim::Animator>() : nullptr;
  // Each opening starts with the opponent unknown and waiting outside.
  if (questionMark) questionMark->SetActive(true);
  if (cpuPlayerShadow) cpuPlayerShadow->SetActive(false);
  SetX(cpuPlayer.get(), kWalkStartX);

  engine::Ref<VSController> self = this;
  const int opening = opening_;
  auto built = [self, opening](const std::vector<ItemWithThumbnail>& boosters) {
    // The list may arrive late, so three things are checked: the controller still exists, the menu
    // was not opened again, and no city is requested.
    if (self && self->opening_ == opening && !self->cityRequested_) self->BuildBoosterCards(boosters);
  };
  auto failed = [] { engine::Debug::LogError("[VSController] Failed to get boosters!"); };
  if (SetUpDataResolver* resolver = SetUpDataResolver::Instance())
    resolver->GetItemsWithThumbnail(std::move(built), std::move(failed), CategoryName::Boosters, false);
  else
    failed();

  if (const auto& court = GlobalVariables::currentCourtData) {
    if (playerEntryFeeText) playerEntryFeeText->setText(court->entryFeeString);
    if (cpuEntryFeeText) cpuEntryFeeText->setText(court->entryFeeString);
    if (totalRewardText) totalRewardText->setText(court->prizeString);
  }
  // The wait in WalkingCorrection is measured from here, so time spent loading the opponent's
  // model counts towards it.
  activeMatchingTimeStart = engine::Time::realtimeSinceStartup();
  if (courtsAssetDownloaderSO) courtsAssetDownloaderSO->UnloadAssetPackage();
}

// ---- Booster cards.

engine::Transform* VSController::ActiveBoostersHolder() const {
  return (tournamentMenu_ ? boosterHolderTournaments : boostersHolder).get();
}

VSMenuSkillDifferenceHelper* VSController::ActiveSkillDifferenceHelper() const {
  return (tournamentMenu_ ? skillDifferenceHelperTournaments : skillDifferenceHelper).get();
}

void VSController::SetInitialBooster() const {
  if (VSMenuSkillDifferenceHelper* helper = ActiveSkillDifferenceHelper()) helper->SetInitialBooster();
}

void VSController::RemoveCards() {
  // A card may already be gone, for example destroyed with its parent, so each reference is
  // tested.
  for (const engine::Ref<CardItemTemplateSetup>& card : cards_)
    if (card) engine::Destroy(card->gameObject());
  cards_.clear();
}

void VSController::BuildBoosterCards(const std::vector<ItemWithThumbnail>& boosters) {
  engine::Transform* holder = ActiveBoostersHolder();
  const int slots = holder ? holder->childCount() : 0;
  // One entry per slot, null until a card is built there; an entry's index is also its slot
  // number.
  cards_.assign(static_cast<std::size_t>(slots), nullptr);
  // With fewer boosters than slots no cards are built and the pick stays empty.
  if (static_cast<int>(boosters.size()) < slots) return;

  const std::string lineUpID = CustomizationItemsCollection::GetEquipedItemID(CategoryName::Boosters);
  const auto lineUp = std::ranges::find_if(
      boosters, [&lineUpID](const ItemWithThumbnail& entry) { return entry.ItemData()->ItemID() == lineUpID; });
  // Set before any card is placed because the totals already contain this booster: EquipBooster
  // first takes its skills out and then adds them again, so they count once.
  currentBoosterItem = lineUp != boosters.end() ? lineUp->ItemData() : nullptr;

  int left = slots;
  int next = 0;
  auto place = [&](const ItemWithThumbnail& entry) {
    BuildCard(entry, next);
    if (CustomizationItemsCollection::IsItemEquipped(entry.ItemData()->ItemID())) {
      EquipBooster(entry.ItemData(), next, true);
      SetInitialBooster();
    }
    // The slot is used up even if BuildCard fails; its entry then stays null.
    ++next;
    --left;
  };
  // The equipped booster takes the first slot if it has copies. Dereferencing lineUp is valid
  // here, since currentBoosterItem is set only when the search found it.
  if (currentBoosterItem && currentBoosterItem->AmountOfCopies() > 0) place(*lineUp);
  for (std::size_t i = 0; left > 0; ++i) {
    // With the list used up, the remaining slots are counted down and stay empty.
    if (i >= boosters.size()) {
      --left;
      continue;
    }
    const CustomizationItem& item = *boosters[i].ItemData();
    // Skipped whether or not it was placed above, so the equipped booster never gets a second
    // card.
    if (item.ItemID() == lineUpID) continue;
    if ((item.Visible() && item.AmountOfCopies() > 0) || item.Starter()) place(boosters[i]);
  }
  // EquipBooster sets the index, so a value of 0 or more means a placed card was the equipped one.
  if (currentSelectedButtonIndex >= 0) return;

  // Nothing picked yet: the first booster with copies (else the first one), marked on its own card.
  const auto withCopies = std::ranges::find_if(
      boosters, [](const ItemWithThumbnail& entry) { return entry.ItemData()->AmountOfCopies() > 0; });
  const std::shared_ptr<CustomizationItem> fallback =
      (withCopies != boosters.end() ? *withCopies : boosters.front()).ItemData();
  // Compared by pointer: the card must hold the very item object from this list.
  const auto card = std::ranges::find_if(cards_, [&fallback](const engine::Ref<CardItemTemplateSetup>& built) {
    return built && built->item == fallback;
  });
  if (card != cards_.end()) {
    EquipBooster(fallback, static_cast<int>(card - cards_.begin()), true);
  } else {
    // No card shows it: nothing is picked, and the line-up's booster (it has no copies) gives up its skills.
    EquipBooster(fallback, -1, false);
    // EquipBooster returns early without a new booster and leaves this pointer set. If it stayed,
    // the next pick would take the same skills out of the totals a second time.
    currentBoosterItem = nullptr;
  }
  SetInitialBooster();
}

bool VSController::BuildCard(const ItemWithThumbnail& booster, int slot) {
  const std::shared_ptr<CustomizationItem>& item = booster.ItemData();
  const engine::Template* cardTemplate = nullptr;
  // The rarity chooses the template. When none fits, or it yields no card component, the slot
  // stays empty and false is returned.
  switch (item->GetItemRarity()) {
    case ItemRarity::Common: cardTemplate = &commonCardTemplate; break;
    case ItemRarity::Rare: cardTemplate = &rareCardTemplate; break;
    case ItemRarity::Epic: cardTemplate = &epicCardTemplate; break;
    default: break;
  }
  if (!cardTemplate) {
    engine::Debug::LogError("Item rarity not suported: " + std::string(ToString(item->GetItemRarity())));
    return false;
  }
  engine::Transform* holder = ActiveBoostersHolder();
  engine::GameObject* object = *cardTemplate ? engine::Instantiate(*cardTemplate, holder->GetChild(slot)) : nullptr;
  CardItemTemplateSetup* card = object ? object->GetComponent<CardItemTemplateSetup>() : nullptr;
  if (!card) {
    engine::Debug::LogError("[VSController] The card template for " + std::string(ToString(item->GetItemRarity())) +
                            " builds no card");
    return false;
  }
  cards_[static_cast<std::size_t>(slot)] = card;
  card->SetupCard(item->ItemName(), booster.Thumbnail(), item);
  card->SetupSkills(item->ItemSkills());
  if (card->bottomPart) card->bottomPart->SetActive(false);
  if (card->starterText) card->starterText->gameObject()->SetActive(item->Starter());
  if (card->boosterAmountText) card->boosterAmountText->gameObject()->SetActive(!item->Starter());
  if (!item->Starter()) card->SetupAmount(std::to_string(item->AmountOfCopies()));
  // Every card starts unmarked; EquipBooster marks the picked one afterwards.
  card->SetupEquipped(false);
  engine::Ref<VSController> self = this;
  card->AddListenerToButton([self, item, slot] {
    // Once the city is requested the pick is frozen, so the booster that gets consumed is the one
    // shown. The item and slot are captured by value because the list they came from is gone by
    // the time of a click.
    if (!self || self->cityRequested_) return;
    self->EquipBooster(item, slot, true);
    // Refreshed after EquipBooster, so that the difference is taken from the updated totals.
    if (VSMenuSkillDifferenceHelper* helper = self->ActiveSkillDifferenceHelper()) helper->RefreshSkillsDifference();
  });
  return true;
}

// Swaps the booster in the skill totals: the old one's skills go out before the new one's go in,
// so picking the same card twice changes nothing. An index without a card, such as -1, only skips
// the marking.
void VSController::EquipBooster(std::shared_ptr<CustomizationItem> item, int index, bool hasBooster) {
  if (SoundManagerUniversal* sounds = Sounds()) sounds->PlayButtonClick();
  SkillsController* skills = SkillsController::Instance();
  auto cardAt = [this](int slot) -> CardItemTemplateSetup* {
    return slot >= 0 && slot < static_cast<int>(cards_.size()) ? cards_[static_cast<std::size_t>(slot)].get() : nullptr;
  };
  if (currentBoosterItem) {
    if (CardItemTemplateSetup* card = cardAt(currentSelectedButtonIndex)) card->SetupEquipped(false);
    if (skills) skills->RemoveSkills(currentBoosterItem->ItemSkills());
    boosterInTotals_ = nullptr;
  }
  // Called without a booster, this only removes the old one's skills and leaves the current item
  // and index to the caller.
  if (!hasBooster || !item) return;
  if (skills) skills->AddSkills(item->ItemSkills());
  boosterInTotals_ = item;
  if (CardItemTemplateSetup* card = cardAt(index)) card->SetupEquipped(true);
  currentBoosterItem = item;
  currentSelectedButtonIndex = index;
  GlobalVariables::selectedBooster = item->ItemID();
}

void VSController::OnMenuClosedWithoutMatch() {
  // When a match is on its way, the picked booster must stay in the totals.
  if (cityRequested_) return;
  // Makes a booster list that is still loading count as outdated, so it cannot build cards in the
  // closed menu.
  ++opening_;
  StopCoroutine(walking_);
  StopCoroutine(countdown_);
  const std::shared_ptr<CustomizationItem> lineUp =
      CustomizationItemsCollection::GetEquipedItem(CategoryName::Boosters);
  // Puts the equipped booster back: with A equipped and B picked, B's skills are removed and A's
  // added. If both are the same item, or both null, the totals are already right.
  if (boosterInTotals_ != lineUp) {
    if (SkillsController* skills = SkillsController::Instance()) {
      if (boosterInTotals_) skills->RemoveSkills(boosterInTotals_->ItemSkills());
      if (lineUp) skills->AddSkills(lineUp->ItemSkills());
    }
    boosterInTotals_ = lineUp;
  }
  for (const engine::Ref<CardItemTemplateSetup>& card : cards_)
    if (card) card->SetupEquipped(false);
  currentBoosterItem = nullptr;
  currentSelectedButtonIndex = -1;
  GlobalVariables::selectedBooster.clear();
}

// ---- Matchmaking.

void VSController::HandleCPUPlayer() {
  // Repeated calls are ignored while a walk or countdown runs or a city is requested, so there is
  // one countdown at a time.
  if (walking_.IsRunning() || countdown_.IsRunning() || cityRequested_) return;
  engine::Transform* holder = cpuPlayer.get();
  engine::Transform* model = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  // The animator is expected on the first child of the model, which is itself the holder's first
  // child, so the model must be in place before this call. Without it the opponent still slides
  // in, unanimated.
  engine::Transform* rig = model && model->childCount() > 0 ? model->GetChild(0) : nullptr;
  cpuPlayerAnimator = rig ? rig->gameObject()->GetComponent<engine::anim::Animator>() : nullptr;
  // "WalkStart" first, so that a walk that starts at once is not played over.
  if (cpuPlayerAnimator) cpuPlayerAnimator->Play("WalkStart");
  walking_ = StartCoroutine(WalkingCorrection());
}

engine::Routine VSController::WalkingCorrection() {
  activeMatchingTimeEnd = engine::Time::realtimeSinceStartup();
  const float minimal = engine::Random::Range(matchingTimeMinimalDurationMinValue, matchingTimeMinimalDurationMaxValue);
  // Only the rest of the minimal time is waited: if 3 s are drawn and the model took 2 s, 1 s
  // remains; if it took 4 s, the walk starts at once.
  const double wait = minimal - (activeMatchingTimeEnd - activeMatchingTimeStart);
  engine::Debug::Log("[VSController] Matching started at {:.2f}s, model ready at {:.2f}s, minimal matching time "
                     "{:.2f}s, waiting {:.2f}s",
                     activeMatchingTimeStart, activeMatchingTimeEnd, minimal, std::max(0.0, wait));
  if (wait > 0) co_await engine::WaitForSeconds{wait};
  if (questionMark) questionMark->SetActive(false);
  if (cpuPlayerAnimator) cpuPlayerAnimator->Play("Walk");
  // Runs beside the walk instead of after it, so the estimate is already counting while the
  // opponent moves.
  countdown_ = StartCoroutine(EstimatedTimeCountdown());
  // t is the share of the walk done. Adding the frame time divided by the duration keeps the speed
  // the same at any frame rate.
  for (float t = 0.f; t < 1.f; t += engine::Time::deltaTime() / kWalkDuration) {
    SetX(cpuPlayer.get(), kWalkStartX + (kWalkEndX - kWalkStartX) * t);
    co_await engine::NextFrame{};
  }
  if (cpuPlayerShadow) cpuPlayerShadow->SetActive(true);
  if (playersHolderAnim) playersHolderAnim->Play("Reduce");
}

engine::Routine VSController::EstimatedTimeCountdown() {
  if (SoundManagerUniversal* sounds = Sounds()) sounds->StopSound(SoundsUniversal::Countdown);
  long seconds = std::lround(engine::Random::Range(estimatedTimeMinValue, estimatedTimeMaxValue));
  const std::string label = GlobalLocalisationManager::GetTranslation("Estimated time:", "Estimated time:");
  // Zero is shown too: a draw of 3 shows 3, 2, 1 and 0 for a second each, so the city is requested
  // about 4.1 s after the start. The waits use real time, so a changed time scale does not stretch
  // them.
  while (seconds >= 0) {
    if (matchingText) matchingText->setText(label + " " + std::to_string(seconds) + "s");
    --seconds;
    co_await engine::WaitForSecondsRealtime{1.0};
  }
  co_await engine::WaitForSecondsRealtime{0.1};
  StartCity();
}

// ---- Leaving.

void VSController::StartCity() {
  if (cityRequested_) {
    engine::Debug::LogWarning("[VSController] The city was asked for already");
    return;
  }
  // Set before the download starts. From here on card clicks, a new opponent walk and the undo on
  // closing are all blocked.
  cityRequested_ = true;
  const int city = SelectedCityNumber();
  if (!courtsAssetDownloaderSO) {
    engine::Debug::LogError("[VSController] No city downloader; city " + std::to_string(city) + " is not loaded");
    return;
  }
  // The booster is used up once the city is there, so a city that never comes costs no booster.
  engine::Ref<VSController> self = this;
  courtsAssetDownloaderSO->LoadCityScene(
      city, this,
      [self](const std::string& sceneName) {
        if (!self) return;
        // Must come before LoadScene, so that the booster id is stored and the inventory saved
        // before the scene changes.
        self->ConsumeBooster();
        self->LoadScene(sceneName);
      },
      [self] {
        if (self) self->CityDownloadFailed();
      });
}

void VSController::CityDownloadFailed() {
  // A failure reported after the request was dropped, for instance because the menu was opened
  // again, changes nothing.
  if (!cityRequested_) return;
  // After a network error the request stays open and the lobby remains locked; other failures
  // release it below.
  if (courtsAssetDownloaderSO && courtsAssetDownloaderSO->cityDownloadFailedNetworkError()) {
    engine::Debug::Log("[VSController] The city waits for the network to come back");
    return;
  }
  engine::Debug::Log("[VSController] The city could not be downloaded; the lobby waits for Cancel");
  // Lets cards be picked again, and lets closing the menu restore the skill totals.
  cityRequested_ = false;
  if (matchingText)
    matchingText->setText(GlobalLocalisationManager::GetTranslation(kCityDownloadFailedText, kCityDownloadFailedText));
}

void VSController::ConsumeBooster() {
  if (!currentBoosterItem) return;
  // A booster that has run out is not taken into the match, although it is still the current one.
  if (currentBoosterItem->AmountOfCopies() <= 0) {
    currentBoosterSelected = -1;
    return;
  }
  // The id is stored before a copy is removed. A starter booster is taken along as well, but
  // returns on the next line without losing a copy.
  currentBoosterSelected = currentBoosterItem->ID();
  if (currentBoosterItem->Starter()) return;
  if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance())
    collection->AddItemToCollection(currentBoosterItem->ItemID(), -1);
  CustomizationItemsCollection::SaveInvertory();
}

void VSController::LoadScene(const std::string& sceneName) {
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) {
    AnalyticsParameters parameters = VSGameplayManager::MatchAnalyticsParameters(false);
    // The event name follows the menu this opening used. It is logged before the transition is
    // started.
    analytics->LogEvent(tournamentMenu_ ? "qv_t_match_start" : "qv_match_start", parameters, true, true);
    analytics->CheckSeasonStart();
  }
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadSceneWithTransitionAndLoadingScene(sceneName);
  if (SoundManagerUniversal* sounds = Sounds()) {
    sounds->FadeOutMusic();
    sounds->PlaySound(SoundsUniversal::TransitionBallBounce);
  }
}

// Only closes the menu through the back system and restores the footer; undoing the booster pick
// is the job of OnMenuClosedWithoutMatch.
void VSController::ButtonClicked_Cancel() {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
  if (FooterController* footer = FooterController::Instance()) footer->ShowBaseButtons();
}

// ---- The earlier city picker.

void VSController::SelectCity(int number) {
  auto recolour = [this](int city, const engine::Color& colour) {
    // Numbers without a button are ignored.
    if (city < 1 || city > kCityButtons) return;
    const auto& button = cityButtons[static_cast<std::size_t>(city - 1)];
    auto* image = button ? button->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (image) image->setColor(colour);
  };
  // The old button is reset before the new one is coloured, so picking the same city again leaves
  // it green.
  recolour(selectedCityNumber, engine::Color::white());
  recolour(number, engine::Color::green());
  selectedCityNumber = number;
  // City 3 becomes "City3New". StartCity does not read this pick; it takes its number from
  // SelectedCityNumber.
  selectedCityName = "City" + std::to_string(number) + "New";
}

// The number in each handler is also the button's place in cityButtons, counted from 1, so the two
// must be kept in the same order.
void VSController::ButtonClicked_PlayNewYork() { SelectCity(1); }
void VSController::ButtonClicked_PlayToronto() { SelectCity(2); }
void VSController::ButtonClicked_PlayParis() { SelectCity(3); }
void VSController::ButtonClicked_PlaySyndey() { SelectCity(4); }
void VSController::ButtonClicked_PlayLondon() { SelectCity(5); }
void VSController::ButtonClicked_PlayTokyo() { SelectCity(6); }
void VSController::ButtonClicked_PlayBerlin() { SelectCity(7); }
void VSController::ButtonClicked_PlayLA() { SelectCity(8); }
