/*
 * Builds the courts list, decides which courts are open, and takes the player from a tap on a card
 * into a match. Initialize gets the court list from the cloud or the resources, and
 * ContinueInitialization then loads trophies and states, makes the cards, walks the unlock rules
 * and places the scroll content, in that order. CheckLockedLeagues is the one place where the
 * court states change after loading; it reads the trophies per court and writes the states, the
 * card looks, the header and the position to show. States are kept in memory and stored when the
 * controller is disabled.
 */
#include "shell/courts/CourtsController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/cloud/CourtsCollectionDocument.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/engine/Math.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "shell/courts/CourtAnimEvents.h"
#include "shell/courts/IOpponentSetup.h"
#include "shell/widgets/ScrollSnapHelper.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/MenuManager.h"

// Replaced by the remote value when there is one, then clamped to the list. The asset downloader
// also sizes its stored versions by it.
int CourtsController::courtsCount = 6;
int CourtsController::highestUnlockedCourtID = 1;
std::function<bool()> CourtsController::showMoneySpecialOffer;
std::function<bool()> CourtsController::tutorialPlay;
std::function<void()> CourtsController::tutorialStepDone;
std::function<void(int position)> CourtsController::activateSpecialOffer;

// Must repeat the starting values above, so that a reset process begins like a fresh one.
void CourtsController::ResetStatics() {
  courtsCount = 6;
  highestUnlockedCourtID = 1;
  showMoneySpecialOffer = {};
  tutorialPlay = {};
  tutorialStepDone = {};
  activateSpecialOffer = {};
}

namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::RegisterReset("CourtsController", [] { CourtsController::ResetStatics(); });

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

void PlaySound(SoundsUniversal sound) {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(sound);
}

// Clamps instead of wrapping, so an oversized 64-bit value becomes the largest int and keeps its
// sign.
int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stored per-court list; nothing (with an error line) when the text is there but damaged.
std::optional<std::vector<int>> LoadStoredArray(const char* key, const std::string& stored) {
  std::optional<std::vector<int>> loaded = CourtsController::ParseStoredArray(stored);
  if (!loaded)
    engine::Debug::LogError(std::string("[COURTS] Error - The stored ") + key + " \"" + stored +
                            "\" is not a list of whole numbers joined by '#'; it is read as absent");
  return loaded;
}

}  // namespace

// Cuts the text at each '#'. For "3#12" the first piece ends at 1 and gives 3; no further '#' is
// found, so the end becomes the text's size, 4, and the piece from 2 gives 12. One piece that is
// not a number spoils the whole text, so callers never get a partly read list.
std::optional<std::vector<int>> CourtsController::ParseStoredArray(const std::string& text) {
  std::vector<int> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('#', start), text.size());
    const std::optional<int> value = engine::Strings::ParseInt(std::string_view(text).substr(start, end - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (end == text.size()) return values;
    start = end + 1;
  }
}

std::string CourtsController::JoinArray(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += '#';
    text += std::to_string(values[i]);
  }
  return text;
}

AllCourtsData* CourtsController::CourtsAsset() {
  if (!allCourtsData) allCourtsData = engine::Assets::Get<AllCourtsData>(AllCourtsData::kAssetName);
  return allCourtsData.get();
}

const CourtsData& CourtsController::Courts() const {
  // Returned by reference, so the empty list has to outlive the call.
  static const CourtsData none;
  return allCourtsData ? allCourtsData->allCourts : none;
}

void CourtsController::OnEnable() {
  entryClicked = CourtTemplateSetup::EntryClicked.Subscribe([this](const SingleCourtData& court) { OnLeagueEntryClicked(court); });
}

void CourtsController::OnDisable() {
  entryClicked.Reset();
  if (trophiesProgress) trophiesProgress->SaveTrophiesByCourt();
  // The array exists only after LoadStates; without this check, disabling the controller before
  // the list is built would read an empty optional.
  if (notYetUnlockedArray) SaveStates();
}

// Both lists are set before the document is sent, so the cloud gets them as a pair.
void CourtsController::SaveStates() {
  notYetUnlocked = JoinArray(*notYetUnlockedArray);
  courtStateString = JoinArray(courtState);
  Prefs::SetString(kDocument, kNotYetUnlockedKey, notYetUnlocked);
  Prefs::SetString(kDocument, kCourtStateKey, courtStateString);
  Prefs::UpdateDataToCloudDocument(kDocument);
}

