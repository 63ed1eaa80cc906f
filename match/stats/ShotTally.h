#pragma once
// Counts, per side, the shots its launcher decided against what their balls did: decided hits, decided hits
// that stayed out, decided misses and decided misses that dropped in. A shot is pending from its decision
// until its ball raises the side's hit (it scored) or its flight ends without one, BallFlight::kFlightEndSeconds
// after the throw (it missed); a new shot of the same ball also ends the old one's flight. Pending shots live
// in a fixed table, so a frame of the match allocates nothing.
//
// Scene set-up: one per court scene; it listens to both launchers and both kinds of ball while enabled.

#include <array>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"

class BallFlight;

class ShotTally : public engine::Behaviour {
 public:
  enum class Side { Player = 0, Opponent = 1 };

  struct Counts {
    int decidedHits = 0;
    int hitsMissed = 0;
    int decidedMisses = 0;
    int missesScored = 0;

    int shots() const { return decidedHits + decidedMisses; }
    Counts& operator+=(const Counts& other);
  };

  // Raised when a shot's outcome is settled: its side, its number among the side's decided shots (from 1),
  // what was decided and whether it scored.
  engine::Event<Side, int /*shot*/, bool /*decidedHit*/, bool /*scored*/> OnSettled;

  const Counts& counts(Side side) const { return counts_[Index(side)]; }
  // Shots decided and not settled yet.
  int pending(Side side) const;

  // A launcher's decision for the ball it throws (none when it holds no ball: that shot cannot score).
  void Decided(Side side, bool hit, const BallFlight* ball);
  // The side's hit event for the ball at this rack and place.
  void Scored(Side side, int positionIndex, int ballIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // At most this many shots of a side in the air at once; a further one ends the oldest one's flight.
  static constexpr int kPendingShots = 8;

  struct Pending {
    bool used = false;
    bool decidedHit = false;
    bool hasBall = false;
    int positionIndex = 0;
    int ballIndex = 0;
    int shot = 0;
    double endsAt = 0.0;
  };

  static std::size_t Index(Side side) { return static_cast<std::size_t>(side); }
  void Settle(Side side, Pending& pending, bool scored);

  std::array<Counts, 2> counts_{};
  std::array<std::array<Pending, kPendingShots>, 2> pending_{};
  std::vector<engine::Subscription> subscriptions_;
};
