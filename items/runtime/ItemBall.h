#pragma once
// The runtime item of category Balls.

#include "items/runtime/ItemBase.h"

class ItemBall : public ItemBase {
 public:
  using ItemBase::ItemBase;
};
