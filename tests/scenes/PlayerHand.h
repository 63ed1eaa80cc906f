#pragma once
// A player's hand for whole matches: takes a moment after a ball is in the hand before it presses, and lets go
// around the top of the power bar, a little early or late. Seeded, so a match plays the same every run.

#include <random>

#include "match/shooter/PlayerController.h"
#include "platform/engine/Input.h"
#include "platform/engine/time/Time.h"

namespace rackshot::testing {

class PlayerHand {
 public:
  PlayerHand(unsigned seed, engine::Vector2 at) : hand_(seed), at_(at) {}

  // One frame of the hand.
  void Play(const PlayerController& player) {
    const double now = engine::Time::time();
    if (!pressing_ && player.hasBall && !player.shooting) {
      if (pressAt_ < 0.0) pressAt_ = now + reaction_(hand_);
      if (now < pressAt_) return;
      engine::Input::PointerDown(at_);
      pressing_ = true;
      pressAt_ = -1.0;
      releaseAfter_ = player.timeForPerfectShot + timing_(hand_);
      presses_ += 1;
    } else if (pressing_ && player.shootEnabled && now - player.shootEnabledTime >= releaseAfter_) {
      engine::Input::PointerUp();
      pressing_ = false;
    }
  }

  int presses() const { return presses_; }

 private:
  std::mt19937 hand_;
  std::uniform_real_distribution<double> reaction_{0.2, 0.9};
  std::uniform_real_distribution<double> timing_{-0.1, 0.1};
  engine::Vector2 at_;
  bool pressing_ = false;
  double pressAt_ = -1.0;
  double releaseAfter_ = 0.0;
  int presses_ = 0;
};

}  // namespace rackshot::testing
