#pragma once
// The runtime item of category Shorts: the texture of the rig's shorts mesh. Taking shorts off leaves the
// texture until the next shorts replace it.

#include "items/runtime/ItemBase.h"

class ItemShorts : public ItemBase {
 public:
  using ItemBase::ItemBase;

  void ApplyItem(CharacterSetUp* target) override;
};
