/*
 * Turns presses into jumps and releases into timed shots for the human player. Update reads the
 * input and either acts on it at once or keeps it in jumpWhenYouCan or shootWhenYouCan, which
 * TakeBall and ShootEnabled honour later. ShootMethod lets go of the ball, the bar hooks draw the
 * bar and settle the precision, and RealShot hands that precision to the BallLauncher before
 * stamina and speed are reduced. SetReferencesAndStart has to run before play, and
 * ApplyPlayerBoost sets the bar balance before the skills because the skills multiply the pick-up
 * speed that the balance wrote.
 */
#include "match/shooter/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "foundation/logging/DebugColor.h"
#include "match/MatchLinks.h"
#include "match/director/VSGameplayManager.h"
#include "match/TraceText.h"
#include "match/audio/SoundManagerGameplay.h"
#include "match/clock/TimerTickGameplay.h"
#include "match/launch/BallLauncher.h"
#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/ShootingManager.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/events/EventSystem.h"

// These hashes are static, so all player shooters share one set; the base class writes them
// through SetHashes and reads them through the virtual getters.
int PlayerController::getBallHash = 0;
int PlayerController::jumpHash = 0;
int PlayerController::shootHash = 0;
engine::Event<float> PlayerController::PlayerFinished;

namespace {
// The constant exists for its side effect: initialising it registers the reset while the program's
// statics are being set up.
const bool registered = engine::ProcessState::RegisterReset("PlayerController", [] { PlayerController::ResetStatics(); });

// The power-bar sprites the shooter shows.
constexpr int kNormalBarSprite = 1;
constexpr int kDescendingBarSprite = 2;

// Returns the length of the first clip with this name, or 0 when there is none;
// ApplyPowerBarBalance relies on that 0 to detect a missing clip.
float ClipLength(const engine::anim::Animator& animator, const char* name) {
  for (const engine::anim::AnimationClip& clip : animator.animationClips()) {
    if (clip.name == name) return clip.length;
  }
  return 0.f;
}

// With a touch on the screen the first finger is tested; otherwise -1 is passed as the pointer.
// Without an event system nothing counts as a control, so the input goes through to the game.
bool PointerOverControl() {
  const int pointerId = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : -1;
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  return events && events->IsPointerOverGameObject(pointerId);
}
}  // namespace

void PlayerController::ResetStatics() {
  getBallHash = 0;
  jumpHash = 0;
  shootHash = 0;
  // Static subscribers outlive a scene, so they are dropped here together with the hashes.
  PlayerFinished.Clear();
}

void PlayerController::Awake() {
  // The same rig serves the menus, where it does not shoot.
  if (engine::SceneManager::activeSceneName().find("Home") != std::string::npos) {
    // Destroys this component alone; the rig itself stays. Returning at once leaves the animator
    // reference unset and the shooter messages undeclared in such a scene.
    engine::Destroy(this);
    return;
  }
  playerAnimator = GetComponent<engine::anim::Animator>();
  DeclareShooterMessages();
}

void PlayerController::Start() { engine::Application::setTargetFrameRate(kTargetFrameRate); }

void PlayerController::SetHashes(int getBall, int jump, int shoot) {
  getBallHash = getBall;
  jumpHash = jump;
  shootHash = shoot;
}

// The references are stored first, so that the match manager and BindStage meet a shooter that
// already has its mode, UI, net and character.
void PlayerController::SetReferencesAndStart(engine::Ref<GameplayMode> mode, engine::Ref<PlayerControllerUI> ui,
                                             engine::Ref<engine::physics::Cloth> cloth,
                                             engine::Ref<engine::Transform> character) {
  gameplayMode = std::move(mode);
  playerControllerUI = std::move(ui);
  net = std::move(cloth);
  playerTransform = std::move(character);
  VSGameplayManager::RegisterPlayer(*this);
  BindStage(MatchLinks::items.playerBallItem(), false);
}

// The order matters: the balance overwrites the animator's GetBallSpeed, and ApplySkills then
// multiplies it by the running speed. Swapped, the skill's share would be lost.
void PlayerController::ApplyPlayerBoost(const SkillsConfigSO& skillConfig) {
  ApplyPowerBarBalance(kBaseTimeForPerfectShot, GlobalVariables::powerBarSpeedModifPercent);
  ApplySkills(skillConfig);
}

