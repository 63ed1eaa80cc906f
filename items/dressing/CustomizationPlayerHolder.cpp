/*
 * Spawns a character under the holder and makes it ready for a menu or a match. The player's
 * line-up comes from the collection's current set-up, the opponent's through a callback from
 * GetCpuData; both paths meet in ApplyTemplate, where the character item spawns the object and
 * hands it to InstantiateSuccess. That step settles the controllers, then picks the animation set
 * and dresses the rig. Outside menus Awake starts this by itself, while a menu holder waits for
 * SwitchPlayer or SetupCpuVisualOnVsMenu.
 */
#include "items/dressing/CustomizationPlayerHolder.h"

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/Invertory.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/runtime/ItemBase.h"
#include "items/runtime/ItemCharacter.h"
#include "match/shooter/PlayerController.h"
#include "match/shooter/PlayerControllerCPU.h"
#include "match/shooter/PlayerControllerUI.h"
#include "match/shooter/PlayerControllerUICPU.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

// Raised for a menu opponent once its spawn has been handled, even if the character had no rig to
// dress.
std::function<void()> CustomizationPlayerHolder::cpuPlayerInstantiated;

namespace {
const bool registered = engine::ProcessState::RegisterReset(
    "CustomizationPlayerHolder", [] { CustomizationPlayerHolder::ResetStatics(); });

std::string Describe(const Invertory& lineUp) {
  std::string ids;
  for (const auto& item : lineUp.EquippedItems()) {
    if (!item) continue;
    if (!ids.empty()) ids += ", ";
    ids += item->ItemData()->ItemID();
  }
  return lineUp.InvertoryName() + " [" + ids + "]";
}
}  // namespace

void CustomizationPlayerHolder::ResetStatics() { cpuPlayerInstantiated = nullptr; }

void CustomizationPlayerHolder::Awake() {
  if (menuPlayer) return;
  if (!cpuPlayer) {
    SpawnPlayer();
    return;
  }
  RequestOpponent("");
}

void CustomizationPlayerHolder::RequestOpponent(const std::string& outfit) {
  CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
  if (!collection) {
    engine::Debug::LogError("CustomizationPlayerHolder " + gameObject()->name() + ": no collection; no opponent");
    Finish();
    return;
  }
  // The line-up may arrive after this holder is destroyed, so the callback keeps a Ref it can test
  // instead of a bare this.
  engine::Ref<CustomizationPlayerHolder> self(this);
  collection->GetCpuData(
      [self](const std::shared_ptr<Invertory>& lineUp) {
        if (self) {
          self->ApplyTemplate(lineUp);
          return;
        }
        // Nothing to spawn under, but the line-up stays the opponent's: the builder ignores its outfit when it
        // comes again, so the next holder can only be dressed from this cache.
        if (CustomizationItemsCollection* live = CustomizationItemsCollection::Instance()) live->cpuData = lineUp;
      },
      outfit);
}

void CustomizationPlayerHolder::ApplyTemplate(const std::shared_ptr<Invertory>& lineUp) {
  engine::Debug::Log("CustomizationPlayerHolder ApplyTemplate " + gameObject()->name() + ": " +
                     (lineUp ? Describe(*lineUp) : std::string("null")));
  // Stored before the spawn because InstantiateSuccess reads cpuData back to dress the opponent; a
  // null line-up is stored too.
  if (cpuPlayer)
    if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance())
      collection->cpuData = lineUp;
  // A null line-up, one without a character and a character entry of another type all end as null
  // here and take the same error path.
  auto* character = lineUp ? dynamic_cast<ItemCharacter*>(lineUp->ItemOfCategory(CategoryName::Characters)) : nullptr;
  if (!character) {
    engine::Debug::LogError("CustomizationPlayerHolder " + gameObject()->name() +
                            ": the line-up has no character; nothing is spawned");
    Finish();
    return;
  }
  engine::Ref<CustomizationPlayerHolder> self(this);
  engine::GameObject* spawned = character->ApplyItem_Template(*transform(), [self](engine::GameObject* object) {
    if (self) self->InstantiateSuccess(object);
  });
  // Only a failed spawn finishes here; after a successful one InstantiateSuccess makes the call,
  // so onFinish is not run twice.
  if (!spawned) Finish();
}

