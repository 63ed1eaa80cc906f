#pragma once
// The runtime item of category Boosters: skills only, no look.

#include "items/runtime/ItemBase.h"

class ItemBooster : public ItemBase {
 public:
  using ItemBase::ItemBase;

  void ApplyItem(CharacterSetUp* target) override;
};
