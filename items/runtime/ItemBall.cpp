/*
 * Puts the ball's texture on, or clears it from, the shared material of the rig's ball renderer,
 * then lets the base raise the event.
 */
#include "items/runtime/ItemBall.h"

#include "items/dressing/CharacterSetUp.h"
#include "platform/render/MeshRenderer.h"

void ItemBall::ApplyItem(CharacterSetUp* target) {
  if (target)
    if (auto* renderer = target->BallRendererOf(target->ballHolder, "ballHolder")) ApplyItem_MR(*renderer);
  // The base runs even without a target or renderer, so listeners still hear the raise.
  ItemBase::ApplyItem(target);
}

void ItemBall::UnapplyItem(CharacterSetUp* target) {
  if (target)
    if (auto* renderer = target->BallRendererOf(target->ballHolder, "ballHolder")) UnapplyItem_MR(*renderer);
  ItemBase::UnapplyItem(target);
}

// This overload raises no event, so listeners of OnApply stay attached.
void ItemBall::ApplyItem(engine::MeshRenderer& renderer) const { ApplyItem_MR(renderer); }
