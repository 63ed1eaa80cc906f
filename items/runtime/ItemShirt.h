#pragma once
// The runtime item of category Shirts.

#include "items/runtime/ItemBase.h"

class ItemShirt : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