void PlayerController::ApplyPowerBarBalance(float nominal, float modifier) {
  // The power bar: its top comes T after its start; the pick-up plays faster or slower by as much as the bar
  // is longer or shorter than its base length, so that the whole shot keeps its rhythm.
  timeForPerfectShot = nominal * (100.f + modifier) / 100.f;
  // With nominal 1 and modifier 10 the bar's top comes after 1.1 s; with modifier -10 it comes
  // after 0.9 s.
  engine::Debug::Log("KOLIKO JE TIME FOR PERFECT SHOT: {}", Trace(timeForPerfectShot));
  const float pickUpLength = playerAnimator ? ClipLength(*playerAnimator, kPickUpClip) : 0.f;
  // The bar's extra length, computed from the modifier itself so that no modifier means exactly none.
  const float extra = nominal * modifier / 100.f;
  // Works out to extra minus 0.03 s. For nominal 1 and modifier 10, extra is 0.1 and shift 0.07;
  // for modifier -10, shift is -0.13. A zero extra skips the subtraction, so an unmodified bar
  // leaves the pick-up at speed 1.
  const float shift = extra != 0.f ? (extra * kClipFrameRate - 0.72f) / kClipFrameRate : 0.f;
  float pickUpSpeed = 1.f;
  if (pickUpLength > shift && pickUpLength > 0.f) {
    // Playing at this speed makes the clip last pickUpLength minus shift. A 0.7 s clip with shift
    // 0.07 gets speed 0.7 / 0.63, about 1.11, and lasts 0.63 s. The check above keeps the divisor
    // positive.
    pickUpSpeed = pickUpLength / (pickUpLength - shift);
  } else {
    engine::Debug::LogError(std::string("The character's animator has no usable clip \"") + kPickUpClip +
                            "\"; the pick-up keeps its own speed");
  }
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", pickUpSpeed);
  engine::Debug::Log("KOLIKI JE NEW PARAMETER: {}", Trace(pickUpSpeed));
  // A shorter bar stretches the pick-up, and the jump is sped up to win that time back. With shift
  // -0.13 the pick-up lasts 0.13 s longer, so a 0.5 s jump gets speed 0.5 / 0.37, about 1.35. A
  // jump clip no longer than the gain keeps its speed.
  if (modifier < 0.f && playerAnimator) {
    const float jumpLength = ClipLength(*playerAnimator, kJumpClip);
    const float gained = pickUpLength / pickUpSpeed - pickUpLength;
    if (jumpLength > gained) playerAnimator->SetFloat("JumpSpeed", jumpLength / (jumpLength - gained));
  }
}

void PlayerController::TEMP_ApplyPlayerBoost(const SkillsConfigSO& skillConfig, int accuracy, int speed, int stamina,
                                             int luck) {
  DebugColor::Log(DebugColor::Colors::yellow, "[SKILLS] ACC: {}, SPD: {}, LCK: {}, STA: {}", accuracy, speed, luck,
                  stamina);
  if (accuracy != -1) totalAccuracySkill = accuracy;
  if (speed != -1) totalSpeedSkill = speed;
  if (stamina != -1) totalStaminaSkill = stamina;
  if (luck != -1) totalLuckSkill = luck;
  ApplyStamina(skillConfig);
  ApplySpeed(skillConfig);
  if (BallLauncher* launcher = BallLauncher::Instance()) {
    launcher->setPlayerLevelIndex(skillConfig.GetAccuracyRefValueForScoreChances(totalAccuracySkill));
    int maxShots = 0, chance = 0, cooldown = 0;
    skillConfig.GetLuckConfigParams(totalLuckSkill, maxShots, chance, cooldown);
    launcher->SetupLuckConfig(maxShots, chance, cooldown);
  }
  // Sets the parameter instead of multiplying it, so repeated calls with new totals do not build
  // up.
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", speedAffectsGetBall ? runningSpeed : 1.f);
}

