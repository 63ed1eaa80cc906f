#pragma once
// The screen of a court scene: the match half (running scores, header, countdown, shot notices, the phone
// hint, surrender) and the result half (outcome, rewards, the won box, the rewarded video, leaving).
//
// The running totals decide the result: the ball events add to them, surrender and the development results
// set them (SetTotalScores, which also keeps the statistics from overwriting the final score), and the result
// copies them into GlobalVariables::userPlayerScore / CPUPlayerScore.
//
// Scene layout this component relies on (every reference below is set by the scene wiring):
//
//   screen object (this component; also the object the coin animation's events and the scene's bound
//   actions reach by name: "WatchVideoChangeCoins", "WatchVideoAnimationFinished", "Continue",
//   "ShowMissout", "MissoutPopup", "TransitionArrivalWithDelay", "ButtonClicked_Continue")
//   └─ "TransitionScreen"                        hidden until TransitionArrivalWithDelay
//        └─ child 0                              an Animator with the state "Arrival"
//
//   parent of countdownHolder
//   ├─ countdownHolder                           hidden until the countdown; child 0 carries an Animator with
//   │                                            the states "Count", "CountSpeed", "Departing"
//   └─ "MiniPhone"                               hidden; shown once per device as the phone hint
//
//   each notification holder (an Animator with the state "ShootsNotificationAnimation"); the early and late
//   holders have at least five children, child 4 holding the text of the notice
//
//   boosterHolderPlayer / boosterHolderCPU       objects holding the booster images boosterPlayer / boosterCPU
//
//   result columns leftPlayerHolder / rightPlayerHolder
//     └─ child 0 └─ child 0                      a text: the name
//   trophy texts totalTrophiesText / totalTrophiesTextCPU
//     parent: the trophy row; grandparent: holds (as a descendant) an object "TotalScore" with a text
//   prize texts coinsPrizeText / coinsPrizeTextCPU   parent: the prize row
//   winnerHolder                                 child 0 the winner mark, child 1 the draw mark
//   lootBoxHolder                                child 0 decoration, child 1 an Image (the box), child 2 a text
//                                                (its name), child 3 the slots-full mark
//   addCoins                                     the coin Animator: trigger "Play"; its clip raises
//                                                "WatchVideoChangeCoins" then "WatchVideoAnimationFinished"
//
//   pop-up "ConfirmMissout": its panel is passed to MissoutReferences and holds the children "WinButton" and
//   "LoseButton" (each a Button; the label is the text of child 3 of the button's child 0); its miss-out
//   choice calls MissoutPopup.
//
// What the linked services mean when unset (MatchLinks): no player trophies (0), the name "Player", no
// booster or character icon change, no menus, pop-ups or toast, no court (the result then pays nothing,
// moves no trophies and offers no video, with an error line), no wallet (an error line for each payment
// lost), no video offer (Continue only), the default miss-out delay (2 s) and multiplier (2), no interstitial,
// the tutorial finished (checkpoint above 0, no solo drill), no tutorial launcher events.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "match/launch/IShotNotices.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

struct MatchCourt;

class VSUIManager : public engine::Behaviour, public IShotNotices {
 public:
  // Names the screen uses.
  static constexpr const char* kNotificationState = "ShootsNotificationAnimation";
  static constexpr const char* kMiniPhoneKey = "MiniPhoneTutorialShown";
  static constexpr const char* kMiniPhoneDocument = "global";
  static constexpr const char* kOptimizationScene = "OptimizationTest";
  static constexpr const char* kSurrenderPopup = "SurrenderPopup";
  static constexpr const char* kRoundEndMenu = "RoundEndMenu";
  static constexpr const char* kConfirmMissoutPopup = "ConfirmMissout";
  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr const char* kWinPlacement = "AdditionalCoinsOnWin";
  static constexpr const char* kLosePlacement = "GetBackCoinsOnLose";

  // ---- Match ----
  int totalScore = 0;
  int totalScoreCPU = 0;
  engine::Ref<engine::ui::TextGraphic> scoreValue;
  engine::Ref<engine::ui::TextGraphic> scoreValueCPU;
  engine::Ref<engine::ui::TextGraphic> playerName;
  engine::Ref<engine::ui::TextGraphic> playerNameCPU;
  engine::Ref<engine::ui::TextGraphic> trophyAmount;
  engine::Ref<engine::ui::TextGraphic> trophyAmountCPU;
  engine::Ref<engine::GameObject> countdownHolder;
  engine::Ref<engine::ui::TextGraphic> countdown;
  engine::Ref<engine::anim::Animator> perfectNotifHolder;
  engine::Ref<engine::anim::Animator> brickBallNotifHolder;
  engine::Ref<engine::anim::Animator> airBallNotifHolder;
  engine::Ref<engine::anim::Animator> earlyNotifHolder;
  engine::Ref<engine::anim::Animator> lateNotifHolder;
  engine::Ref<engine::anim::Animator> luckyShotNotifHolder;
  int notificationHashId = 0;
  engine::Ref<engine::ui::Image> boosterPlayer;
  engine::Ref<engine::ui::Image> boosterCPU;
  engine::Ref<engine::GameObject> boosterHolderPlayer;
  engine::Ref<engine::GameObject> boosterHolderCPU;
  // One icon per booster, indexed by the booster's number within its category.
  std::vector<std::shared_ptr<engine::Sprite>> boostersSprites;
  engine::Ref<engine::ui::Image> characterPlayer;
  engine::Ref<engine::ui::Image> characterCPU;
  engine::Ref<engine::ui::Button> statisticsButton;
  engine::Ref<engine::ui::Button> surrenderButton;
  engine::Ref<engine::ui::Button> surrenderYesButton;
  // The tutorial's match.
  bool tutorial = false;
  // Set by the play button; nothing reads it.
  bool playMatchClicked = false;

