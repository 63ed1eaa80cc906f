#pragma once
// A court stage that keeps its shooter at one stand, for tests of what the launchers do from there.

#include "match/stage/GameplayMode.h"

namespace rackshot::testing {

class FixedStand : public GameplayMode {
 public:
  engine::Vector3 stand{};
  engine::Vector3 GetNextPosition(bool) override { return stand; }
  engine::Vector3 GetCurrentPosition() override { return stand; }
};

}  // namespace rackshot::testing
