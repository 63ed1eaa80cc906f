#pragma once
// The match director of a court scene: it prepares both shooters once they have registered, runs the
// 3-2-1-"GO!" countdown that starts the clock and the opponent's shooting, reacts to the app being paused,
// ends the match on surrender, and, when the statistics report the match over, hands the result to the result
// screen and books it: the pending loot box of a won regular match, the tournament's win or loss, the season
// points. Once the result menu has opened it stages both characters for the result.

#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/render/Camera.h"

class BallLauncherCPU;
class CPUDifficultyData;
class IntVariable;
class PlayerController;
class PlayerControllerCPU;
class SkillsConfigSO;
class VSUIManager;

class VSGameplayManager : public engine::Behaviour {
 public:
  enum class MatchPhase { START = 0, COUNTDOWN = 1, MATCH_STARTED = 2, GAME_OVER = 3 };

  // The pending-box record the home scene reads: box id + "#" + court name.
  static constexpr const char* kLootBoxDocument = "lootbox";
  static constexpr const char* kHasLootBoxToAddKey = "HasLootBoxToAdd";
  // The season-pass points asset.
  static constexpr const char* kCurrentTierPointsAsset = "CurrentTierPoints";
  // The opponent's difficulty record the match uses.
  static constexpr int kMatchDifficulty = 4;

  engine::Ref<PlayerController> playerController;
  engine::Ref<PlayerControllerCPU> playerControllerCPU;
  engine::Ref<BallLauncherCPU> ballLauncherCPU;
  engine::Ref<VSUIManager> vsUIManager;
  CPUDifficultyData* difficultyData = nullptr;
  engine::Ref<engine::Camera> mainCamera;
  IntVariable* currentTierPoints = nullptr;
  SkillsConfigSO* skillsConfigSO = nullptr;
  MatchPhase matchPhase = MatchPhase::START;
  int countdownCounter = 3;
  int pauseBehaviorVariant = 1;
  bool interruptPopupShown = false;
  int shotsToThrow = 0;
  int tempAcc = -1, tempSpd = -1, tempLck = -1, tempSta = -1;

  static bool applicationIsQuitting;

  // The scene's director; nothing once the app quits; an error line when the scene has none.
  static VSGameplayManager* Instance();
  // The shooters register themselves when their characters are spawned (quietly: a scene without a director
  // has no match to join).
  static void RegisterPlayer(PlayerController& shooter);
  static void RegisterOpponent(PlayerControllerCPU& shooter);

  void PlayersTakeBall();
  void StartMatch(float initialDelay);
  // The end of a regular match and of a tournament match (called by the statistics).
  void ShowStatistics();
  void ShowStatisticsTournamentMatch();
  // The result menu has opened: the characters' result poses, the result sound, the reward offer.
  void OnRoundEndOpened();
  void PlaySoundWinLoseDraw();
  void OnAppPause(bool pause);
  // Ends the match at once (surrender).
  void FinishMatch();
  // The app was paused during the match, which then ends at the interrupt pop-up without a result.
  bool matchInterrupted() const { return interrupted_; }

  // The parameters of the match analytics events; the end events add the points and the result, a
  // tournament's events the tournament and (at the end) its booked matches.
  static AnalyticsParameters MatchAnalyticsParameters(bool endOfMatch);

  // Development controls.
  void ButtonClicked_InstantWin();
  void ButtonClicked_InstantLose();
  void TEMP_RefreshAcc(const std::string& text);
  void TEMP_RefreshSpd(const std::string& text);
  void TEMP_RefreshLck(const std::string& text);
  void TEMP_RefreshSta(const std::string& text);
  void TEMP_ToggleGetBall(bool status);
  void TEMP_Start();

  static void ResetStatics();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Countdown(float initialDelay);
  engine::Routine OnResumeAfterDelay(float seconds);
  void AddSeasonPoints();
  // The result screen opens, unless the match was interrupted (then nothing is booked: false).
  bool HandOverResult();
  void InstantResult(int player, int opponent);

  // The app was paused during the match: it ends at the interrupt pop-up, without a result.
  bool interrupted_ = false;
  inline static engine::Ref<VSGameplayManager> instance;
};