// Loading the list.

void CourtsController::Initialize() {
  // loading covers the wait for the cloud's answer, and isInitialized is set only at the end of
  // InitializeScrollPositions. A build that stopped for lack of courts leaves both false, so the
  // next call tries again.
  if (isInitialized || loading) return;
  CourtsAsset();
  if (!QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer) {
    LoadFromResources();
    ContinueInitialization();
    return;
  }
  courtsCount = ToInt(QuorvaneGamesCloudRemoteConfig::GetValue(kNumberOfVisibleCourtsKey).LongValue());
  LoadFromCloud();
}

void CourtsController::LoadFromCloud() {
  loading = true;
  engine::Ref<CourtsController> self(this);
  CourtsCollectionDocument::ReadJson(kVariantRemoteKey, [self](const std::optional<std::string>& json,
                                                               const std::string& document) {
    // The controller may be destroyed while the document is being read; the Ref then tests false
    // and nothing is touched.
    if (!self) return;
    self->loading = false;
    // No document and an unreadable one both fall back to the resources, and the list is built in
    // either case.
    if (!json || !self->ReadCourts(*json, "document " + document + " of Courts Collection")) self->LoadFromResources();
    self->ContinueInitialization();
  });
}

void CourtsController::LoadFromResources() {
  // A missing or unreadable resource is reported by the loader; the asset's own list stays.
  if (std::optional<CourtsData> courts = CourtsData::LoadFromResources()) CourtsAsset()->ReplaceCourts(std::move(*courts));
}

bool CourtsController::ReadCourts(const std::string& text, const std::string& source) {
  std::string error;
  std::optional<CourtsData> courts = CourtsData::FromJson(text, error);
  if (!courts) {
    engine::Debug::LogError("[COURTS] Error - Could not read the court list of " + source + ": " + error);
    return false;
  }
  // Reached only after the whole text was read, so a damaged document leaves the earlier list in
  // place.
  CourtsAsset()->ReplaceCourts(std::move(*courts));
  return true;
}

// Building the list.

void CourtsController::ContinueInitialization() {
  const int available = static_cast<int>(Courts().courtsData.size());
  if (available == 0) {
    engine::Debug::LogError("[COURTS] Error - There is no court list; the courts list is not built");
    return;
  }
  // With 8 courts in the list, a remote value of 10 shows 8 and a value of 0 shows 1. Later steps
  // rely on at least one court, since they use position 0 without asking.
  if (courtsCount < 1 || courtsCount > available) {
    engine::Debug::LogError("[COURTS] Error - " + std::string(kNumberOfVisibleCourtsKey) + " " +
                            std::to_string(courtsCount) + " does not fit the " + std::to_string(available) +
                            " courts of the list; " + std::to_string(std::clamp(courtsCount, 1, available)) +
                            " are shown");
    courtsCount = std::clamp(courtsCount, 1, available);
  }

  // The order matters: the cards are filled from the trophies, the walk needs trophies, states and
  // cards, and the scroll placement uses the currentPosIndex that the walk picks.
  trophiesProgress.emplace(courtsCount);
  trophiesProgress->LoadTrophiesByCourt();
  LoadStates();
  CreateCards();
  CheckLockedLeagues(-1, 0);
  InitializeScrollPositions();
  if (courtsAssetDownloaderSO)
    courtsAssetDownloaderSO->InitializeAndCheckAssetVersions(this);
  else
    engine::Debug::LogError("[COURTS] Error - CourtsController has no courtsAssetDownloaderSO; the city versions are not read");
}

