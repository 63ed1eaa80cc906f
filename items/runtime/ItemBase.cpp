/*
 * Holds what the runtime items share: the record and look they are made from, the one-shot events,
 * and the helpers that put a texture on a renderer or clear it. A subclass dresses its own part of
 * the rig through a helper and then calls the base ApplyItem or UnapplyItem, which only raises the
 * event and ignores the target.
 */
#include "items/runtime/ItemBase.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

void ClearMainTexture(engine::Renderer& renderer) {
  if (const auto material = renderer.sharedMaterial()) material->setMainTexture(nullptr);
}

}  // namespace

ItemBase::ItemBase(std::shared_ptr<CustomizationItem> record) : itemData(std::move(record)) {}

ItemBase::ItemBase(const ItemBaseBuilder& builder)
    : itemData(builder.itemData),
      mainTexture(builder.mainTexture),
      mainTextureColor(builder.mainTextureColor),
      itemTemplate(builder.itemTemplate) {}

void ItemBase::ApplyItem(CharacterSetUp* /*target*/) {
  // The record is dereferenced without a test, so an item must be created with a record that is
  // not null.
  OnApply.Raise(*itemData);
  OnApply.Clear();
}

void ItemBase::UnapplyItem(CharacterSetUp* /*target*/) {
  OnUnapply.Raise(*itemData);
  OnUnapply.Clear();
}

void ItemBase::ApplyItem_SMR(engine::SkinnedMeshRenderer& renderer) const {
  // An item made from its record alone has no texture and leaves the renderer with the look it
  // had.
  if (!mainTexture) return;
  std::shared_ptr<engine::Material> material =
      renderer.sharedMaterials().size() > 1 ? renderer.materials().front() : renderer.material();
  if (material) material->setMainTexture(mainTexture);
}

void ItemBase::ApplyItem_MR(engine::MeshRenderer& renderer) const {
  if (!mainTexture) return;
  // The shared material is changed in place, so the texture also shows on other renderers that use
  // it.
  if (const auto material = renderer.sharedMaterial()) material->setMainTexture(mainTexture);
}

void ItemBase::UnapplyItem_SMR(engine::SkinnedMeshRenderer& renderer) const { ClearMainTexture(renderer); }

void ItemBase::UnapplyItem_MR(engine::MeshRenderer& renderer) const { ClearMainTexture(renderer); }
