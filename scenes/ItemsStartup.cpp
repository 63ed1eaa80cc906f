#include "scenes/ItemsStartup.h"

#include <optional>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/runtime/ItemBase.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"

namespace scenes {

namespace {

// The totals become the skills of the current line-up's items, as the customization screen's preview makes them
// in the home scene.
void ApplyLineUpSkills() {
  SkillsController* skills = SkillsController::Instance();
  if (!skills) return;
  skills->ResetSkills();
  const Invertory* lineUp = CustomizationItemsCollection::GetSetupData();
  if (!lineUp) return;
  for (const auto& item : lineUp->EquippedItems()) skills->AddSkills(item->ItemData()->ItemSkills());
}

// After the content loaded: a player who has not begun the tutorial gets the line-ups of the first build here,
// standing in for the tutorial's character pick, which the loader leaves them to.
engine::Routine FinishItems(CustomizationItemsCollection* collection, std::function<void()> done) {
  if (ItemsLinks::tutorial.tutorialCheckpoint() == 0) {
    engine::Routine lineUps = collection->InitializeInvertoriesRoutine(std::nullopt);
    co_await std::move(lineUps);
  }
  ApplyLineUpSkills();
  done();
}

}  // namespace

void ItemsContentLoaded(bool success, std::function<void()> done) {
  if (!success) {
    done();  // the switcher reports it; the splash tries the loader again
    return;
  }
  if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance()) {
    collection->StartCoroutine(FinishItems(collection, std::move(done)));
  } else {
    engine::Debug::LogError("CustomizationItemsCollection: no collection; the player's items are not restored");
    done();
  }
}

void BuildItems() {
  engine::GameObject::Create("CustomizationItemsCollection")->AddComponent<CustomizationItemsCollection>();
  engine::GameObject::Create("SkillsController")->AddComponent<SkillsController>();
  engine::GameObject::Create("SetUpDataResolver")->AddComponent<SetUpDataResolver>();
  CustomizationItemsCollection::itemBuilder = []() -> IItemBuilder* { return SetUpDataResolver::Instance(); };
}

}  // namespace scenes
