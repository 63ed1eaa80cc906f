#pragma once
// The runtime item of category Sneakers.

#include "items/runtime/ItemBase.h"

class ItemSneakers : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