// Two lists run side by side, one entry per court. notYetUnlockedArray holds 1 until a court is
// first unlocked and 0 ever after; courtState holds the present state, so that a change is logged
// once.
void CourtsController::LoadStates() {
  const std::size_t count = static_cast<std::size_t>(courtsCount);
  notYetUnlocked = Prefs::GetString(kNotYetUnlockedKey, "");
  courtStateString = Prefs::GetString(kCourtStateKey, "");
  notYetUnlockedArray = std::vector<int>(count, 0);
  courtState = std::vector<int>(count, 0);

  std::optional<std::vector<int>> neverUnlocked;
  if (!notYetUnlocked.empty()) neverUnlocked = LoadStoredArray(kNotYetUnlockedKey, notYetUnlocked);
  // The never-unlocked list decides for both: if it is absent or damaged, the stored states are
  // ignored too. Damaged states alone just count as an empty list.
  if (neverUnlocked) {
    InitializeFromLoadedArray(*notYetUnlockedArray, *neverUnlocked, kInitial);
    const std::optional<std::vector<int>> states = LoadStoredArray(kCourtStateKey, courtStateString);
    InitializeFromLoadedArray(courtState, states.value_or(std::vector<int>{}), kInitial);
    return;
  }
  // The first run (or a damaged record, read as none): every court never unlocked, court 0 open.
  std::fill(notYetUnlockedArray->begin(), notYetUnlockedArray->end(), 1);
  std::fill(courtState.begin(), courtState.end(), kInitial);
  // Court 0 is opened here because the unlock walk starts at court 1 and never touches its state.
  courtState[0] = kUnlocked;
  LogCourtEvent(kCourtUnlockedEvent, 0);
  notYetUnlocked = JoinArray(*notYetUnlockedArray);
  courtStateString = JoinArray(courtState);
}

void CourtsController::CreateCards() {
  // A rebuild starts from nothing, so cards of an earlier list do not stay beside the new ones.
  for (const engine::Ref<CourtTemplateSetup>& card : cards)
    if (card) engine::Destroy(card->gameObject());
  cards.clear();
  if (!courtTemplate || !content) {
    engine::Debug::LogError("[COURTS] Error - CourtsController has no courtTemplate or content; no court cards are made");
    return;
  }
  for (int i = 0; i < courtsCount; ++i) {
    engine::GameObject* object = engine::Instantiate(courtTemplate, content.get());
    CourtTemplateSetup* card = object ? object->GetComponent<CourtTemplateSetup>() : nullptr;
    if (!card) {
      engine::Debug::LogError("[COURTS] Error - The court template has no CourtTemplateSetup; no court cards are made");
      if (object) engine::Destroy(object);
      cards.clear();
      return;
    }
    object->transform()->setLocalScale({1.f, 1.f, 1.f});
    // Each card goes by its court's number ("Court3"), so that a tap can name it.
    object->setName("Court" + std::to_string(i + 1));
    const std::size_t position = static_cast<std::size_t>(i);
    // Every card but the first starts locked, whatever the stored states say; the walk that
    // follows opens those that have earned it.
    card->Setup(this, Courts().courtsData[position], i != 0, (*trophiesProgress->trophiesByCourt)[position], i);
    cards.emplace_back(card);
  }
}

// The list's screen.

CourtsController::CourtsController() {
  // ScrollSnapHelper names these two messages; declaring them ties each name to the method that
  // answers it.
  DeclareMessage(ScrollSnapHelper::kStopSnapping, &CourtsController::StopSnapping);
  DeclareMessage(ScrollSnapHelper::kSnapToPosition, &CourtsController::SnapToPosition);
}

void CourtsController::FindScreenObjects() {
  if (screenFound || !content) return;
  // Set before the search, so a second call cannot add the button listeners again.
  screenFound = true;
  contentRectTransform = content->GetComponent<engine::ui::RectTransform>();
  engine::Transform* view = content->parent();
  if (view) scrollRect = view->GetComponent<engine::ui::ScrollRect>();
  // The development controls sit beside the scroll view; a player build has none.
  engine::Transform* panel = view && view->parent() ? view->parent()->Find(kDevelopmentPanel) : nullptr;
  if (!panel) return;
  engine::Ref<CourtsController> self(this);
  auto bind = [&](const char* name, void (CourtsController::*press)()) -> engine::ui::Button* {
    engine::Transform* object = panel->Find(name);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button)
      button->onClick.AddPersistentListener(this, [self, press] {
        if (self) (self.get()->*press)();
      });
    return button;
  };
  minusTrophies = bind("ButtonMinusTrophies", &CourtsController::TEMP_ReduceTrophiesButton);
  plusTrophies = bind("ButtonPlusTrophies", &CourtsController::TEMP_AddTrophiesButton);
}

void CourtsController::PlaceContent(float x) {
  if (contentRectTransform) contentRectTransform->setAnchoredPosition({x, 0.f});
}

