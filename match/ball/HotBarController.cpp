/*
 * Counts the player's hits into a bar and runs the fireball once it is full. Control enters
 * through BallData's hit and miss events; fireEffectActive decides whether a hit fills the bar or
 * belongs to a running fireball. Both endings, the next hit or the timer, go through
 * DisableFireballEffects, which undoes what the start switched on and tells the balls through
 * OnFireballEnd.
 */
#include "match/ball/HotBarController.h"

#include "match/audio/SoundManagerGameplay.h"
#include "match/ball/BallData.h"
#include "match/launch/BallLauncher.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/time/Time.h"

bool HotBarController::fireEffectActive = false;
HotBarController::FireballEvent HotBarController::OnFireballStart;
HotBarController::FireballEvent HotBarController::OnFireballEnd;

namespace {
const bool registered = engine::ProcessState::RegisterReset("HotBarController", [] { HotBarController::ResetStatics(); });
// The fireball's look before a timed fireball starts draining.
constexpr float kCountdownLeadSeconds = 0.5f;
}  // namespace

void HotBarController::ResetStatics() {
  fireEffectActive = false;
  OnFireballStart.Clear();
  OnFireballEnd.Clear();
}

// The flag is static and outlives the component; left set, it would keep new hits from filling the
// bar.
void HotBarController::Awake() { fireEffectActive = false; }

void HotBarController::OnEnable() {
  hit_ = BallData::OnHit.Subscribe([this](int increment, int positionIndex, int ballIndex) {
    OnHitForFireBar(increment, positionIndex, ballIndex);
  });
  // Read only on enabling, so a later change waits for the next enable.
  if (shotsInRowRequiredToTriggerEffect) {
    miss_ = BallData::OnMiss.Subscribe([this](int positionIndex, int ballIndex) { OnMissForFireBar(positionIndex, ballIndex); });
  }
}

void HotBarController::OnDisable() {
  hit_.Reset();
  miss_.Reset();
}

void HotBarController::OnHitForFireBar(int /*increment*/, int /*positionIndex*/, int /*ballIndex*/) {
  if (!fireEffectActive) {
    shotsNumberForHotBar += 1;
    if (durationFireBar) {
      // With three required, the hits show 1/3, 2/3 and 1. Without the casts, integer division
      // would show 0 until the last.
      durationFireBar->setFillAmount(static_cast<float>(shotsNumberForHotBar) / static_cast<float>(requiredShotsForHotBar));
    }
    if (shotsNumberForHotBar >= requiredShotsForHotBar) {
      fireEffectActive = true;
      shotsNumberForHotBar = 0;
      // Set before the event, so its listeners find the fireball fully in force.
      if (BallLauncher* launcher = BallLauncher::Instance()) launcher->tempCheatOn = true;
      OnFireballStart.Raise();
      if (fireEffectOnDuration) {
        StartCoroutine(DurationCountdown());
      } else {
        ShowFireball();
      }
    }
    return;
  }
  if (scoreEffect) scoreEffect->Play();
  if (!fireEffectOnDuration) DisableFireballEffects();
}

void HotBarController::OnMissForFireBar(int /*positionIndex*/, int /*ballIndex*/) {
  // During a fireball this empties the bar but doesn't end the effect.
  shotsNumberForHotBar = 0;
  if (durationFireBar) durationFireBar->setFillAmount(0.f);
}

void HotBarController::ShowFireball() {
  if (SoundManagerGameplay* sounds = SoundManagerGameplay::Instance()) sounds->PlayRegularSound(SoundsGameplay::FireBall);
  if (fireAnimator) fireAnimator->Play("Active", 0, 0.f);
  if (fireParticle) fireParticle->SetActive(true);
}

engine::Routine HotBarController::DurationCountdown() {
  ShowFireball();
  co_await engine::WaitForSeconds{kCountdownLeadSeconds};
  float t = 0.f;
  while (true) {
    if (t >= 1.f) {
      DisableFireballEffects();
      co_return;
    }
    if (durationFireBarFrame) durationFireBarFrame->setFillAmount(1.f - t);
    // For 10 seconds and a frame of 0.02 s, t grows by 0.002, about 500 frames in all. The test at
    // the top of the loop keeps the drawn fill above 0.
    t += engine::Time::deltaTime() / static_cast<float>(durationForFireEffect);
    co_await engine::NextFrame{};
  }
}

void HotBarController::DisableFireballEffects() {
  // Cleared first and announced last, so end listeners see the finished state.
  fireEffectActive = false;
  if (durationFireBarFrame) durationFireBarFrame->setFillAmount(1.f);
  if (durationFireBar) durationFireBar->setFillAmount(0.f);
  if (fireAnimator) fireAnimator->Play("Idle");
  if (fireParticle) fireParticle->SetActive(false);
  if (BallLauncher* launcher = BallLauncher::Instance()) launcher->tempCheatOn = false;
  OnFireballEnd.Raise();
}
