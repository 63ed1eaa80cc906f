#pragma once
// The runtime item of category Shorts.

#include "items/runtime/ItemBase.h"

class ItemShorts : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