// Works out the content's x for each card, then places the list at currentPosIndex. With 3 cards
// 400 wide and a spacing of 20, the first place is (1200 + 40) / 2 - 200 = 420, and each next one
// is 420 lower: 420, 0, -420.
void CourtsController::InitializeScrollPositions() {
  FindScreenObjects();
  // The new cards take their places and the content its width now, before their places are read.
  if (contentRectTransform) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(contentRectTransform.get());
  const std::size_t n = cards.size();
  scrollPositions.assign(n, 0.f);
  if (n > 0 && cards.front()) {
    auto* first = cards.front()->GetComponent<engine::ui::RectTransform>();
    auto* layout = content ? content->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
    const float w = first ? first->rect().width : 0.f;
    const float spacing = layout ? layout->spacing : 0.f;
    scrollPositions[0] = (static_cast<float>(n) * w + static_cast<float>(n - 1) * spacing) / 2.f - w / 2.f;
    for (std::size_t i = 1; i < n; ++i) scrollPositions[i] = scrollPositions[i - 1] - spacing - w;
  }
  if (content) {
    if (auto* helper = content->GetComponent<ScrollSnapHelper>()) helper->Initialize(this, scrollRect.get());
  }
  // With no cards the upper bound is held at 0, since clamp needs its low bound not to exceed its
  // high one.
  currentPosIndex = std::clamp(currentPosIndex, 0, std::max(static_cast<int>(n) - 1, 0));
  if (n > 0) PlaceContent(scrollPositions[static_cast<std::size_t>(currentPosIndex)]);
  if (scrollRect) scrollRect->StopMovement();
  isInitialized = true;
  TEMP_prevPosIndex = TEMP_CurrentPosIndex = currentPosIndex;
  RefreshDevelopmentControls(currentPosIndex);
}

void CourtsController::StopSnapping() {
  if (snapping) StopCoroutine(snapping);
  // Emptying the handle makes a second stop do nothing.
  snapping = {};
}

void CourtsController::SnapToPosition() {
  // The earlier motion must end first, or two coroutines would both move the content in the same
  // frame.
  StopSnapping();
  if (scrollPositions.empty() || !contentRectTransform || !gameObject()->activeInHierarchy()) return;
  snapping = StartCoroutine(ScrollMoving());
}

// Waits until the free scroll slows to kSnapSpeed, then glides to the nearest card. With places
// 420, 0 and -420 and the content at 150, the distances are 270, 150 and 570, so card 1 is taken
// and x runs from 150 to 0. On a tie the lower index wins, because the comparison is strict.
engine::Routine CourtsController::ScrollMoving() {
  auto fast = [this] { return scrollRect && std::abs(scrollRect->velocity().x) > kSnapSpeed; };
  while (fast()) co_await engine::NextFrame{};
  // Checked again because frames have passed since SnapToPosition looked.
  if (!contentRectTransform || scrollPositions.empty()) co_return;
  const float start = contentRectTransform->anchoredPosition().x;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < scrollPositions.size(); ++i)
    if (std::abs(scrollPositions[i] - start) < std::abs(scrollPositions[nearest] - start)) nearest = i;
  currentPosIndex = static_cast<int>(nearest);
  const float target = scrollPositions[nearest];
  float t = 0.f;
  while (t < 1.f) {
    PlaceContent(engine::math::Lerp(start, target, t));
    // Scaled by frame time, so the glide takes about 1 / kSnapRate seconds at any frame rate.
    t += engine::Time::deltaTime() * kSnapRate;
    co_await engine::NextFrame{};
  }
  // The loop ends once t reaches 1 without placing that last step, so the exact place is set here.
  PlaceContent(target);
  if (scrollRect) scrollRect->StopMovement();
  // Follows only when the glide is complete; one stopped halfway leaves the development controls
  // on the earlier court.
  TEMP_CurrentPosIndex = currentPosIndex;
  RefreshDevelopmentControls(currentPosIndex);
}

void CourtsController::Tut_ScrollFromLastToFirstCourt() {
  engine::Debug::Log("scroll positions length: " + std::to_string(scrollPositions.size()) +
                     ", content child count: " + std::to_string(cards.size()));
  // TutorialScroll reads the first and last places without asking, so an empty list must be turned
  // away here.
  if (scrollPositions.empty() || !gameObject()->activeInHierarchy()) {
    engine::Debug::LogError("[COURTS] Error - Tut_ScrollFromLastToFirstCourt: the courts list is not shown");
    return;
  }
  StartCoroutine(TutorialScroll());
}