// Without a SkillsController the item totals are 0, and StaminaTotal may still adjust the stamina.
// Accuracy and luck reach the launcher only if it exists by now.
void PlayerController::ApplySkills(const SkillsConfigSO& skillConfig) {
  SkillsController* skills = SkillsController::Instance();
  totalStaminaSkill = StaminaTotal(skills ? static_cast<int>(skills->GetStamina()) : 0);
  engine::Debug::Log("[SKILLS] STAMINA - total skill: {}", totalStaminaSkill);
  totalAccuracySkill = skills ? static_cast<int>(skills->GetAccuracy()) : 0;
  engine::Debug::Log("[SKILLS] ACCURACY - total skill: {}", totalAccuracySkill);
  totalSpeedSkill = skills ? static_cast<int>(skills->GetSpeed()) : 0;
  engine::Debug::Log("[SKILLS] SPEED - total skill: {}", totalSpeedSkill);
  totalLuckSkill = skills ? static_cast<int>(skills->GetLuck()) : 0;
  engine::Debug::Log("[SKILLS] LUCK - total skill: {}", totalLuckSkill);

  ApplyStamina(skillConfig);
  BallLauncher* launcher = BallLauncher::Instance();
  const int level = skillConfig.GetAccuracyRefValueForScoreChances(totalAccuracySkill);
  if (launcher) launcher->setPlayerLevelIndex(level);
  engine::Debug::Log("[SKILLS] ACCURACY - PLAYER SKILL LEVEL: {}, u ball launcher: {}", level,
                     launcher ? launcher->PlayerLevelIndex() : 0);
  int maxShots = 0, chance = 0, cooldown = 0;
  skillConfig.GetLuckConfigParams(totalLuckSkill, maxShots, chance, cooldown);
  if (launcher) launcher->SetupLuckConfig(maxShots, chance, cooldown);
  ApplySpeed(skillConfig);
  // Has to follow ApplySpeed, because it reads runningSpeed.
  ApplyGetBallSpeed();
}

// Multiplies the value already in the animator: a balanced 1.11 with running speed 1.2 becomes
// about 1.33. A second call would multiply again, so it belongs to the once-per-match set-up.
void PlayerController::ApplyGetBallSpeed() {
  if (speedAffectsGetBall && playerAnimator) {
    const float speed = playerAnimator->GetFloat("GetBallSpeed") * runningSpeed;
    playerAnimator->SetFloat("GetBallSpeed", speed);
    currentPlayerSpeed = speed;
    DebugColor::Log(DebugColor::Colors::lime, "[SKILLS] TOTAL PLAYER SPEED: {}", Trace(speed));
  }
}

void PlayerController::StartTimer() {
  // Set even when there is no clock. From here on Update accepts presses with an empty hand, and
  // ShootMethod does not start the clock a second time.
  timerStarted = true;
  if (TimerTickGameplay* clock = TimerTickGameplay::Instance()) clock->StartTicking(false);
}

void PlayerController::EndRoundManually() { RaiseWithSecondsLeft(PlayerFinished); }

void PlayerController::Update() {
  if (gameOver || !CanPlay) return;
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  if (!pressed && !released) return;
  // Tested after the button checks, so the event system is asked only in frames with a press or a
  // release.
  if (PointerOverControl()) return;
  if (hasBall) {
    if (!shooting) {
      // A ball in the hand and no jump running: only a press matters, and a release is ignored.
      if (pressed) StartJump();
    } else if (released) {
      if (shootEnabled) {
        ShootMethod();
      } else {
        // The release came before the window opened; ShootEnabled fires the shot when it does.
        shootWhenYouCan = true;
      }
    }
    return;
  }
  if (pressed && timerStarted) jumpWhenYouCan = true;
}

void PlayerController::TakeBall() {
  if (playerAnimator) {
    DebugColor::Log(DebugColor::Colors::white, "CURRENT ANIMATOR SPEED: {}",
                    Trace(playerAnimator->GetFloat("GetBallSpeed")));
  }
  engine::physics::Rigidbody* body = nullptr;
  if (HoldNextBall(body)) {
    if (BallLauncher* launcher = BallLauncher::Instance()) launcher->ballRigidbody = body;
    // The flag is cleared before the jump starts, so one kept press gives one jump. It is honoured
    // only when a ball was really taken; with none left the press stays kept.
    if (jumpWhenYouCan) {
      jumpWhenYouCan = false;
      StartJump();
    }
  }
  if (playerControllerUI) playerControllerUI->ResetProgressBar();
}

