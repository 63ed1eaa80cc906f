/*
 * Switches between the panes under content by deactivating the old one and activating the new one.
 * OpenMenu unwinds the back stack before it looks at the index, and currentIndex has to name the
 * pane left active, since both Awake and the next switch rely on it.
 */
#include "shell/menus/BaseMenuScrollController.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"

void BaseMenuScrollController::Awake() {
  engine::Transform* panes = content.get();
  if (!panes) return;
  for (int i = 0; i < panes->childCount(); ++i) {
    if (i != currentIndex) panes->GetChild(i)->gameObject()->SetActive(false);
  }
}

void BaseMenuScrollController::OpenMenu(int index) {
  CheckStack();
  // Tested after the unwinding, so choosing the pane already shown still takes the back steps for
  // whatever was opened above it.
  if (index == currentIndex) return;
  engine::Transform* panes = content.get();
  if (!panes || index < 0 || index >= panes->childCount()) {
    engine::Debug::LogError("BaseMenuScrollController - no base pane " + std::to_string(index));
    return;
  }
  if (currentIndex >= 0 && currentIndex < panes->childCount()) {
    panes->GetChild(currentIndex)->gameObject()->SetActive(false);
  }
  engine::Transform* pane = panes->GetChild(index);
  pane->setLocalPosition(engine::Vector3(0.f, 0.f, 0.f));
  pane->gameObject()->SetActive(true);
  // The animator is looked up on the pane's first child; a pane without one just appears.
  if (pane->childCount() > 0) {
    if (auto* animator = pane->GetChild(0)->GetComponent<engine::anim::Animator>()) {
      animator->Play(Menu::ARRIVAL_STATE, 0, 0.f);
    }
  }
  currentIndex = index;
}

void BaseMenuScrollController::CheckStack() {
  BackButtonLogic* back = BackButtonLogic::Instance();
  if (!back) return;
  // Each successful step takes one entry off; a panel that ignores the back key ends the walk.
  while (back->GetStackCount() > 1 && back->RemoveByBackSystem()) {
  }
}