// Shows the last court for one second, then glides to the first in kTutorialScrollSeconds.
// tutorialStepDone is called after the content is in place, so the next step finds court 1 on
// screen.
engine::Routine CourtsController::TutorialScroll() {
  const float last = scrollPositions.back();
  const float first = scrollPositions.front();
  PlaceContent(last);
  co_await engine::WaitForSeconds{1.0};
  float t = 0.f;
  while (t < 1.f) {
    PlaceContent(engine::math::Lerp(last, first, t));
    t += engine::Time::deltaTime() / kTutorialScrollSeconds;
    co_await engine::NextFrame{};
  }
  PlaceContent(first);
  if (tutorialStepDone) tutorialStepDone();
}

// The development controls.

void CourtsController::RefreshDevelopmentControls(int index) {
  if (!minusTrophies || !plusTrophies) return;
  const bool exists = index >= 0 && static_cast<std::size_t>(index) < cards.size() && cards[static_cast<std::size_t>(index)];
  const bool open = exists && !cards[static_cast<std::size_t>(index)]->IsLocked();
  minusTrophies->setInteractable(open);
  plusTrophies->setInteractable(open);
  // A closed or absent court only disables the buttons; their labels keep the last open court's
  // numbers.
  if (!open) return;
  const SingleCourtData& court = cards[static_cast<std::size_t>(index)]->courtData;
  auto label = [](engine::ui::Button* button, const std::string& text) {
    engine::Transform* child = button->transform()->Find("Text");
    if (auto* graphic = child ? child->GetComponent<engine::ui::TextGraphic>() : nullptr) graphic->setText(text);
  };
  label(minusTrophies.get(), "-" + std::to_string(court.trophiesLose) + " Trophies");
  label(plusTrophies.get(), "+" + std::to_string(court.trophiesWin) + " Trophies");
}

void CourtsController::TEMP_AddTrophiesButton() {
  engine::Debug::Log("DODADNEM: " + std::to_string(TEMP_CurrentPosIndex));
  TEMP_ChangeTrophies(true);
}

void CourtsController::TEMP_ReduceTrophiesButton() {
  engine::Debug::Log("ODUZNEM: " + std::to_string(TEMP_CurrentPosIndex));
  TEMP_ChangeTrophies(false);
}

// Changes the record twice: in trophiesProgress, whose total goes to the header, and on the card,
// whose new amount goes to CheckLockedLeagues. The walk writes that amount into the court's entry
// and sets the header again from its own count.
void CourtsController::TEMP_ChangeTrophies(bool win) {
  const int index = TEMP_CurrentPosIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= cards.size() || !cards[static_cast<std::size_t>(index)] ||
      cards[static_cast<std::size_t>(index)]->IsLocked() || !trophiesProgress)
    return;
  CourtTemplateSetup& card = *cards[static_cast<std::size_t>(index)];
  const SingleCourtData& court = card.courtData;
  const int total = win ? trophiesProgress->IncreaseTrophyAmount(index, court.trophiesWin, court.trophiesMax)
                        : trophiesProgress->DecreaseTrophyAmount(index, court.trophiesLose);
  if (HeaderController* header = HeaderController::Instance()) header->SetTrophies(total, "TEST", "TEST");
  const int amount = win ? card.TEMP_win() : card.TEMP_lose();
  engine::Debug::Log(std::string(win ? "KLIKNEM NA WIN" : "KLIKNEM NA LOSE") + ", trophy amount: " + std::to_string(amount));
  CheckLockedLeagues(index, amount);
}

// The unlock walk.

