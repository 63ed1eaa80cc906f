#pragma once
// The runtime item of category Balls: the ball the character holds, and the look of the match's rack balls.

#include "items/runtime/ItemBase.h"

class ItemBall : public ItemBase {
 public:
  using ItemBase::ItemBase;

  // The texture on the shared material of the rig's ballHolder, then the base.
  void ApplyItem(CharacterSetUp* target) override;
  void UnapplyItem(CharacterSetUp* target) override;
  // The texture on the renderer's shared material, so every rack ball sharing it shows it.
  void ApplyItem(engine::MeshRenderer& renderer) const;
};
