#pragma once
// A runtime item: a catalogue record together with what dresses a character in it. One per item id for the
// whole process, shared by the player's line-ups, the opponent's line-up and every preview, so its events are
// shared too. The subclass is picked by the record's category; a line-up holds at most one item of each.
//
// Applying or taking off an item raises OnApply or OnUnapply with the record and then detaches every listener:
// a listener hears one raise only and attaches again to hear the next.

#include <memory>

#include <optional>

#include "items/model/CategoryName.h"
#include "items/model/CustomizationItem.h"
#include "items/runtime/ItemBaseBuilder.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Template.h"
#include "platform/render/Texture2D.h"

class CharacterSetUp;
namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

class ItemBase {
 public:
  using EventCustomizationItem = engine::Event<CustomizationItem&>;

  // From a record alone: no texture, no template.
  explicit ItemBase(std::shared_ptr<CustomizationItem> record);
  // From what a build gathered.
  explicit ItemBase(const ItemBaseBuilder& builder);
  virtual ~ItemBase() = default;
  ItemBase(const ItemBase&) = delete;
  ItemBase& operator=(const ItemBase&) = delete;

  // The live catalogue record (level, copies, skills).
  const std::shared_ptr<CustomizationItem>& ItemData() const { return itemData; }
  // The runtime class of the item: its record's category.
  CategoryName Category() const { return itemData->itemCategory; }

  // Raises OnApply (OnUnapply) with the record, then detaches every listener of it. The target may be none.
  virtual void ApplyItem(CharacterSetUp* target);
  virtual void UnapplyItem(CharacterSetUp* target);

  const std::shared_ptr<engine::Texture2D>& MainTexture() const { return mainTexture; }
  const engine::Color& MainTextureColor() const { return mainTextureColor; }
  const std::optional<engine::Template>& ItemTemplate() const { return itemTemplate; }

  EventCustomizationItem OnApply;
  EventCustomizationItem OnUnapply;

 protected:
  // The item's texture on a clothing mesh: on a mesh with several materials only the first of its own copies
  // changes, otherwise its own material. Without a texture nothing changes.
  void ApplyItem_SMR(engine::SkinnedMeshRenderer& renderer) const;
  // The item's texture on the renderer's shared material (every renderer sharing it shows it); without a
  // texture nothing changes.
  void ApplyItem_MR(engine::MeshRenderer& renderer) const;
  // Clears the main texture of the renderer's shared material.
  void UnapplyItem_SMR(engine::SkinnedMeshRenderer& renderer) const;
  void UnapplyItem_MR(engine::MeshRenderer& renderer) const;

  std::shared_ptr<CustomizationItem> itemData;
  std::shared_ptr<engine::Texture2D> mainTexture;
  engine::Color mainTextureColor{1.f, 1.f, 1.f, 1.f};
  std::optional<engine::Template> itemTemplate;
};