void CourtsController::CheckLockedLeagues(int index, int amount) {
  const std::vector<SingleCourtData>& courts = Courts().courtsData;
  if (!trophiesProgress || !notYetUnlockedArray || cards.empty()) {
    engine::Debug::LogError("[COURTS] Error - CheckLockedLeagues: the courts list is not built");
    return;
  }
  std::vector<int>& trophies = *trophiesProgress->trophiesByCourt;
  std::vector<int>& neverUnlocked = *notYetUnlockedArray;
  // The shortest list sets the limit, so no index in the walk can run past any of them.
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(courtsCount, 0)), cards.size(), courts.size(),
                                      trophies.size(), neverUnlocked.size(), courtState.size()});
  if (index != -1) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
      engine::Debug::LogError("[COURTS] Error - CheckLockedLeagues: there is no court index " + std::to_string(index));
      return;
    }
    trophies[static_cast<std::size_t>(index)] = amount;
  }
  HeaderController* header = HeaderController::Instance();
  // Without a header the player counts as having no coins, so only a court with no fee can become
  // the position shown.
  const int coins = header ? header->CurrentCoins() : 0;

  // Walked from scratch each time, so a player who lost every court after the first is back at court 1.
  highestUnlockedCourtID = 1;
  std::int64_t total = trophies[0];
  for (std::size_t c = 1; c < count; ++c) {
    const SingleCourtData& court = courts[c];
    CourtTemplateSetup* card = cards[c].get();
    CourtTemplateSetup* previous = cards[c - 1].get();
    const int position = static_cast<int>(c);
    // An unlocked court closes later than it opened. With unlocksAt 100 and 10 lost per match in
    // the court before, the limit is 100 - 2 * 10 = 80: at 85 it stays open, at 75 it is relocked
    // with 5 missing. This keeps one or two losses from closing a court just won.
    const std::int64_t relockAt = std::int64_t{court.unlocksAt} - 2 * std::int64_t{courts[c - 1].trophiesLose};
    const int missing = ToInt(relockAt - total);

    // A court cannot be open behind a closed one. Skipping the rest also leaves its trophies out
    // of the total.
    if (!previous || previous->IsLocked()) {
      // MarkLocked runs only on a change from unlocked, so repeated walks do not log the event
      // again.
      if (courtState[c] == kUnlocked) MarkLocked(position);
      if (card) {
        if (neverUnlocked[c] == 1)
          card->LockLeague();
        else
          card->RelockLeague(missing);
      }
      continue;
    }
    if (neverUnlocked[c] == 0) {
      // At this point the total holds only the earlier courts' trophies; this court's own are
      // added below, once it is known to be open.
      if (total < relockAt) {
        if (courtState[c] == kUnlocked) MarkLocked(position);
        if (card) card->RelockLeague(missing);
        continue;
      }
      highestUnlockedCourtID = court.ID;
      if (courtState[c] > kUnlocked) MarkUnlocked(position);
      if (card) card->UnlockLeague();
      // Later courts overwrite this, so the list ends up at the furthest open court whose fee the
      // player can pay.
      if (coins >= court.entryFee) currentPosIndex = position;
    }
    total += trophies[c];
    if (total >= court.unlocksAt) {
      if (coins >= court.entryFee) currentPosIndex = position;
      highestUnlockedCourtID = court.ID;
      // A first unlock leaves the card locked until CourtUnlockedAnimationEvent opens it. The next
      // court therefore still finds a locked card before it, so one walk unlocks at most one new
      // court.
      if (neverUnlocked[c] == 1) indexOfUnlockedCourtToAnimate = position;
      neverUnlocked[c] = 0;
      if (courtState[c] > kUnlocked) MarkUnlocked(position);
    }
  }

  if (header) {
    const int counted = ToInt(total);
    // Compared before SetTrophies changes the header: 120 shown against 85 counted gives
    // "court_locked", while an equal or higher count gives "court_unlocked".
    const char* mechanism = header->CurrentTrophies() > counted ? "court_locked" : "court_unlocked";
    header->SetTrophies(counted, mechanism, mechanism);
  }
}

void CourtsController::MarkLocked(int court) {
  courtState[static_cast<std::size_t>(court)] = kLocked;
  LogCourtEvent(kCourtLockedEvent, court);
}

void CourtsController::MarkUnlocked(int court) {
  courtState[static_cast<std::size_t>(court)] = kUnlocked;
  // Positions count from 1, so court index 2 asks for offer 3. Court 0 never brings an offer.
  if (court >= 1 && court <= kLastCourtWithOffer && activateSpecialOffer) activateSpecialOffer(court + 1);
  LogCourtEvent(kCourtUnlockedEvent, court);
}

void CourtsController::LogCourtEvent(const char* name, int court) const {
  auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance();
  if (!analytics) return;
  AnalyticsParameters parameters{{"season", GlobalVariables::currentSeason},
                                 {"court", "Court " + std::to_string(court + 1)}};
  analytics->LogEvent(name, parameters, false, true);
}