// Opens the release window, or spends a release that was kept from before it. In the second case
// the window is not marked open here, as the shot is already under way.
void PlayerController::ShootEnabled() {
  if (shootWhenYouCan) {
    shootWhenYouCan = false;
    ShootMethod();
    return;
  }
  shootEnabled = true;
}

void PlayerController::ShootMethod() {
  if (gameOver) return;
  Release();
  // The clock starts after the ball is released, and only for the first shot; a subclass can turn
  // this off through FirstShotStartsClock.
  if (!timerStarted && FirstShotStartsClock()) StartTimer();
}

void PlayerController::RealShot() {
  // Drops a press kept from before the ball left; a later one queues the jump for the next ball.
  jumpWhenYouCan = false;
  engine::Transform* ball = BeginRealShot();
  if (!ball) return;
  if (BallLauncher* launcher = BallLauncher::Instance()) {
    // The launcher works on its current ball, so the body is set first; the moneyball check and
    // the scoring chance come next, and Launch last.
    launcher->ballRigidbody = ball->gameObject()->GetComponent<engine::physics::Rigidbody>();
    launcher->CheckIfCurrentBallIsMoneyball();
    launcher->FindPercentOfScore(powerBarPrecision, redColorSet);
    launcher->Launch(playerTransform ? playerTransform->right() : transform()->right());
  }
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayFingersSound(SoundsGameplay::Fingers);
  ReduceSkills();
  FinishRealShot(*ball);
}

void PlayerController::ReduceSkills() {
  if (playerControllerUI) playerControllerUI->StartCoroutine(playerControllerUI->ReduceStaminaBarRoutine(substractValueStamina));
  DecaySpeed();
  // From the first shot on the pick-up follows the running speed alone, never slower than its own pace.
  const float pickUpSpeed = speedAffectsGetBall && runningSpeed >= 1.f ? runningSpeed : 1.f;
  currentPlayerSpeed = pickUpSpeed;
  if (playerAnimator) playerAnimator->SetFloat("GetBallSpeed", pickUpSpeed);
  UpdateRunBlend();
  DebugColor::Log(DebugColor::Colors::magenta, "[SKILLS] DAJ MI RUNNING SPEED: {}, DAJ MI BLEND TREE PARAM: {}",
                  Trace(runningSpeed), Trace(runBlend));
  DebugColor::Log(DebugColor::Colors::yellow, "[SKILLS] RUNNING SPEED ANIMATOR: {}, PLAYER RUNNING SPEED: {}",
                  Trace(runningSpeedAnimator), Trace(runningSpeed));
}

void PlayerController::OnBarStarted() {
  if (!playerControllerUI) return;
  playerControllerUI->PlayAnimArrowsUp();
  playerControllerUI->UpdateProgressBar(kNormalBarSprite);
  SetBarFill(0.f);
}

void PlayerController::OnBarFill(float fill) { SetBarFill(fill); }

void PlayerController::OnBarDescending() {
  if (!playerControllerUI) return;
  playerControllerUI->UpdateProgressBar(kDescendingBarSprite);
  playerControllerUI->PlayAnimArrowsDown();
}

float PlayerController::FinishBar(float x) {
  DebugColor::Log(DebugColor::Colors::aqua, "POWER BAR PRECISION INITIAL: {}", Trace(x));
  // Past the top the precision falls as the bar does, down to nothing once the bar is empty.
  if (x > 1.f) x = std::max(0.f, 2.f - x);
  if (!redColorSet && playerControllerUI) playerControllerUI->UpdateProgressBar(kNormalBarSprite);
  x = std::fabs(x);
  x = std::min(x + static_cast<float>(totalAccuracySkill) / 100.f, 1.f);
  // The bar shows the precision with the accuracy bonus included; outside a shot it is emptied.
  SetBarFill(shooting ? x : 0.f);
  DebugColor::Log(DebugColor::Colors::aqua, "TOTAL ACCURACY SKILL: {}", totalAccuracySkill);
  DebugColor::Log(DebugColor::Colors::aqua, "POWER BAR PRECISION END: {}", Trace(x));
  return x;
}

void PlayerController::SetBarFill(float fill) const {
  if (playerControllerUI && playerControllerUI->power) playerControllerUI->power->setFillAmount(fill);
}

ShootingManagerBase* PlayerController::RackHolder() const { return ShootingManager::Instance(); }
