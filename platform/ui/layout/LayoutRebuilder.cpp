/*
 * Lays out an active UI subtree at once, then brings its Transforms up to date.
 */
#include "platform/ui/layout/LayoutRebuilder.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"

namespace engine::ui {

namespace {
void Rebuild(Transform* t) {
  GameObject* object = t->gameObject();
  if (!object->activeSelf()) return;
  // Children go first because fitters and groups measure the children's rects, which a deeper
  // fitter may still resize.
  for (Transform* child : t->children()) Rebuild(child);
  for (ContentSizeFitter* fitter : object->EachComponent<ContentSizeFitter>())
    if (fitter->enabled()) fitter->SetLayout();
  for (LayoutGroup* group : object->EachComponent<LayoutGroup>())
    if (group->enabled()) group->SetLayout();
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject()->activeInHierarchy()) return;
  Rebuild(root->transform());
  // The setters sync only when a value changes; this pass also reaches the rects that no layout
  // altered.
  root->SyncTree();
}

}  // namespace engine::ui
