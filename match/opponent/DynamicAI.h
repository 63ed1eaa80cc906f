#pragma once
// The opponent's decision object (a shared data asset holding the match state of the opponent's decisions).

#include "platform/engine/DataAsset.h"

class DynamicAI : public engine::DataAsset {
 public:
  // The opponent's shots of the match, for trace lines; the opponent shooter counts it up before each decision.
  static int ballCounter;

  static void ResetStatics();
};
