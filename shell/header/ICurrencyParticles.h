#pragma once
// A currency effect that flies from a start to the header's counter: the header starts the coin and gem
// effects through this when coins or gems are added from a place on the screen.

namespace engine {
class Transform;
}

class ICurrencyParticles {
 public:
  virtual ~ICurrencyParticles() = default;

  // Starts a flight from the start's position (a flight already under way is not restarted).
  virtual void MoveTo(engine::Transform* start) = 0;
};
