/*
 * Init subscribes to the collection's notifications for all categories, the handler passes its own
 * category's counts to the card on the same object, and OnDestroy ends the subscription.
 */
#include "items/screens/CollectionNotificationListener.h"

#include <string>

#include "items/collection/CustomizationItemsCollection.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "platform/engine/runtime/Debug.h"

void CollectionNotificationListener::Init(CategoryName category) {
  // Set before subscribing, because the handler compares each event with it.
  categoryName = category;
  if (auto* collection = CustomizationItemsCollection::Instance())
    notifications_ = collection->notificationsUpdate.Subscribe(
        [this](CategoryName changed, int newItems, int upgradable) { OnNotificationUpdate(changed, newItems, upgradable); });
  engine::Debug::Log("CollectionNotificationListener OnEnable: Listener added! " + std::string(ToString(category)));
}

void CollectionNotificationListener::OnNotificationUpdate(CategoryName category, int newItems, int upgradableItems) {
  engine::Debug::Log("CollectionNotificationListener OnNotificationUpdate " + std::string(ToString(category)) + " " +
                     std::to_string(newItems) + " " + std::to_string(upgradableItems));
  if (category != categoryName) return;
  if (auto* card = gameObject()->GetComponent<CardItemTemplateSetup>()) {
    card->AdditionalSetupForHomeSceneView(newItems, upgradableItems);
    card->Refresh();
  }
}

void CollectionNotificationListener::OnDestroy() {
  // The subscribed callback holds a plain this, so the subscription must end with the component;
  // an event after that would reach a destroyed object.
  notifications_ = {};
  engine::Debug::Log("CollectionNotificationListener OnDisable: Listener removed!");
}
