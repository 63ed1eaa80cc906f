#pragma once
// The opponent's bar component: the scene's wiring of the opponent's shooter (stage, decision, court lists,
// net, see-through look) and its stamina bar. It starts the opponent's shooter once the character exists.

#include "match/shooter/ShooterBars.h"

class AIGamesOrder;
class DynamicAI;
class PlayerControllerCPU;
class TransparentCPU;

class PlayerControllerUICPU : public ShooterBars {
 public:
  engine::Ref<TransparentCPU> transparentCPU;
  engine::Ref<DynamicAI> selectedAI;
  engine::Ref<AIGamesOrder> AIgamesOrderSO;
  engine::Ref<PlayerControllerCPU> playerController;

  // The character holder calls this once the opponent's character exists.
  void Initialize();
  void SetupPreferredHand(bool chosenHandIsLeft);

 protected:
  // The see-through look's renderers: every renderer under this object.
  void CollectTransparentRenderers();
  void TraceStaminaStart(float from) const override;
  void TraceStaminaEnd(float to) const override;
};
