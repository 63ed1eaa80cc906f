#pragma once
// The runtime item of category Sneakers: the texture of the rig's sneakers mesh. Taking them off leaves the
// texture until the next sneakers replace it.

#include "items/runtime/ItemBase.h"

class ItemSneakers : public ItemBase {
 public:
  using ItemBase::ItemBase;

  void ApplyItem(CharacterSetUp* target) override;
};
