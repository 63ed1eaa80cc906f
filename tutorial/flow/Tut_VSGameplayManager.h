#pragma once
// The tutorial court's match manager: it places the two picked characters, runs the solo drill and the match
// against the scripted opponent with its countdown, sends the player on after a win or into a replay after a
// loss or a draw, and shows the result with the starting balances and the queued tutorial pack.
// Besides its own step actions it carries the two the court's controller needs from the match: the clock's
// length (SetupGameplayTimer, from the controller's gameplayTimerDurationInSeconds) and the removal of the
// drill's screen (DestroyTutUIManager).

#include <string>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/render/Camera.h"

class BallLauncherCPU;
class CPUDifficultyData;
class SkillsConfigSO;
class TimerTickGameplay;
class TutorialController;
class Tut_CustomizationPlayerHolder;
class Tut_PlayerController;
class Tut_PlayerControllerCPU;
class VSStatisticsCPU;
class VSStatisticsPlayer;
class VSUIManager;

class Tut_VSGameplayManager : public engine::Behaviour {
 public:
  // The tutorial's own pack and the court its win counts on.
  static constexpr const char* kTutorialPack = "lootbox_tutorial";
  static constexpr const char* kTutorialCourt = "Court 1";
  // The opponent's difficulty row.
  static constexpr int kDifficulty = 4;
  // The opponent's shots when the row plans none.
  static constexpr int kDefaultShotsToThrow = 25;
  // Where a character waits out of view (local x).
  static constexpr float kOutOfView = -50.f;

  static bool applicationIsQuitting;

  // The scene's manager; none once the app quits; an error line when the scene has none.
  static Tut_VSGameplayManager* Instance();
  static void ResetStatics();

  // Scene references.
  engine::Ref<VSUIManager> vsUIManager;
  engine::Ref<VSStatisticsPlayer> vSStatisticsPlayer;
  engine::Ref<VSStatisticsCPU> vSStatisticsCPU;
  engine::Ref<BallLauncherCPU> ballLauncherCPU;
  CPUDifficultyData* cpuDifficultyDataScriptableObj = nullptr;
  SkillsConfigSO* skillsConfigSO = nullptr;
  engine::Ref<Tut_CustomizationPlayerHolder> playerCustomizationHolder;
  engine::Ref<Tut_CustomizationPlayerHolder> cpuPlayerCustomizationHolder;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<TutorialController> tutorialController;
  engine::Ref<TimerTickGameplay> gameplayTimer;

  // Run time.
  engine::Ref<Tut_PlayerController> playerController;
  engine::Ref<Tut_PlayerControllerCPU> playerControllerCPU;
  int shotsToThrow = 0;
  bool playerMoved = false;
  bool cpuMoved = false;
  int tempAcc = -1, tempSpd = -1, tempLck = -1, tempSta = -1;

  // The pick's placement: the chosen character becomes the player, the other the opponent.
  void SetupPlayersAfterPlayerSelection(engine::Transform& player, engine::Transform& opponent);
  // A resume after the drill: both characters out of view.
  void DisablePlayersOnStart();

  // Step actions.
  void ShowPlayer();
  void EnablePlayerToShoot();
  void DisablePlayerToShoot();
  void SetupGameplayTimer();
  void DestroyTutUIManager();
  void StartTutorialWithOpponent();
  void StartMatch(float initialDelay);
  void ResetGameplayMatch();
  void ShowStatistics();
  void OnRoundEndOpened();
  void PlaySoundWinLoseDraw();
  // The match summary's end of the tutorial match: a win goes on, a loss or a draw to the replay.
  void TutorialPhaseBranch();
  void PlayersTakeBall();

  // Development only.
  void ButtonClicked_InstantWin();
  void ButtonClicked_InstantLose();
  void TEMP_RefreshAcc(const std::string& text);
  void TEMP_RefreshSpd(const std::string& text);
  void TEMP_RefreshLck(const std::string& text);
  void TEMP_RefreshSta(const std::string& text);
  void TEMP_ToggleGetBall(bool status);
  void TEMP_Start();

  // The opponent's planned points for the match (drawn at the set-up).
  int PointsForCPU() const { return pointsForCPU_; }
  // The match has been started and its countdown has reached "GO!".
  bool Playing() const { return playing_; }
  // The result of the won match has been shown.
  bool ResultShown() const { return resultShown_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  engine::Routine SetupRoutine();
  engine::Routine Countdown(float initialDelay);
  void ResetStatistics();
  void InstantResult(int player, int opponent);
  void BackToOrigin();

  int pointsForCPU_ = 0;
  bool playing_ = false;
  bool resultShown_ = false;
  inline static engine::Ref<Tut_VSGameplayManager> instance;
};
