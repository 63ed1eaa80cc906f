#pragma once
// A catalogue item together with its thumbnail, as the item queries answer them for cards and reward screens.

#include <memory>
#include <utility>

#include "items/model/CustomizationItem.h"
#include "platform/render/Sprite.h"

class ItemWithThumbnail {
 public:
  ItemWithThumbnail(std::shared_ptr<CustomizationItem> item, std::shared_ptr<engine::Sprite> thumbnail)
      : itemData(std::move(item)), thumbnail(std::move(thumbnail)) {}

  const std::shared_ptr<CustomizationItem>& ItemData() const { return itemData; }
  const std::shared_ptr<engine::Sprite>& Thumbnail() const { return thumbnail; }

 private:
  std::shared_ptr<CustomizationItem> itemData;
  std::shared_ptr<engine::Sprite> thumbnail;
};
