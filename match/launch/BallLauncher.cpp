/*
 * Turns one power-bar reading into a decided and aimed shot for the player. FindPercentOfScore
 * picks the shot value and passes it to SetupHitOrMiss, which may divert a miss through CheckLuck,
 * raises the events and moves the aim point through the base class. The throw waits for a separate
 * Launch call, which ends in OnLaunched. The events, the pitch and the in-flight flag are static
 * and outlive an instance, so Awake, Start and ResetStatics put them back.
 */
#include "match/launch/BallLauncher.h"

#include <algorithm>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "match/TraceText.h"
#include "match/ball/BallData.h"
#include "match/ball/HoopCollision.h"
#include "match/launch/IPowerBarView.h"
#include "match/launch/IShotNotices.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Image.h"

BallLauncher::ShootTaken BallLauncher::OnPerfectScored;
BallLauncher::ShootTaken BallLauncher::OnBrickBall;
BallLauncher::ShootTaken BallLauncher::OnAirBall;
BallLauncher::PlayerShootEvent BallLauncher::OnPlayerShouldHit;
BallLauncher::PlayerShootEvent BallLauncher::OnPlayerShouldMiss;
BallLauncher::ShootTaken BallLauncher::OnLuckScored;
bool BallLauncher::ballLaunched = false;
float BallLauncher::pitch = 1.f;
engine::Ref<BallLauncher> BallLauncher::instance_;

namespace {

// The variable exists for its initializer, which registers the reset during static initialization;
// the lambda body runs when a reset is carried out.
const bool registered = engine::ProcessState::RegisterReset("BallLauncher", [] { BallLauncher::ResetStatics(); });

// The frame rate the launcher asks for when it is created.
constexpr int kTargetFrameRate = 30;

}  // namespace

void BallLauncher::ResetStatics() {
  OnPerfectScored.Clear();
  OnBrickBall.Clear();
  OnAirBall.Clear();
  OnPlayerShouldHit.Clear();
  OnPlayerShouldMiss.Clear();
  OnLuckScored.Clear();
  ballLaunched = false;
  pitch = 1.f;
  instance_.reset();
}

BallLauncher* BallLauncher::Instance() { return engine::FindCachedObjectOfType(instance_); }

BallLauncher::ShotEvents BallLauncher::Events() const {
  return {OnPerfectScored, OnBrickBall, OnAirBall, OnPlayerShouldHit, OnPlayerShouldMiss, OnLuckScored};
}

void BallLauncher::ResetPitch() { pitch = 1.f; }

// Each raise adds 0.03 and the clamp caps it: starting from 1, the 33rd raise gives about 1.99 and
// the 34th stops at 2.
void BallLauncher::RaisePitch() { pitch = std::clamp(pitch + pitchStep, 1.f, maxPitch); }

void BallLauncher::Awake() {
  ResetPitch();
  engine::Application::setTargetFrameRate(kTargetFrameRate);
  if (GlobalVariables::globalCheatEnabled) tempCheatOn = true;
}

void BallLauncher::Start() {
  engine::physics::Physics::setGravity(engine::math::up * gravity);
  BallLauncherBase::Start();
  // Fresh full bags, so a half-drawn bag does not carry over into this start.
  hitMissArray = HitMissArrays();
  ballLaunched = false;
}

void BallLauncher::setPlayerLevelIndex(int level) {
  const int last = scoreChancesScriptableObjRef ? scoreChancesScriptableObjRef->LastLevelIndex() : 0;
  // Level 1 maps to row 0. The inner max keeps the upper bound at 0 or more, because std::clamp
  // needs bounds that are not inverted; without a table the index is 0.
  playerLevelIndex = std::clamp(level - 1, 0, std::max(last, 0));
}

void BallLauncher::LuckConfig::Setup(int maxShots, int chance, int cooldown) {
  maxShotsInSession = maxShots;
  chancePercent = chance;
  cooldownBetweenTwoLuckShots = cooldown;
  luckShotsScoredCounter = 0;
  // SetupHitOrMiss adds 1 before the decision, so the first shot after a setup sees 0.
  intervalBetweenTwoLuckShotsCounter = -1;
}

