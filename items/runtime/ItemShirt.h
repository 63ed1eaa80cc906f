#pragma once
// The runtime item of category Shirts: the texture of the rig's shirt mesh, cleared when taken off.

#include "items/runtime/ItemBase.h"

class ItemShirt : public ItemBase {
 public:
  using ItemBase::ItemBase;

  void ApplyItem(CharacterSetUp* target) override;
  void UnapplyItem(CharacterSetUp* target) override;
};
