#pragma once
// What a build of a runtime item gathers step by step from the item's packages before the item is created:
// the record, its texture, its colour and (for characters) its object template.

#include <memory>
#include <optional>

#include "items/model/CustomizationItem.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Template.h"
#include "platform/render/Texture2D.h"

struct ItemBaseBuilder {
  std::shared_ptr<CustomizationItem> itemData;
  std::shared_ptr<engine::Texture2D> mainTexture;  // none: the item has no look of its own
  engine::Color mainTextureColor{1.f, 1.f, 1.f, 1.f};
  std::optional<engine::Template> itemTemplate;  // none: nothing to spawn
};
