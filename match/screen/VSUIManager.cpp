/*
 * Runs the match screen's header, countdown and shot notices, then the result menu with its
 * payouts and reward-video offer. Hit events add to two running totals; OpenResultMenu copies them
 * to GlobalVariables, where ShowRewardVideo later reads them to choose the offer, while the payout
 * methods compare the totals held here. The offer flow ends in ButtonClicked_Continue, which
 * leaves for the home scene once, whichever button or animation led there. Widget references are
 * mostly optional, so a missing one skips its own update and the flow goes on.
 */
#include "match/screen/VSUIManager.h"

#include <algorithm>
#include <optional>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/MatchLinks.h"
#include "match/MatchTuning.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/director/VSGameplayManager.h"
#include "match/launch/BallLauncher.h"
#include "match/stats/VSStatistics.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/settings/LocalSettings.h"

// Static, so it outlives this screen: the first miss-out opens a confirmation pop-up, and later
// ones, in later matches too, leave at once until ResetStatics clears it.
bool VSUIManager::missoutOnce = false;

namespace {

// The constant is there for its initializer, which registers the reset; without it missoutOnce
// would stay set when the process state is reset.
const bool registered = engine::ProcessState::RegisterReset("VSUIManager", [] { VSUIManager::ResetStatics(); });

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

constexpr const char* kCountState = "Count";
constexpr const char* kCountSpeedState = "CountSpeed";
constexpr const char* kDepartingState = "Departing";
constexpr const char* kArrivalState = "Arrival";
constexpr const char* kCoinsTrigger = "Play";
constexpr const char* kTransitionScreen = "TransitionScreen";
constexpr const char* kMiniPhone = "MiniPhone";
constexpr const char* kTotalScore = "TotalScore";
constexpr const char* kWinButton = "WinButton";
constexpr const char* kLoseButton = "LoseButton";
// Position of the text among the children of the early and late notices. Reordering those children
// in the scene breaks the look-up in EarlyOrLateNotification.
constexpr int kNoticeTextChild = 4;
// Nothing answers this name on the screen; the initial screen of the match was dropped.
constexpr const char* kInitialScreenCall = "ShowVSInitialScreen";
// Black at 60 percent alpha, put on the loot box picture when the box cannot be added.
const engine::Color kBoxNoRoomTint{0.f, 0.f, 0.f, 0.6f};

// An empty name from the shell becomes "Player", so neither the header nor the result column shows
// a blank.
std::string PlayerName() {
  std::string name = MatchLinks::shell.playerName();
  return name.empty() ? std::string("Player") : name;
}

void SetText(engine::ui::TextGraphic* text, const std::string& value) {
  if (text) text->setText(value);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// This helper and the ones below pass null through, so a chain such as Child(Child(holder, 0), 0)
// can end in SetText without a check at each step.
engine::GameObject* ObjectOf(engine::Transform* transform) { return transform ? transform->gameObject() : nullptr; }

engine::Transform* Parent(const engine::Component* component) {
  return component ? component->transform()->parent() : nullptr;
}

engine::Transform* Child(engine::Transform* parent, int index) { return parent ? parent->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(engine::Transform* transform) {
  return transform ? transform->GetComponent<T>() : nullptr;
}

// The first object of that name at or below the transform, depth first, inactive ones included.
engine::Transform* FindDescendant(engine::Transform* root, const std::string& name) {
  if (!root) return nullptr;
  // Only descendants are compared, not the root's own name. A child's whole subtree is searched
  // before its next sibling, so a match nested in the first child wins over a direct second child.
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

// The final-score text of a result column: "TotalScore" under the grandparent of its trophy text.
engine::ui::TextGraphic* TotalScoreText(const engine::ui::TextGraphic* trophies) {
  engine::Transform* row = Parent(trophies);
  engine::Transform* column = row ? row->parent() : nullptr;
  return ComponentOf<engine::ui::TextGraphic>(FindDescendant(column, kTotalScore));
}

std::string Translated(const std::string& id) { return GlobalLocalisationManager::GetTranslation(id, id); }

}  // namespace

void VSUIManager::ResetStatics() { missoutOnce = false; }

// ---------------------------------------------------------------------------------------------------------------
// Match

void VSUIManager::Awake() {
  // Only the buttons used during the match are wired here; the continue, miss-out and watch
  // buttons get their listeners at the moment they are shown.
  if (statisticsButton) statisticsButton->onClick.AddListener(this, [this] { ButtonClicked_Statistics(); });
  if (surrenderButton) surrenderButton->onClick.AddListener(this, [this] { ButtonClicked_SurrenderMatch(); });
  if (surrenderYesButton) surrenderYesButton->onClick.AddListener(this, [this] { ButtonClicked_SurrenderYes(); });

  // What the coin animation's events and the scene's bound actions call by name.
  DeclareMessage("WatchVideoChangeCoins", &VSUIManager::WatchVideoChangeCoins);
  // These strings must match the names used by the scene and the animation events exactly, because
  // the compiler cannot check them.
  DeclareMessage("WatchVideoAnimationFinished", &VSUIManager::WatchVideoAnimationFinished);
  DeclareMessage("Continue", &VSUIManager::Continue);
  DeclareMessage("ShowMissout", &VSUIManager::ShowMissout);
  DeclareMessage("MissoutPopup", &VSUIManager::MissoutPopup);
  DeclareMessage("TransitionArrivalWithDelay", &VSUIManager::TransitionArrivalWithDelay);
  DeclareMessage("ButtonClicked_Continue", &VSUIManager::ButtonClicked_Continue);
}

void VSUIManager::OnEnable() {
  // Starting from an empty list keeps a repeated enable from holding two subscriptions for one
  // handler, which would count a hit's points twice.
  subscriptions_.clear();
  const auto listen = [this](engine::Event<>* event, void (VSUIManager::*handler)()) {
    // A null event is skipped, so the tutorial may leave out any of its four shot events.
    if (event) subscriptions_.push_back(event->Subscribe([this, handler] { (this->*handler)(); }));
  };
  // The notices listen either to the tutorial's events or to the launcher's, not to both, so a
  // shot cannot play its notice twice.
  if (tutorial) {
    const MatchLinks::TutorialShotEvents events = MatchLinks::tutorial.tutorialShotEvents();
    listen(events.perfectScored, &VSUIManager::PerfectBallNotification);
    listen(events.brickBall, &VSUIManager::BrickBallNotification);
    listen(events.airBall, &VSUIManager::AirBallNotification);
    listen(events.luckScored, &VSUIManager::LuckShotNotification);
  } else {
    listen(&BallLauncher::OnPerfectScored, &VSUIManager::PerfectBallNotification);
    listen(&BallLauncher::OnBrickBall, &VSUIManager::BrickBallNotification);
    listen(&BallLauncher::OnAirBall, &VSUIManager::AirBallNotification);
    listen(&BallLauncher::OnLuckScored, &VSUIManager::LuckShotNotification);
  }
  // Scoring comes from the balls in both modes. The position and ball indexes are passed on, but
  // the score methods use only the increment.
  subscriptions_.push_back(BallData::OnHit.Subscribe(
      [this](int increment, int positionIndex, int ballIndex) { IncreaseScore(increment, positionIndex, ballIndex); }));
  subscriptions_.push_back(BallDataCPU::OnHit.Subscribe([this](int increment, int positionIndex, int ballIndex) {
    IncreaseScoreCPU(increment, positionIndex, ballIndex);
  }));
}

// The launcher and ball events are static and outlive this screen, while the handlers capture
// this, so the subscriptions have to go before the screen does.
void VSUIManager::OnDisable() { subscriptions_.clear(); }

void VSUIManager::Start() {
  // PlayNotification passes this hash instead of a name, so it has to be computed before the first
  // shot notice.
  notificationHashId = engine::anim::Animator::StringToHash(kNotificationState);
  InitializeHeader();
  CheckMiniPhoneTutorial();
}

void VSUIManager::IncreaseScore(int increment, int, int) {
  // In the solo phase of the tutorial a hit changes neither the player's total nor the header
  // text.
  if (MatchLinks::tutorial.soloTutorialPhase()) return;
  totalScore += increment;
  SetText(scoreValue, std::to_string(totalScore));
}

void VSUIManager::IncreaseScoreCPU(int increment, int, int) {
  totalScoreCPU += increment;
  SetText(scoreValueCPU, std::to_string(totalScoreCPU));
  engine::Debug::Log("UI deo ukupno poena: {}", totalScoreCPU);
}

// Overwrites both totals and writes them to the result columns, not to the header. Surrendering
// uses it to replace the played score with 0 against the forfeit score.
void VSUIManager::SetTotalScores(int value1, int value2) {
  totalScore = value1;
  totalScoreCPU = value2;
  SetText(TotalScoreText(totalTrophiesText), std::to_string(totalScore));
  SetText(TotalScoreText(totalTrophiesTextCPU), std::to_string(totalScoreCPU));
  VSStatistics::dontSetupScore = true;
}

// Changes the total as well as its text, so later opponent hits add to the given value and not to
// the old one.
void VSUIManager::OverrideCPUScore(int value) {
  totalScoreCPU = value;
  SetText(scoreValueCPU, std::to_string(totalScoreCPU));
}

void VSUIManager::Tut_ResetScore() {
  totalScore = 0;
  totalScoreCPU = 0;
  SetText(scoreValue, "0");
  SetText(scoreValueCPU, "0");
  engine::Debug::Log("[TUT] RESETUJEM SCORE");
}

void VSUIManager::ActivateCountdown() { SetActive(countdownHolder, true); }

void VSUIManager::PlayCountdownState(const char* state, const std::string& text) {
  SetText(countdown, text);
  // The animator sits on the holder's first child, so that child must stay first in the scene.
  engine::Transform* holder = countdownHolder ? countdownHolder->transform() : nullptr;
  // Start time 0 restarts the state from its beginning, so the same count animation can play again
  // for each new number.
  if (auto* animator = ComponentOf<engine::anim::Animator>(Child(holder, 0))) animator->Play(state, 0, 0.f);
}

void VSUIManager::CountdownCount(const std::string& text) { PlayCountdownState(kCountState, text); }

void VSUIManager::CountdownCountSpeed(const std::string& text) { PlayCountdownState(kCountSpeedState, text); }

void VSUIManager::CountdownDeparting(const std::string& text) {
  SetText(countdown, text);
  engine::Transform* holder = countdownHolder ? countdownHolder->transform() : nullptr;
  if (auto* animator = ComponentOf<engine::anim::Animator>(Child(holder, 0))) animator->Play(kDepartingState);
}

void VSUIManager::SetCountdownText(const std::string& text) { SetText(countdown, text); }

void VSUIManager::InitializeHeader() {
  SetText(scoreValue, "0");
  SetText(scoreValueCPU, "0");
  SetText(trophyAmount, std::to_string(MatchLinks::shell.currentTrophies()));
  SetText(trophyAmountCPU, std::to_string(GlobalVariables::totalTrophiesCPU));
  // In the tutorial the header stops at scores and trophies: the names, boosters and character
  // icons stay as the scene has them, and the selected booster is not taken.
  if (tutorial) return;
  SetText(playerName, PlayerName());
  SetText(playerNameCPU, GlobalVariables::cpuName);

  // A number outside the icon list comes from a newer catalogue than the scene: no icon rather than a wrong one.
  const auto icon = [this](int number) -> std::shared_ptr<engine::Sprite> {
    if (number >= 0 && number < static_cast<int>(boostersSprites.size())) return boostersSprites[number];
    engine::Debug::LogError("VSUIManager: no booster icon for booster " + std::to_string(number));
    return nullptr;
  };

  const std::optional<int> opponentBooster = MatchLinks::items.opponentBoosterNumber();
  // Having no booster, a number outside the list and an empty sprite slot all end the same way: a
  // null icon, which hides the holder below.
  std::shared_ptr<engine::Sprite> opponentIcon = opponentBooster ? icon(*opponentBooster) : nullptr;
  if (opponentIcon) {
    if (boosterCPU) boosterCPU->setSprite(std::move(opponentIcon));
  } else {
    SetActive(boosterHolderCPU, false);
  }

  // Taking the lobby's choice resets it to none.
  const int playerBooster = MatchLinks::courts.takeSelectedBooster();
  // -1 means that no booster was chosen. It is caught before the icon look-up, which would log an
  // error for it.
  std::shared_ptr<engine::Sprite> playerIcon = playerBooster == -1 ? nullptr : icon(playerBooster);
  if (playerIcon) {
    if (boosterPlayer) boosterPlayer->setSprite(std::move(playerIcon));
  } else {
    SetActive(boosterHolderPlayer, false);
  }

  DeterminAndSetCharacterIcons();
}

void VSUIManager::DeterminAndSetCharacterIcons() {
  const std::optional<int> player = MatchLinks::items.playerCharacterNumber();
  const std::optional<int> opponent = MatchLinks::items.opponentCharacterNumber();
  // Both numbers are needed: if either is absent, neither icon changes.
  if (player && opponent) SetCharacterIcons(*player, *opponent);
}

void VSUIManager::SetCharacterIcons(int indexPlayer, int indexCPU) {
  // A failed look-up answers nothing: the icon keeps the scene's sprite.
  const auto assign = [](engine::Ref<engine::ui::Image> image) {
    // The callback keeps a Ref to the image and tests it when the sprite arrives, so an image
    // destroyed in the meantime is skipped.
    return [image](std::shared_ptr<engine::Sprite> sprite) {
      if (sprite && image) image->setSprite(std::move(sprite));
    };
  };
  // Number 7, for example, asks for "characters#7_small".
  MatchLinks::items.thumbnail("characters#" + std::to_string(indexCPU) + "_small", assign(characterCPU));
  MatchLinks::items.thumbnail("characters#" + std::to_string(indexPlayer) + "_small", assign(characterPlayer));
}

// Plays from time 0, so two equal results in quick succession each show their notice from the
// start.
void VSUIManager::PlayNotification(engine::anim::Animator* holder) const {
  if (holder) holder->Play(notificationHashId, 0, 0.f);
}

void VSUIManager::PerfectBallNotification() {
  PlayNotification(perfectNotifHolder);
  if (auto* sounds = SoundManagerGameplay::Instance())
    sounds->PlayRegularSoundWithPitch(SoundsGameplay::Perfect, BallLauncher::pitch);
}

void VSUIManager::BrickBallNotification() {
  // This notice and the air-ball one stay silent until the tutorial checkpoint is above 0; the
  // perfect and lucky notices have no such condition.
  if (MatchLinks::tutorial.tutorialCheckpoint() > 0) PlayNotification(brickBallNotifHolder);
}

void VSUIManager::AirBallNotification() {
  if (MatchLinks::tutorial.tutorialCheckpoint() > 0) PlayNotification(airBallNotifHolder);
}

void VSUIManager::LuckShotNotification() {
  engine::Debug::Log("[SKILLS] LUCK SHOT SCORED!!!!!");
  PlayNotification(luckyShotNotifHolder);
  if (auto* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(SoundsGameplay::Lucky);
}

// One holder serves both the plain and the "slightly" wording, so the text is rewritten on every
// call before the notice plays. For instance, isLate false with isSlightly true puts the
// translation of "SLIGHTLY EARLY" on the early holder.
void VSUIManager::EarlyOrLateNotification(bool isLate, bool isSlightly) {
  if (MatchLinks::tutorial.tutorialCheckpoint() <= 0) return;
  engine::anim::Animator* holder = isLate ? lateNotifHolder.get() : earlyNotifHolder.get();
  const char* id = isLate ? (isSlightly ? "SLIGHTLY LATE" : "LATE") : (isSlightly ? "SLIGHTLY EARLY" : "EARLY");
  engine::Transform* notice = holder ? Child(holder->transform(), kNoticeTextChild) : nullptr;
  SetText(ComponentOf<engine::ui::TextGraphic>(notice), Translated(id));
  PlayNotification(holder);
}

void VSUIManager::CheckMiniPhoneTutorial() {
  if (tutorial && MatchLinks::tutorial.tutorialCheckpoint() <= 0) return;
  // The presence of the key, not its value, marks the hint as already shown.
  if (engine::LocalSettings::HasKey(kMiniPhoneKey)) return;
  if (engine::SceneManager::activeSceneName() == kOptimizationScene) return;
  engine::Transform* parent = countdownHolder ? countdownHolder->transform()->parent() : nullptr;
  engine::Transform* phone = parent ? parent->Find(kMiniPhone) : nullptr;
  if (!phone) engine::Debug::LogError("VSUIManager: no \"MiniPhone\" beside the countdown; the hint is not shown");
  SetActive(ObjectOf(phone), true);
  // The key is set whether or not the phone was found. The upload comes after it, so that the
  // document sent already holds the key.
  Prefs::SetInt(kMiniPhoneDocument, kMiniPhoneKey, 1);
  Prefs::UpdateDataToCloudDocument(kMiniPhoneDocument);
}

void VSUIManager::PlaySoundWinLoseDraw() {
  SoundManagerGameplay* sounds = SoundManagerGameplay::Instance();
  if (!sounds) return;
  // Only the sign matters: 21 against 18 gives 3 and the win sound, 18 against 21 gives -3 and the
  // lose sound, and equal scores give the draw sound.
  const int difference = totalScore - totalScoreCPU;
  sounds->PlayRegularSound(difference > 0   ? SoundsGameplay::RoundEndWin
                           : difference < 0 ? SoundsGameplay::RoundEndLose
                                            : SoundsGameplay::RoundEndDraw);
}

void VSUIManager::ClickSound() {
  if (auto* sounds = SoundManagerGameplay::Instance()) sounds->PlayButtonClick();
}

void VSUIManager::ButtonClicked_Statistics() {
  engine::Debug::Log("NOT YET IMPLEMENTED");
  ClickSound();
  if (statisticsButton) MatchLinks::shell.showToast(statisticsButton->transform()->position());
}

void VSUIManager::ButtonClicked_SurrenderMatch() {
  MatchLinks::shell.openPopUpMenu(kSurrenderPopup);
  ClickSound();
}

void VSUIManager::ButtonClicked_SurrenderYes() {
  // The forfeit score goes in before the match is finished, because the result is decided from
  // these totals; in the other order the played score could still count.
  SetTotalScores(0, MatchTuning::Get().forfeitScore);
  if (VSGameplayManager* director = VSGameplayManager::Instance()) director->FinishMatch();
  ClickSound();
}

void VSUIManager::TransitionArrivalWithDelay() {
  engine::Transform* screen = transform()->Find(kTransitionScreen);
  if (!screen) {
    engine::Debug::LogError("VSUIManager: no \"TransitionScreen\" on the screen");
    return;
  }
  // The screen is activated before its first child's animator is asked to play, since an animator
  // on an inactive object does not run.
  screen->gameObject()->SetActive(true);
  if (auto* animator = ComponentOf<engine::anim::Animator>(Child(screen, 0))) animator->Play(kArrivalState);
}

void VSUIManager::ButtonClicked_PlayMatch() { playMatchClicked = true; }

void VSUIManager::DisplayVSInitialScreen(float delay) { Invoke(kInitialScreenCall, delay); }

void VSUIManager::UpdateHeaderData() {}

void VSUIManager::NextButtonArrival() {}

void VSUIManager::OnShopOpenedFadeAnimator() {}

void VSUIManager::HandleSystemBack() {}

// ---------------------------------------------------------------------------------------------------------------
// Result

void VSUIManager::OpenResultMenu() {
  // Stored before the menu opens, because ShowRewardVideo tells a win, a loss or a draw from these
  // copies and not from the screen's own totals.
  GlobalVariables::userPlayerScore = totalScore;
  GlobalVariables::CPUPlayerScore = totalScoreCPU;
  // Closes what the match screen left open (the surrender confirmation) before the result opens.
  MatchLinks::shell.backStepClosingFirst();
  MatchLinks::shell.openMenuImmediately(kRoundEndMenu);
}

void VSUIManager::ShowStatisticsScreenAndSetPoints() {
  OpenResultMenu();
  // The name text is found by position: the first child of the column's first child.
  SetText(ComponentOf<engine::ui::TextGraphic>(Child(Child(leftPlayerHolder, 0), 0)), PlayerName());
  SetText(ComponentOf<engine::ui::TextGraphic>(Child(Child(rightPlayerHolder, 0), 0)), GlobalVariables::cpuName);
  if (MatchLinks::courts.IsTournamentMatch()) {
    SetupRewardsTournamentMatch();
  } else {
    SetupRewards();
  }
}

// One badge serves both columns. Only x is taken from the column, so the badge keeps its own
// height and depth; with no column it is shown where it stands.
void VSUIManager::PlaceWinnerBadge(engine::Transform* column) {
  if (!winnerHolder) return;
  if (column) {
    engine::Vector3 position = winnerHolder->localPosition();
    position.x = column->localPosition().x;
    winnerHolder->setLocalPosition(position);
  }
  winnerHolder->gameObject()->SetActive(true);
}

// The holder carries two looks: its first child is switched off and its second on before the
// holder itself is shown, and it is not moved towards either column.
void VSUIManager::ShowDrawMark() {
  if (!winnerHolder) return;
  SetActive(ObjectOf(Child(winnerHolder, 0)), false);
  SetActive(ObjectOf(Child(winnerHolder, 1)), true);
  winnerHolder->gameObject()->SetActive(true);
}

void VSUIManager::PayCoins(int amount, const std::string& mechanism) const {
  MatchLinks::shell.addCoins(amount, mechanism);
}

// Settles a normal match by the sign of the score difference: a win pays the prize, a loss takes
// trophies and pays nothing, a draw pays the entry fee amount. Court trophies are loaded before
// any change and saved after it. Every call pays and moves trophies again, so it must run once per
// match.
void VSUIManager::SetupRewards() {
  if (MatchLinks::courts.IsTournamentMatch()) return;
  const int difference = totalScore - totalScoreCPU;
  MatchLinks::courts.loadTrophiesByCourt();
  SetText(totalTrophiesText, std::to_string(MatchLinks::shell.currentTrophies()));

  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  // The winner or draw mark is decided here as well, because this path returns before the branches
  // below, which read the court's prize and trophy values.
  if (!court) {
    engine::Debug::LogError("VSUIManager: no court data; the result pays no coins and moves no trophies");
    if (difference > 0) PlaceWinnerBadge(leftPlayerHolder);
    if (difference < 0) PlaceWinnerBadge(rightPlayerHolder);
    if (difference == 0) ShowDrawMark();
    SetText(totalTrophiesTextCPU, std::to_string(GlobalVariables::totalTrophiesCPU));
    return;
  }

  if (difference > 0) {
    SetText(coinsPrizeText, court->prizeString);
    SetActive(ObjectOf(Parent(coinsPrizeTextCPU)), false);
    PayCoins(court->prize, "win");
    // Read before the increase, which answers the amount added and not a new total: with 120
    // before and 8 added, 128 is set.
    const int before = MatchLinks::shell.currentTrophies();
    const int added = MatchLinks::courts.increaseCourtTrophies(court->index, court->trophiesWin, court->trophiesMax);
    MatchLinks::shell.setTrophies(before + added, "match_win", court->courtName);
    PlaceWinnerBadge(leftPlayerHolder);
    // Kept at 0 or above: an opponent with 5 trophies who loses 8 ends at 0, not at -3.
    GlobalVariables::totalTrophiesCPU = std::max(0, GlobalVariables::totalTrophiesCPU - court->trophiesLose);
  } else if (difference < 0) {
    SetText(coinsPrizeTextCPU, court->prizeString);
    SetText(coinsPrizeText, "0");
    SetActive(ObjectOf(Parent(coinsPrizeText)), true);
    // Unlike the increase, this answers the new total, which is set as it is. An empty answer
    // leaves the player's trophies alone.
    if (const std::optional<int> total = MatchLinks::courts.decreaseCourtTrophies(court->index, court->trophiesLose)) {
      MatchLinks::shell.setTrophies(*total, "match_lose", court->courtName);
    }
    PlaceWinnerBadge(rightPlayerHolder);
    GlobalVariables::totalTrophiesCPU += court->trophiesWin;
  } else {
    PayCoins(court->entryFee, "draw");
    SetText(coinsPrizeText, court->entryFeeString);
    SetText(coinsPrizeTextCPU, court->entryFeeString);
    ShowDrawMark();
  }

  SetText(totalTrophiesTextCPU, std::to_string(GlobalVariables::totalTrophiesCPU));
  MatchLinks::courts.saveTrophiesByCourt();
  // Written a second time, because the text set at the top shows the trophies from before this
  // match's change.
  SetText(totalTrophiesText, std::to_string(MatchLinks::shell.currentTrophies()));
}

// A tournament match pays no coins and moves no trophies here: the four texts' parents are hidden,
// with everything in them, and only the winner badge or the draw mark is shown.
void VSUIManager::SetupRewardsTournamentMatch() {
  SetActive(ObjectOf(Parent(totalTrophiesText)), false);
  SetActive(ObjectOf(Parent(totalTrophiesTextCPU)), false);
  SetActive(ObjectOf(Parent(coinsPrizeText)), false);
  SetActive(ObjectOf(Parent(coinsPrizeTextCPU)), false);
  const int difference = totalScore - totalScoreCPU;
  if (difference == 0) {
    ShowDrawMark();
  } else {
    PlaceWinnerBadge(difference > 0 ? leftPlayerHolder : rightPlayerHolder);
  }
}

void VSUIManager::DisableLootBox() { SetActive(ObjectOf(lootBoxHolder), false); }

// Fills the holder by child position: 1 is the picture and 2 the name. When the box cannot be
// added, child 0 and the name are hidden, the picture is darkened and child 3 is shown instead.
void VSUIManager::SetupLootBox(const std::string& lootBoxID, bool canAddLootBox) {
  engine::ui::Image* image = ComponentOf<engine::ui::Image>(Child(lootBoxHolder, 1));
  if (image) {
    // With no thumbnail the picture keeps its present sprite, and it is still enabled below.
    if (auto thumb = MatchLinks::lootBoxes.lootBoxThumb(lootBoxID)) image->setSprite(std::move(*thumb));
    image->setEnabled(true);
  }
  engine::Transform* name = Child(lootBoxHolder, 2);
  const std::string nameId = MatchLinks::lootBoxes.lootBoxName(lootBoxID);
  SetText(ComponentOf<engine::ui::TextGraphic>(name), Translated(nameId));
  if (canAddLootBox) return;
  SetActive(ObjectOf(Child(lootBoxHolder, 0)), false);
  if (image) image->setColor(kBoxNoRoomTint);
  SetActive(ObjectOf(name), false);
  SetActive(ObjectOf(Child(lootBoxHolder, 3)), true);
}

// ---------------------------------------------------------------------------------------------------------------
// Reward offer

int VSUIManager::OfferMultiplier() const {
  // The button label, the payout and the analytics all go through this method, so the multiplier
  // shown and the one paid come from the same source. Without a court it is the default.
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  if (!court) return MatchLinks::Ads::kDefaultRewardMultiplier;
  return MatchLinks::ads.rewardMultiplier(court->ID);
}

float VSUIManager::OfferMissoutDelay() const {
  return MatchLinks::ads.missoutDelay(isWin);
}

// Builds the parameters shared by the offer events. A null response and a negative missoutPopup
// mean "leave this parameter out", so 0 is a real value for missoutPopup and is sent.
void VSUIManager::LogOffer(const std::string& name, bool withMissoutTime, const char* response,
                           int missoutPopup) const {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) {
    engine::Debug::LogError("No AnalyticsManager; event not sent: " + name);
    return;
  }
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  AnalyticsParameters parameters;
  parameters["placement"] = std::string(isWin ? kWinPlacement : kLosePlacement);
  parameters["court"] = court ? court->ID : 0;
  if (withMissoutTime) parameters["miss_out_time"] = OfferMissoutDelay();
  // A loss offer returns the entry fee once, so it reports a multiplier of 1.
  parameters["multipier"] = isWin ? OfferMultiplier() : 1;
  if (response) parameters["response"] = std::string(response);
  if (missoutPopup >= 0) parameters["miss_out_popup"] = missoutPopup;
  analytics->LogEvent(name, parameters, false, false);
}

// Chooses between the video offer and a plain continue button. An unfinished tutorial, a
// tournament match, a draw, missing court data and a refusal from the ads settings all lead to
// continue. The buttons are hidden first, so only the chosen ones appear.
void VSUIManager::ShowRewardVideo() {
  DisableButtons();
  isWin = false;
  if (MatchLinks::tutorial.tutorialFinished() && !MatchLinks::courts.IsTournamentMatch()) {
    // These are the copies in GlobalVariables, so OpenResultMenu or Tut_SetPointsOnly has to run
    // earlier. isWin must be settled here, as the offer's label, delay, analytics and payout all
    // depend on it.
    const int difference = GlobalVariables::userPlayerScore - GlobalVariables::CPUPlayerScore;
    if (difference > 0) isWin = true;
    if (difference == 0) {
      ShowContinue();
      return;
    }
    const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
    if (!court) engine::Debug::LogError("VSUIManager: no court data; no reward video is offered");
    if (court && MatchLinks::ads.showContinueReward(court->ID, isWin)) {
      ShowWatch();
      // The miss-out button appears only after a delay. The name given here must equal the one
      // Finished passes to CancelInvoke, or the button could still turn up after the reward was
      // paid.
      Invoke("ShowMissout", OfferMissoutDelay(), [this] { ShowMissout(); });
      return;
    }
  }
  ShowContinue();
}

void VSUIManager::ShowContinue() {
  if (!continueButton) return;
  continueButton->gameObject()->SetActive(true);
  continueButton->onClick.AddListener(this, [this] { ButtonClicked_Continue(); });
}

void VSUIManager::ShowWatch() {
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  engine::ui::Button* button = nullptr;
  if (isWin) {
    SetText(multiplierText, "x" + std::to_string(OfferMultiplier()));
    button = watchRewardButtonWin.get();
  } else {
    // A loss offer gives back the entry fee, so its button shows that amount instead of a
    // multiplier; without a court the text is empty.
    SetText(coinsText, court ? court->entryFeeString : std::string());
    button = watchRewardButtonLose.get();
  }
  if (button) {
    button->onClick.AddListener(this, [this] { WatchVideoMissoutPopup(); });
    button->gameObject()->SetActive(true);
  }
  LogOffer("qv_rw_popup_shown", true, nullptr, -1);
}

void VSUIManager::ShowMissout() {
  if (!missoutButton) return;
  missoutButton->gameObject()->SetActive(true);
  missoutButton->onClick.AddListener(this, [this] { Missout(); });
}

void VSUIManager::Missout() {
  // Sends 1 when this press is about to open the confirmation pop-up and 0 when it leaves
  // directly, so it has to run before missoutOnce changes.
  LogOffer("qv_rw_popup_response", true, "miss_out", missoutOnce ? 0 : 1);
  ClickSound();
  if (missoutOnce) {
    DisableButtons();
    ButtonClicked_Continue();
  } else {
    LogOffer("qv_rw_missout_popup_shown", false, nullptr, -1);
    MatchLinks::shell.openPopUpMenu(kConfirmMissoutPopup);
  }
  missoutOnce = true;
}

// Prepares the miss-out pop-up for the current offer: it shows the button that fits isWin, hides
// the other, and sets the listener and label. isWin must already be settled by ShowRewardVideo.
void VSUIManager::MissoutReferences(engine::Transform* parent) {
  if (!parent) return;
  engine::Transform* shown = parent->Find(isWin ? kWinButton : kLoseButton);
  engine::Transform* hidden = parent->Find(isWin ? kLoseButton : kWinButton);
  // Hidden before the check for the other button, so the wrong offer does not stay visible when
  // the right button is missing.
  SetActive(ObjectOf(hidden), false);
  if (!shown) {
    engine::Debug::LogError(std::string("VSUIManager: the miss-out pop-up has no \"") +
                            (isWin ? kWinButton : kLoseButton) + "\"");
    return;
  }
  shown->gameObject()->SetActive(true);
  if (auto* button = shown->GetComponent<engine::ui::Button>())
    button->onClick.AddListener(this, [this] { WatchVideo(); });
  std::string label;
  if (isWin) {
    label = "x" + std::to_string(OfferMultiplier());
  } else if (const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt()) {
    label = court->entryFeeString;
  }
  // The label is the fourth child of the button's first child, so the order of those children
  // matters.
  SetText(ComponentOf<engine::ui::TextGraphic>(Child(Child(shown, 0), 3)), label);
}

void VSUIManager::MissoutPopup() {
  LogOffer("qv_rw_missout_popup_response", false, "miss_out", -1);
  ButtonClicked_Continue();
}

void VSUIManager::WatchVideoMissoutPopup() {
  LogOffer("qv_rw_missout_popup_response", false, "watch", -1);
  StartRewardVideo();
}

void VSUIManager::WatchVideo() {
  LogOffer("qv_rw_popup_response", true, "watch", 0);
  StartRewardVideo();
}

// Only starts the video; nothing is paid until the callback reports success to Finished.
void VSUIManager::StartRewardVideo() {
  ClickSound();
  // The answer may come after the scene is gone.
  engine::Ref<VSUIManager> self(this);
  MatchLinks::ads.showRewardVideo(isWin, [self](bool success) {
    if (VSUIManager* screen = self.get()) screen->Finished(success);
  });
}

void VSUIManager::Finished(bool success) {
  // Returning here leaves the buttons and the pending miss-out call as they are, so the player can
  // try again or move on, and the video does not count as watched.
  if (!success) {
    engine::Debug::LogError("Error finishing video for reward");
    return;
  }
  // Set even when no court is found and nothing is paid, so the player gets no interstitial on top
  // of the video when leaving.
  watchedRewardVideo = true;
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  if (!court) {
    engine::Debug::LogError("VSUIManager: no court data; the reward video pays nothing");
  } else if (isWin) {
    // SetupRewards has already paid the prize once, so only the rest is added: a prize of 200 with
    // multiplier 3 pays 600 - 200 = 400.
    PayCoins(court->prize * OfferMultiplier() - court->prize, "rewardvideo_win");
  } else {
    PayCoins(court->entryFee, "rewardvideo_lose");
    SetActive(ObjectOf(Parent(coinsPrizeText)), true);
  }
  if (addCoins) addCoins->SetTrigger(kCoinsTrigger);
  CancelInvoke("ShowMissout");
  // With the buttons gone, the way on is the coin animation, whose finish message leads to
  // Continue.
  DisableButtons();
}

void VSUIManager::DisableButtons() {
  for (engine::ui::Button* button :
       {continueButton.get(), missoutButton.get(), watchRewardButtonWin.get(), watchRewardButtonLose.get()}) {
    if (button) button->gameObject()->SetActive(false);
  }
}

void VSUIManager::WatchVideoChangeCoins() {
  const std::optional<MatchCourt> court = MatchLinks::courts.currentCourt();
  if (!court) return;
  if (isWin) {
    // Shows the whole win, base prize included, though Finished paid only the difference: 200 with
    // multiplier 3 reads 600. Multiplying as double avoids integer overflow, and "N0" formats with
    // group separators and no decimals.
    SetText(coinsPrizeText, engine::Culture::FormatNumber(static_cast<double>(OfferMultiplier()) * court->prize, "N0"));
  } else {
    SetText(coinsPrizeText, court->entryFeeString);
  }
}

// The delay leaves the new amount on screen for a moment before the screen goes home by itself.
void VSUIManager::WatchVideoAnimationFinished() { Invoke("Continue", MatchTuning::Get().result.continueAfterCoins, [this] { Continue(); }); }

void VSUIManager::Continue() {
  ClickSound();
  ButtonClicked_Continue();
}

void VSUIManager::ButtonClicked_Continue() {
  // One way home: a second press while the home scene loads would load it and ask for the interstitial again.
  if (leaving_) return;
  leaving_ = true;
  ReturnToHome();
  ClickSound();
  // The tutorial sends its own event and returns before the interstitial, so no ad follows it.
  if (tutorial) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LogEvent("qv_tutorial_win_screen_continue", false);
    } else {
      engine::Debug::LogError("No AnalyticsManager; event not sent: qv_tutorial_win_screen_continue");
    }
    return;
  }
  if (!watchedRewardVideo) MatchLinks::ads.showEndOfMatchInterstitial();
}

void VSUIManager::ReturnToHome() {
  // Loading comes first and does not depend on the sounds: without a sound manager the player
  // still gets home, only without the music fade and the bounce.
  MatchLinks::shell.loadSceneWithTransition(kHomeScene);
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) {
    sounds->FadeOutMusic();
    sounds->PlayRegularSoundWithDelay(SoundsGameplay::TransitionBallBounce,
                                       MatchTuning::Get().result.transitionSoundDelay);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Tutorial result

void VSUIManager::Tut_SetPointsOnly() {
  engine::Debug::Log("[TUT] DAJ MI SCORE, player: {}, CPU: {}", totalScore, totalScoreCPU);
  // Makes the same copies as OpenResultMenu without opening the menu, for when only the stored
  // scores are needed.
  GlobalVariables::userPlayerScore = totalScore;
  GlobalVariables::CPUPlayerScore = totalScoreCPU;
}

void VSUIManager::Tut_ShowStatisticsScreenAndSetPoints() {
  OpenResultMenu();
  Tut_SetupRewards();
}

// Treats the player as the winner whatever the totals say: the badge goes to the left column. The
// amounts are the starting gold and gems, not a court's prize, and every call pays them again, so
// it must run once.
void VSUIManager::Tut_SetupRewards() {
  SetText(coinsPrizeText, std::to_string(GlobalVariables::startingGold));
  SetActive(ObjectOf(Parent(coinsPrizeTextCPU)), false);
  PayCoins(GlobalVariables::startingGold, "startingCurrency");
  MatchLinks::shell.addDiamonds(GlobalVariables::startingGems, "startingCurrency");
  PlaceWinnerBadge(leftPlayerHolder);
}