  // ---- Result ----
  engine::Ref<engine::Transform> leftPlayerHolder;
  engine::Ref<engine::Transform> rightPlayerHolder;
  engine::Ref<engine::ui::TextGraphic> totalTrophiesText;
  engine::Ref<engine::ui::TextGraphic> totalTrophiesTextCPU;
  engine::Ref<engine::ui::TextGraphic> coinsPrizeText;
  engine::Ref<engine::ui::TextGraphic> coinsPrizeTextCPU;
  engine::Ref<engine::Transform> winnerHolder;
  engine::Ref<engine::Transform> lootBoxHolder;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::ui::Button> missoutButton;
  engine::Ref<engine::ui::Button> watchRewardButtonWin;
  engine::Ref<engine::ui::Button> watchRewardButtonLose;
  engine::Ref<engine::ui::TextGraphic> multiplierText;
  engine::Ref<engine::ui::TextGraphic> coinsText;
  engine::Ref<engine::anim::Animator> addCoins;
  // This result is a win (set by the reward offer).
  bool isWin = false;
  // A reward video paid out on this screen.
  bool watchedRewardVideo = false;
  // The miss-out confirmation was shown in this run of the app.
  static bool missoutOnce;

  // ---- Match operations ----
  void IncreaseScore(int increment, int positionIndexIrrelevant, int ballIndexIrrelevant);
  void IncreaseScoreCPU(int increment, int positionIndexIrrelevant, int ballIndexIrrelevant);
  // Sets both totals and the result's final-score texts; the statistics then leave the score alone.
  void SetTotalScores(int value1, int value2);
  void OverrideCPUScore(int value);
  void Tut_ResetScore();

  // Countdown display, driven by the director.
  void ActivateCountdown();
  void CountdownCount(const std::string& text);
  void CountdownCountSpeed(const std::string& text);
  void CountdownDeparting(const std::string& text);
  void SetCountdownText(const std::string& text);

  void InitializeHeader();
  void DeterminAndSetCharacterIcons();
  void SetCharacterIcons(int indexPlayer, int indexCPU);

  void PerfectBallNotification();
  void BrickBallNotification();
  void AirBallNotification();
  void LuckShotNotification();
  void EarlyOrLateNotification(bool isLate, bool isSlightly) override;
  void CheckMiniPhoneTutorial();

  void PlaySoundWinLoseDraw();
  void ButtonClicked_Statistics();
  void ButtonClicked_SurrenderMatch();
  void ButtonClicked_SurrenderYes();
  void TransitionArrivalWithDelay();
  void ButtonClicked_PlayMatch();
  void DisplayVSInitialScreen(float delay);
  void UpdateHeaderData();
  void NextButtonArrival();
  void OnShopOpenedFadeAnimator();
  void HandleSystemBack();

  // ---- Result operations ----
  // Result half, driven by the director.
  void ShowStatisticsScreenAndSetPoints();
  void SetupRewards();
  void SetupRewardsTournamentMatch();
  void DisableLootBox();
  void SetupLootBox(const std::string& lootBoxID, bool canAddLootBox);

  // The reward offer, once the result menu has opened.
  void ShowRewardVideo();
  void ShowContinue();
  void ShowWatch();
  void ShowMissout();
  void Missout();
  // Sets up the miss-out confirmation; parent is its panel.
  void MissoutReferences(engine::Transform* parent);
  void MissoutPopup();
  void WatchVideo();
  void WatchVideoMissoutPopup();
  void Finished(bool success);
  void DisableButtons();
  // The coin animation's moments.
  void WatchVideoChangeCoins();
  void WatchVideoAnimationFinished();
  void Continue();

  void ButtonClicked_Continue();
  void ReturnToHome();

  // The tutorial's result.
  void Tut_SetPointsOnly();
  void Tut_ShowStatisticsScreenAndSetPoints();
  void Tut_SetupRewards();

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void PlayNotification(engine::anim::Animator* holder) const;
  void PlayCountdownState(const char* state, const std::string& text);
  void OpenResultMenu();
  void PlaceWinnerBadge(engine::Transform* column);
  void ShowDrawMark();
  void PayCoins(int amount, const std::string& mechanism) const;
  void StartRewardVideo();
  void LogOffer(const std::string& name, bool withMissoutTime, const char* response, int missoutPopup) const;
  int OfferMultiplier() const;
  float OfferMissoutDelay() const;
  static void ClickSound();

  std::vector<engine::Subscription> subscriptions_;
  // Continue was pressed: later presses while the home scene loads do nothing.
  bool leaving_ = false;
};
