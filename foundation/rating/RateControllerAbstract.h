#pragma once
// The rating prompt's controller as the rating pop-up sees it: the player's choice, and a close without one.
// The prompt's conditions, remote values and rating methods come with the rating controller itself.

#include "foundation/rating/RateEnum.h"
#include "platform/engine/objects/Behaviour.h"

class RateControllerAbstract : public engine::Behaviour {
 public:
  virtual void Click(RateEnum choice);
  // Does nothing.
  virtual void OnClose() {}
};