// Opens the list and plays a waiting unlock. If the cloud's answer is still pending there are no
// cards yet, so the method returns early and the waiting index is kept for a later tap; a tutorial
// that takes over leaves it waiting as well.
void CourtsController::ButtonClicked_Play() {
  Initialize();
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenuAfterPrevious(kLeaguesMenu);
  PlaySound(SoundsUniversal::PlayClick);
  if (tutorialPlay && tutorialPlay()) return;
  const int court = indexOfUnlockedCourtToAnimate;
  if (court < 0 || static_cast<std::size_t>(court) >= cards.size() || !cards[static_cast<std::size_t>(court)]) return;
  // The list is moved to the card first, so the unlocking is seen.
  if (static_cast<std::size_t>(court) < scrollPositions.size()) PlaceContent(scrollPositions[static_cast<std::size_t>(court)]);
  engine::Transform* card = cards[static_cast<std::size_t>(court)]->transform();
  auto* animation = card->childCount() > 0 ? card->GetChild(0)->GetComponent<CourtAnimEvents>() : nullptr;
  if (animation) {
    animation->InitializeAndPlayCourtUnlocking(this);
  } else {
    CourtUnlockedAnimationEvent();  // a card without the animation opens at once
  }
}

void CourtsController::CourtUnlockedAnimationEvent() {
  const int court = indexOfUnlockedCourtToAnimate;
  if (court >= 0 && static_cast<std::size_t>(court) < cards.size() && cards[static_cast<std::size_t>(court)])
    cards[static_cast<std::size_t>(court)]->UnlockLeague();
  // Cleared even when no card was found, so the same unlock is not played again at the next tap.
  indexOfUnlockedCourtToAnimate = -1;
}

// Entering a court.

void CourtsController::OnLeagueEntryClicked(const SingleCourtData& courtData) {
  // Set once a fee is paid, so a second tap cannot take another fee.
  if (courtSelected) return;
  HeaderController* header = HeaderController::Instance();
  // A missing header is handled like too few coins. The offer callback answers whether it showed
  // something; if not, the shop opens at its gold.
  if (!header || header->CurrentCoins() < courtData.entryFee) {
    PlaySound(SoundsUniversal::NoCoins);
    const bool offerShown = showMoneySpecialOffer && showMoneySpecialOffer();
    if (!offerShown) {
      if (FooterController* footer = FooterController::Instance()) footer->OpenShop(FooterController::ShopFocus::GOLD);
    }
    return;
  }

  header->RemoveCoins(courtData.entryFee, "match_fee", courtData.courtName, true);
  courtSelected = true;
  GlobalVariables::currentCourt = courtData.courtName;
  // A copy of its own, so the match data do not depend on the card that raised the tap.
  GlobalVariables::currentCourtData = std::make_shared<SingleCourtData>(courtData);

  double ratio = 0.0;
  const std::vector<int>* trophies = trophiesProgress ? &*trophiesProgress->trophiesByCourt : nullptr;
  // A court without a cap keeps ratio 0, which avoids a division by zero; a record of 450 against
  // a cap of 500 gives 0.9.
  if (trophies && courtData.trophiesMax > 0 && courtData.index >= 0 &&
      static_cast<std::size_t>(courtData.index) < trophies->size())
    ratio = static_cast<double>((*trophies)[static_cast<std::size_t>(courtData.index)]) / courtData.trophiesMax;

  // IDs count from 1 and Setup is given indices here, hence the - 1 on the highest court and on
  // the count.
  if (auto* opponent = dynamic_cast<IOpponentSetup*>(cpuVisualConfig.get()))
    opponent->Setup(courtData.index, highestUnlockedCourtID - 1, courtsCount - 1, true, 0);
  else
    engine::Debug::LogError("[COURTS] Error - CourtsController has no cpuVisualConfig; the opponent is not set up");

  // A record near its cap means the next court may soon open, so its city is fetched ahead. City
  // numbers are index + 1, which makes the next city ID + 1; the last court has none after it.
  if (ratio >= kPreDownloadRatio && courtData.index < courtsCount - 1 && courtsAssetDownloaderSO)
    courtsAssetDownloaderSO->DownloadCity(courtData.ID + 1, this, nullptr);

  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(kVersusMenu, true, 100, true);
  if (FooterController* footer = FooterController::Instance()) footer->HideBaseButtons();
  header->DisableButtonClicks();
  PlaySound(SoundsUniversal::EntryFee);
}

void CourtsController::Tut_GoToPlayMatch() {
  if (cards.empty() || !cards.front()) {
    engine::Debug::LogError("[COURTS] Error - Tut_GoToPlayMatch: the courts list is not built");
    return;
  }
  // Takes the same path as a tap, so the tutorial's match also needs and pays the entry fee.
  OnLeagueEntryClicked(cards.front()->courtData);
}
