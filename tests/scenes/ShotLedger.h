#pragma once
// Counts, over whole matches, what each side's launcher decided against what the ball really did: every shot
// with its side, stand and hand, its kind of aim, where it left the hand and what it met on its way. A shot
// scored when the match's shot tally settled it as scored (its ball raised its side's hit during the flight).

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/launch/BallLauncher.h"
#include "match/launch/BallLauncherCPU.h"
#include "match/stats/ShotTally.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Ref.h"
#include "platform/physics/colliders/Collider.h"
#include "platform/physics/Collision.h"
#include "scenes/match/CourtStage.h"

namespace rackshot::testing {

class ShotLedger {
 public:
  using Side = scenes::CourtStageLayout::Side;

  struct Shot {
    Side side = Side::Player;
    std::string kind;  // perfect, luck, hit, miss, brick, air ball
    bool decidedHit = false;
    int stand = 0;  // 1-based, walking order of the side's racks
    bool leftHanded = false;
    engine::Vector3 release{};
    float releaseOffset = 0.f;  // from where the court's layout says the ball leaves the hand
    bool scored = false;
    int number = 0;  // among the side's decided shots, from 1
    std::vector<std::string> met;

    bool AsDecided() const { return scored == decidedHit; }
  };

  // One side's decided shots against what they did.
  using Counts = ShotTally::Counts;
  static ShotTally::Side TallySide(Side side) { return static_cast<ShotTally::Side>(side); }

  // The tally lives on an object of its own in the match's scene.
  ShotLedger() : tally_(engine::GameObject::Create("ShotLedger")->AddComponent<ShotTally>()) {
    subscriptions_.push_back(tally_->OnSettled.Subscribe([this](ShotTally::Side side, int number, bool, bool scored) {
      for (Shot& shot : shots_) {
        if (TallySide(shot.side) == side && shot.number == number) shot.scored = scored;
      }
    }));
    Watch<BallLauncher>(Side::Player);
    Watch<BallLauncherCPU>(Side::Opponent);
    subscriptions_.push_back(BallLauncher::OnLuckScored.Subscribe([this] { kind_[0] = "luck"; }));
  }

  const std::vector<Shot>& shots() const { return shots_; }
  const Counts& counts(Side side) const { return tally_->counts(TallySide(side)); }

  // Decided against done, by side and kind of aim, then the shots that did not end as decided.
  static std::string Report(const std::vector<Shot>& shots, const Counts (&sides)[2]) {
    std::map<std::string, std::pair<int, int>> tally;  // wrong of all
    for (const Shot& shot : shots) {
      auto& [wrong, all] = tally[SideName(shot.side) + " " + shot.kind + " at stand " + std::to_string(shot.stand)];
      ++all;
      wrong += shot.AsDecided() ? 0 : 1;
    }
    std::ostringstream out;
    for (Side side : {Side::Player, Side::Opponent}) {
      const Counts& of = sides[static_cast<std::size_t>(side)];
      out << SideName(side) << ": " << of.missesScored << " of " << of.decidedMisses << " decided misses scored, "
          << of.hitsMissed << " of " << of.decidedHits << " decided hits missed\n";
    }
    for (const auto& [name, counts] : tally) out << name << ": " << counts.first << " of " << counts.second << " wrong\n";
    for (const Shot& shot : shots) {
      if (shot.AsDecided()) continue;
      out << SideName(shot.side) << " " << shot.kind << " at stand " << shot.stand << (shot.leftHanded ? " left" : " right")
          << ", release (" << shot.release.x << ", " << shot.release.y << ", " << shot.release.z << ") "
          << shot.releaseOffset << " m off the layout's; met:";
      for (const std::string& what : shot.met) out << " " << what << ";";
      out << "\n";
    }
    return out.str();
  }

  static std::string SideName(Side side) { return side == Side::Player ? "player" : "opponent"; }

 private:
  // Records what one ball meets while its shot is the last one of that ball.
  class Witness : public engine::Behaviour {
   public:
    ShotLedger* ledger = nullptr;
    void OnTriggerEnter(engine::physics::Collider* other) override { ledger->Met(gameObject(), other->gameObject()->tag()); }
    void OnCollisionEnter(const engine::physics::Collision& collision) override {
      ledger->Met(gameObject(), collision.gameObject ? collision.gameObject->name() : "?");
    }
  };

  template <class Launcher>
  void Watch(Side side) {
    const auto index = static_cast<std::size_t>(side);
    subscriptions_.push_back(Launcher::OnPerfectScored.Subscribe([this, index] { kind_[index] = "perfect"; }));
    subscriptions_.push_back(Launcher::OnBrickBall.Subscribe([this, index] { kind_[index] = "brick"; }));
    subscriptions_.push_back(Launcher::OnAirBall.Subscribe([this, index] { kind_[index] = "air ball"; }));
    subscriptions_.push_back(Launcher::OnPlayerShouldHit.Subscribe([this, side](bool) { Decided<Launcher>(side, true); }));
    subscriptions_.push_back(Launcher::OnPlayerShouldMiss.Subscribe([this, side](bool) { Decided<Launcher>(side, false); }));
  }

  template <class Launcher>
  void Decided(Side side, bool hit) {
    const auto index = static_cast<std::size_t>(side);
    Launcher* launcher = Launcher::Instance();
    engine::physics::Rigidbody* body = launcher ? launcher->ballRigidbody.get() : nullptr;
    Shot shot;
    shot.side = side;
    shot.kind = kind_[index].empty() ? (hit ? "hit" : "miss") : kind_[index];
    kind_[index].clear();
    shot.decidedHit = hit;
    // The tally heard this decision first: it subscribed before the ledger's own handlers.
    shot.number = tally_->counts(TallySide(side)).shots();
    if (body) {
      shot.release = body->transform()->position();
      FindStand(shot, launcher->gameplayMode ? launcher->gameplayMode->GetCurrentPosition() : engine::Vector3{});
      if (!body->gameObject()->template GetComponent<Witness>()) body->gameObject()->template AddComponent<Witness>()->ledger = this;
      current_[body->gameObject()] = shots_.size();
    }
    shots_.push_back(shot);
  }

  // The nearest stand of the side's layout to where the shooter stands, and how far the ball left the hand
  // from the layout's release point there.
  static void FindStand(Shot& shot, const engine::Vector3& at) {
    const auto& layout = scenes::CourtStageLayout::Get();
    float best = 1e9f;
    for (int rack = 0; rack < scenes::CourtStageLayout::kRacks; ++rack) {
      for (bool left : {false, true}) {
        const float distance = engine::math::Distance(layout.StandPosition(shot.side, rack, left), at);
        if (distance < best) {
          best = distance;
          shot.stand = rack + 1;
          shot.leftHanded = left;
        }
      }
    }
    shot.releaseOffset =
        engine::math::Distance(layout.ReleasePoint(shot.side, shot.stand - 1, shot.leftHanded), shot.release);
  }

  void Met(engine::GameObject* ball, const std::string& what) {
    const auto found = current_.find(ball);
    if (found != current_.end()) shots_[found->second].met.push_back(what);
  }

  engine::Ref<ShotTally> tally_;  // gone with the match's scene
  std::vector<Shot> shots_;
  std::map<engine::GameObject*, std::size_t> current_;  // each ball's last shot
  std::string kind_[2];
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rackshot::testing
