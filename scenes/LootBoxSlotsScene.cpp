#include "scenes/LootBoxSlotsScene.h"

#include "lootboxes/LootBoxAssetDownloader.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/LootBoxThumbsManagerSO.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"

namespace scenes {

LootBoxSlotsHandler* BuildLootBoxSlots(engine::Transform* /*homePane*/, engine::Transform* /*popups*/) {
  engine::GameObject* service = engine::GameObject::Create(kLootBoxServiceObject);
  auto* helper = service->AddComponent<LootBoxRewardsHelper>();
  helper->lootBoxIDsSO = engine::Assets::Get<LootBoxIDsSO>("LootBoxIDsSO");
  helper->thumbsManagerSO = engine::Assets::Get<LootBoxThumbsManagerSO>("LootBoxThumbsManagerSO");
  helper->assetDownloader = service->AddComponent<LootBoxAssetDownloader>();
  helper->LoadBuiltInKinds();
  return service->AddComponent<LootBoxSlotsHandler>();
}

}  // namespace scenes