void CustomizationPlayerHolder::SpawnPlayer() {
  const Invertory* current = CustomizationItemsCollection::GetSetupData();
  // The copy has its own item list, so later equipping does not change it during the spawn, but
  // the items themselves are shared with the original.
  ApplyTemplate(current ? std::make_shared<Invertory>(*current) : nullptr);
}

void CustomizationPlayerHolder::SwitchPlayer(std::function<void()> finish) {
  // Set before spawning, since a failure calls Finish before SpawnPlayer returns. Finish does not
  // clear it, so later spawns of this holder call it again until it is replaced.
  onFinish = std::move(finish);
  SpawnPlayer();
}

void CustomizationPlayerHolder::SetupCpuVisualOnVsMenu(const std::string& outfit) {
  engine::Debug::Log("CustomizationPlayerHolder SetupCpuVisualOnVsMenu " + gameObject()->name() + ": " + outfit);
  // Both flags are needed: a match opponent is requested by Awake, and a menu holder for the
  // player has no opponent to show.
  if (cpuPlayer && menuPlayer) RequestOpponent(outfit);
}

// The character carries a controller for each side. The unwanted one is destroyed at once, before
// the other is enabled, so the two are not active together. The bars are looked up on the holder,
// not on the character.
void CustomizationPlayerHolder::StartMatchController(engine::GameObject& controllers, engine::GameObject& holder,
                                                     bool cpu) {
  if (cpu) {
    engine::DestroyImmediate(controllers.GetComponent<PlayerController>());
    if (auto* shooter = controllers.GetComponent<PlayerControllerCPU>()) shooter->setEnabled(true);
    if (auto* bars = holder.GetComponent<PlayerControllerUICPU>()) bars->Initialize();
  } else {
    engine::DestroyImmediate(controllers.GetComponent<PlayerControllerCPU>());
    if (auto* shooter = controllers.GetComponent<PlayerController>()) shooter->setEnabled(true);
    if (auto* bars = holder.GetComponent<PlayerControllerUI>()) bars->Initialize();
  }
}

void CustomizationPlayerHolder::InstantiateSuccess(engine::GameObject* spawned) {
  if (!spawned) return;
  engine::Ref<CustomizationPlayerHolder> self(this);
  engine::Ref<engine::GameObject> character(spawned);
  // The controllers are expected on the character's first child; without children this step is
  // skipped, but the character is still dressed.
  if (engine::Transform* first = spawned->transform()->childCount() > 0 ? spawned->transform()->GetChild(0) : nullptr) {
    engine::GameObject& controllers = *first->gameObject();
    // A menu character is only shown, so it loses both controllers.
    if (menuPlayer) {
      engine::DestroyImmediate(controllers.GetComponent<PlayerControllerCPU>());
      engine::DestroyImmediate(controllers.GetComponent<PlayerController>());
    } else {
      StartMatchController(controllers, *gameObject(), cpuPlayer);
    }
  }
  // Starting a controller runs match code; the holder or the character may be gone afterwards.
  if (!self || !character) return;
  if (auto* rig = spawned->GetComponent<CharacterSetUp>()) {
    // The pair is tested first because menuPlayer alone would also match a menu opponent. A holder
    // with only cpuPlayer set falls through to the gameplay set.
    if (menuPlayer && cpuPlayer) rig->SwitchToCinematicAnimator();
    else if (menuPlayer) rig->SwitchToMainMenuAnimator();
    else rig->SwitchToGameplayAnimator();
    CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
    // The opponent wears the line-up that ApplyTemplate cached. The player's set-up is read afresh
    // here, not taken from the copy used for the spawn.
    const Invertory* lineUp = cpuPlayer ? (collection ? collection->cpuData.get() : nullptr)
                                        : CustomizationItemsCollection::GetSetupData();
    // menuPlayer doubles as showBall: hand balls stay visible in menus and are hidden for a match.
    rig->Initialize(lineUp, menuPlayer);
  } else {
    engine::Debug::LogError("CustomizationPlayerHolder " + gameObject()->name() + ": the character " +
                            spawned->name() + " has no CharacterSetUp");
  }
  if (menuPlayer && cpuPlayer && cpuPlayerInstantiated) cpuPlayerInstantiated();
  Finish();
}

// The first child is taken to be the character, so anything else placed under the holder has to
// come after it.
engine::GameObject* CustomizationPlayerHolder::Character() const {
  return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

// Failed requests end here as well, so a receiver must not take the call as proof that a character
// exists.
void CustomizationPlayerHolder::Finish() {
  if (onFinish) onFinish();
}
