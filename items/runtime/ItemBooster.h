#pragma once
// The runtime item of category Boosters.

#include "items/runtime/ItemBase.h"

class ItemBooster : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
