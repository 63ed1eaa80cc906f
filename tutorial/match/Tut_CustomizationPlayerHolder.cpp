/*
 * Starts one side of the tutorial match from its holder: cpuPlayer chooses the bar component,
 * whose Initialize binds and starts the shooter. The holder then looks through its children for
 * the rigged character and gives the rig's gameplay animation set to the model's animator. The two
 * halves are independent, so a missing bar component is logged and the character is still
 * animated.
 */
#include "tutorial/match/Tut_CustomizationPlayerHolder.h"

#include "foundation/logging/DebugColor.h"
#include "items/dressing/CharacterSetUp.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/runtime/Debug.h"
#include "tutorial/match/Tut_PlayerControllerUI.h"
#include "tutorial/match/Tut_PlayerControllerUICPU.h"

void Tut_CustomizationPlayerHolder::Initialize(Tut_PlayerController* player, Tut_PlayerControllerCPU* opponent) {
  if (cpuPlayer) {
    DebugColor::Log("[CPU] jeste cpu player", DebugColor::Colors::aqua);
    if (auto* bars = GetComponent<Tut_PlayerControllerUICPU>()) {
      bars->Initialize(opponent);
    } else {
      engine::Debug::LogError("Tut_CustomizationPlayerHolder: the opponent's holder has no Tut_PlayerControllerUICPU");
    }
  } else {
    DebugColor::Log("[CPU] nije cpu player", DebugColor::Colors::aqua);
    if (auto* bars = GetComponent<Tut_PlayerControllerUI>()) {
      bars->Initialize(player);
    } else {
      engine::Debug::LogError("Tut_CustomizationPlayerHolder: the player's holder has no Tut_PlayerControllerUI");
    }
  }
  // The character is the holder's child with a rig (the player's holder also carries the camera mount).
  engine::Transform* character = nullptr;
  CharacterSetUp* rig = nullptr;
  // Stops at the first child with a rig and leaves character on it. With the camera mount as child
  // 0 and the character as child 1, the second pass finds the rig and the loop ends with character
  // at child 1.
  for (int i = 0; i < transform()->childCount() && !rig; ++i) {
    character = transform()->GetChild(i);
    rig = character->GetComponent<CharacterSetUp>();
  }
  engine::Transform* model = character ? character->GetChild(0) : nullptr;
  auto* animator = model ? model->GetComponent<engine::anim::Animator>() : nullptr;
  // A search without success leaves character on the last child, so rig has to be tested too; it
  // comes before rig->gameplayAnimator, which reads through it.
  if (!rig || !animator || !rig->gameplayAnimator) {
    engine::Debug::LogError("Tut_CustomizationPlayerHolder: no character with its rig, model and gameplay animation set "
                            "under the holder");
    return;
  }
  animator->setRuntimeAnimatorController(rig->gameplayAnimator);
}
