#pragma once
// The runtime item of category Characters.

#include "items/runtime/ItemBase.h"

class ItemCharacter : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