bool BallLauncher::LuckConfig::IsLuckShot() {
  if (luckShotsScoredCounter >= maxShotsInSession) return false;
  // The cooldown applies only once a luck shot has been scored. With a cooldown of 2, the next two
  // shots see intervals 1 and 2 and are refused; the third sees 3 and may roll.
  if (luckShotsScoredCounter > 0 && cooldownBetweenTwoLuckShots >= intervalBetweenTwoLuckShotsCounter) return false;
  const int roll = engine::Random::Range(1, 101);
  // The roll is 1 to 100, so 100 - roll is 0 to 99. A chance of 30 passes for 0 to 29, which is 30
  // rolls in 100; a chance of 0 never passes and 100 always does.
  if (100 - roll >= chancePercent) return false;
  luckShotsScoredCounter += 1;
  intervalBetweenTwoLuckShotsCounter = 0;
  return true;
}

void BallLauncher::SetupLuckConfig(int maxShotsInSession, int chancePercent, int cooldownBetweenTwoLuckShots) {
  luckConfig.Setup(maxShotsInSession, chancePercent, cooldownBetweenTwoLuckShots);
}

void BallLauncher::FindPercentOfScore(float value, bool isDescendingBar) {
  engine::Debug::Log("POWER BAR VALUE: {}", Trace(value));
  engine::Debug::Log("PLAYER LEVEL INDEX: {}", playerLevelIndex);
  powerBarValue = value;
  const float percentOfPower = powerBarValue * 100.f;
  engine::Debug::Log("POWER VALUE IN PERCENT: {}", Trace(percentOfPower));
  ShotValue percent = ShotValues::Miss;
  // Only an exact 100 counts as the top; 99.9 is looked up in the table like other readings.
  // Without a table, or in a gap of it, the value is a Miss.
  if (percentOfPower == 100.f) {
    percent = ShotValues::Perfect;
  } else if (scoreChancesScriptableObjRef) {
    percent = scoreChancesScriptableObjRef->Find(playerLevelIndex, percentOfPower).value_or(ShotValues::Miss);
  }
  engine::Debug::Log("PERCENT FOR SCORE: {}", percent);
  SetupHitOrMiss(percent, isDescendingBar, powerBarValue > kSlightlyAbove);
}

void BallLauncher::SetupHitOrMiss(ShotValue percent, bool isDescendingBar, bool isSlightly) {
  engine::Debug::Log("DA LI JE DESCENDING? {}, DA LI JE SLIGHTLY? {}", TraceText(isDescendingBar),
                     TraceText(isSlightly));
  // Counts every shot, hits and cheat shots included, and has to come before CheckLuck, which
  // compares this count with the cooldown.
  luckConfig.intervalBetweenTwoLuckShotsCounter += 1;
  if (tempCheatOn) percent = ShotValues::Perfect;
  const ShotEvents events = Events();

  if (percent == ShotValues::AirBall) {
    // A true result means the luck shot has already raised its events and aimed, so going on would
    // announce and aim the same shot twice.
    if (CheckLuck()) return;
    events.airBall.Raise();
    ChangeBallTargetPosition(percent, false);
    UpdateProgressBar(kAirBallBarSprite);
    OnBadMiss(isDescendingBar);
    events.playerShouldMiss.Raise(currentBallIsMoneyball);
  } else if (percent == ShotValues::Brick) {
    if (CheckLuck()) return;
    events.brickBall.Raise();
    ChangeBallTargetPosition(percent, false);
    OnBadMiss(isDescendingBar);
    events.playerShouldMiss.Raise(currentBallIsMoneyball);
  } else if (percent == ShotValues::Perfect) {
    events.perfectScored.Raise();
    UpdateProgressBar(kPerfectBarSprite);
    ChangeBallTargetPosition(percent, true);
    MuteHoopLater();
    events.playerShouldHit.Raise(currentBallIsMoneyball);
    RaisePitch();
  } else {
    // A value without a bag (a gap in the table, or not a band of 10..90) is a plain miss of the band kind.
    const bool hit = ShotValues::IsBand(percent) && hitMissArray.IsHit(percent / 10 - 1);
    // The draw has already used up an entry: 70 reads bag 6, which starts with seven hits in ten.
    // A miss that luck saves below is not put back.
    if (hit) {
      ChangeBallTargetPosition(percent, true);
      MuteHoopLater();
      events.playerShouldHit.Raise(currentBallIsMoneyball);
      return;
    }
    // LuckMaySaveBandMiss is asked first, so that a refusal neither draws a roll nor counts a luck
    // shot.
    if (LuckMaySaveBandMiss() && CheckLuck()) return;
    ChangeBallTargetPosition(percent, false);
    OnBandMiss(isDescendingBar, isSlightly);
    events.playerShouldMiss.Raise(currentBallIsMoneyball);
  }
}

