#pragma once
// The badge of a category tile's card: follows the collection's count of new and upgradable items of its
// category.

#include "items/model/CategoryName.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"

class CollectionNotificationListener : public engine::Behaviour {
 public:
  CategoryName categoryName = CategoryName::None;

  void Init(CategoryName category);
  void OnNotificationUpdate(CategoryName category, int newItems, int upgradableItems);

 protected:
  void OnDestroy() override;

 private:
  engine::Subscription notifications_;
};
