/*
 * Matches the decisions of the two launchers with what their balls did and keeps four counters per
 * side. The launcher events feed Decided, which writes a pending entry; the ball's hit event feeds
 * Scored, and Update ends entries whose time has run out. All three end an entry through Settle,
 * which corrects the counters and raises OnSettled. The subscriptions last from OnEnable to
 * OnDisable, while counts and pending entries are kept across a disable.
 */
#include "match/stats/ShotTally.h"

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/ball/BallFlight.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace {

// The ball a side's launcher holds as it decides.
template <class Launcher>
const BallFlight* HeldBall() {
  Launcher* launcher = Launcher::Instance();
  // Without a launcher or a held body the result is null, and Decided then records a shot that no
  // hit event can match.
  if (!launcher || !launcher->ballRigidbody) return nullptr;
  return launcher->ballRigidbody->gameObject()->template GetComponent<BallFlight>();
}

}  // namespace

ShotTally::Counts& ShotTally::Counts::operator+=(const Counts& other) {
  decidedHits += other.decidedHits;
  hitsMissed += other.hitsMissed;
  decidedMisses += other.decidedMisses;
  missesScored += other.missesScored;
  return *this;
}

int ShotTally::pending(Side side) const {
  int count = 0;
  for (const Pending& shot : pending_[Index(side)]) count += shot.used ? 1 : 0;
  return count;
}

void ShotTally::OnEnable() {
  // Clearing first keeps a repeated enable from counting the same shot twice.
  subscriptions_.clear();
  subscriptions_.push_back(BallLauncher::OnPlayerShouldHit.Subscribe(
      [this](bool) { Decided(Side::Player, true, HeldBall<BallLauncher>()); }));
  subscriptions_.push_back(BallLauncher::OnPlayerShouldMiss.Subscribe(
      [this](bool) { Decided(Side::Player, false, HeldBall<BallLauncher>()); }));
  subscriptions_.push_back(BallLauncherCPU::OnPlayerShouldHit.Subscribe(
      [this](bool) { Decided(Side::Opponent, true, HeldBall<BallLauncherCPU>()); }));
  subscriptions_.push_back(BallLauncherCPU::OnPlayerShouldMiss.Subscribe(
      [this](bool) { Decided(Side::Opponent, false, HeldBall<BallLauncherCPU>()); }));
  subscriptions_.push_back(BallData::OnHit.Subscribe(
      [this](int, int positionIndex, int ballIndex) { Scored(Side::Player, positionIndex, ballIndex); }));
  subscriptions_.push_back(BallDataCPU::OnHit.Subscribe(
      [this](int, int positionIndex, int ballIndex) { Scored(Side::Opponent, positionIndex, ballIndex); }));
}

void ShotTally::OnDisable() { subscriptions_.clear(); }

void ShotTally::Decided(Side side, bool hit, const BallFlight* ball) {
  Counts& counts = counts_[Index(side)];
  (hit ? counts.decidedHits : counts.decidedMisses) += 1;
  auto& table = pending_[Index(side)];
  Pending* slot = nullptr;
  for (Pending& shot : table) {
    // A new throw of the same ball: the old flight is over.
    if (shot.used && ball && shot.hasBall && shot.positionIndex == ball->positionIndex && shot.ballIndex == ball->ballIndex)
      Settle(side, shot, false);
    // An entry settled just above is already free here, so the new throw can take its slot in the
    // same pass.
    if (!shot.used && !slot) slot = &shot;
  }
  // With all 8 entries in use, the one with the smallest endsAt is settled as not scored and its
  // slot is reused, so a ninth shot is still recorded.
  if (!slot) {
    slot = &table.front();
    for (Pending& shot : table) {
      if (shot.endsAt < slot->endsAt) slot = &shot;
    }
    Settle(side, *slot, false);
  }
  slot->used = true;
  slot->decidedHit = hit;
  slot->hasBall = ball != nullptr;
  slot->positionIndex = ball ? ball->positionIndex : 0;
  slot->ballIndex = ball ? ball->ballIndex : 0;
  // The decision was counted at the top, so numbers start at 1: after 3 decided hits and 2 decided
  // misses the latest shot is number 5.
  slot->shot = counts.shots();
  slot->endsAt = engine::Time::time() + BallFlight::kFlightEndSeconds;
}

void ShotTally::Scored(Side side, int positionIndex, int ballIndex) {
  for (Pending& shot : pending_[Index(side)]) {
    if (shot.used && shot.hasBall && shot.positionIndex == positionIndex && shot.ballIndex == ballIndex)
      Settle(side, shot, true);
  }
}

void ShotTally::Update() {
  const double now = engine::Time::time();
  for (Side side : {Side::Player, Side::Opponent}) {
    for (Pending& shot : pending_[Index(side)]) {
      if (shot.used && now > shot.endsAt) Settle(side, shot, false);
    }
  }
}

void ShotTally::Settle(Side side, Pending& pending, bool scored) {
  // Freed before OnSettled is raised, so a handler that asks for pending() no longer finds this
  // shot.
  pending.used = false;
  Counts& counts = counts_[Index(side)];
  // A decided hit that scored and a decided miss that stayed out change nothing here, as Decided
  // has counted them.
  if (pending.decidedHit && !scored) counts.hitsMissed += 1;
  if (!pending.decidedHit && scored) counts.missesScored += 1;
  OnSettled.Raise(side, pending.shot, pending.decidedHit, scored);
}