void BallLauncher::OnBandMiss(bool isDescendingBar, bool isSlightly) {
  ShowEarlyOrLateNotice(isDescendingBar, isSlightly);
}

void BallLauncher::ShowEarlyOrLateNotice(bool isDescendingBar, bool isSlightly) const {
  if (auto* notices = dynamic_cast<IShotNotices*>(vsUIManager.get())) {
    notices->EarlyOrLateNotification(isDescendingBar, isSlightly);
  }
}

bool BallLauncher::CheckLuck() {
  if (!luckConfig.IsLuckShot()) return false;
  const ShotEvents events = Events();
  events.luckScored.Raise();
  UpdateProgressBar(kPerfectBarSprite);
  ChangeBallTargetPosition(ShotValues::Perfect, true);
  MuteHoopLater();
  events.playerShouldHit.Raise(currentBallIsMoneyball);
  return true;
}

// isHit matters only in the last branch, where a hit aims at the far side of the circle and a miss
// at the near side.
void BallLauncher::ChangeBallTargetPosition(ShotValue percent, bool isHit) {
  if (percent == ShotValues::AirBall) {
    AimAirBall();
  } else if (percent == ShotValues::Brick) {
    AimBrick();
  } else if (percent == ShotValues::Perfect) {
    AimPerfect(MatchTuning::Get().launch.playerPerfectRadius);
  } else {
    // A release high on the bar gets the higher, steadier arc.
    const MatchTuning::Launch& tuning = MatchTuning::Get().launch;
    SetArcHeight(powerBarValue >= tuning.playerHighArcFrom ? tuning.playerHighArc : tuning.playerArc);
    if (isHit) {
      SetTargetOnCircle(tuning.playerHit, false);
    } else {
      SetTargetOnCircle(tuning.playerMiss, true);
    }
  }
}

void BallLauncher::UpdateProgressBar(int spriteCode) const {
  if (auto* bar = dynamic_cast<IPowerBarView*>(playerController.get())) bar->UpdateProgressBar(spriteCode);
}

void BallLauncher::MuteHoopForHitWithDelay() { HoopCollision::muteHoopForHit = true; }

BallFlight* BallLauncher::FlightOf(engine::physics::Rigidbody& ball) const { return ball.GetComponent<BallData>(); }

void BallLauncher::OnLaunched() {
  ballLaunched = true;
  HoopCollision::ResetHoopParams();
}

void BallLauncher::ToggleCheat() {
  ToggleCheat(!tempCheatOn);
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  engine::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  // With nothing selected, or no Image on the selected object, the flag has still flipped and only
  // the colour change is skipped.
  if (auto* image = pressed ? pressed->GetComponent<engine::ui::Image>() : nullptr) {
    image->setColor(tempCheatOn ? engine::Color::green() : engine::Color::red());
  }
}

void BallLauncher::ToggleCheat(bool on) { tempCheatOn = on; }

void BallLauncher::ReapplyShader() {
  engine::GameObject* scenery = engine::GameObject::Find("CityElements");
  if (!scenery) return;
  for (engine::Renderer* renderer : scenery->GetComponentsInChildren<engine::Renderer>(true)) {
    for (const auto& material : renderer->sharedMaterials()) {
      if (material && material->shader()) material->setShader(engine::Shader::Find(material->shader()->name()));
    }
  }
}
