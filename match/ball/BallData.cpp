/*
 * Supplies the player's side of BallFlight: static events shared by all player balls, the fire
 * effect and the way a ball is put away. Each enabled ball subscribes to the fireball events
 * itself, so one raise reaches all of them.
 */
#include "match/ball/BallData.h"

#include "match/launch/BallLauncher.h"
#include "match/ball/HotBarController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/objects/Transform.h"

BallData::IncreaseScore BallData::OnHit;
BallData::HitOrMiss BallData::OnMoneyballScored;
BallData::HitOrMiss BallData::OnMiss;
std::function<void(BallData&)> BallData::tutorialReposition;

namespace {
// Initializing this constant is what registers the reset; the value itself isn't read here.
const bool registered = engine::ProcessState::RegisterReset("BallData", [] { BallData::ResetStatics(); });
// The ball's child that shows the fire effect.
constexpr int kFireEffectChild = 1;
}  // namespace

void BallData::ResetStatics() {
  OnHit.Clear();
  OnMoneyballScored.Clear();
  OnMiss.Clear();
  tutorialReposition = nullptr;
}

void BallData::OnEnable() {
  fireballStart_ = HotBarController::OnFireballStart.Subscribe([this] { OnFireballStartReceived(); });
  fireballEnd_ = HotBarController::OnFireballEnd.Subscribe([this] { OnFireballEndReceived(); });
}

void BallData::OnDisable() {
  // The callbacks hold a bare this, so the subscriptions must not outlive the ball.
  fireballStart_.Reset();
  fireballEnd_.Reset();
}

void BallData::OnFireballStartReceived() { SetFireEffect(true); }
void BallData::OnFireballEndReceived() { SetFireEffect(false); }

void BallData::SetFireEffect(bool on) {
  if (engine::Transform* effect = transform()->GetChild(kFireEffectChild)) effect->gameObject()->SetActive(on);
}

void BallData::ClearSideLaunched() { BallLauncher::ballLaunched = false; }

void BallData::FinishReset() {
  if (tutorialBall) {
    // With no launcher set, a tutorial ball stays where it is, though ResetBall has already
    // cleared its flags and velocities.
    if (tutorialReposition) tutorialReposition(*this);
  } else {
    transform()->setLocalPosition(startLocalPosition_);
  }
  engine::Transform* effect = transform()->GetChild(kFireEffectChild);
  if (effect && effect->gameObject()->activeSelf()) effect->gameObject()->SetActive(false);
}
