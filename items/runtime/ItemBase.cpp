#include "items/runtime/ItemBase.h"

ItemBase::ItemBase(std::shared_ptr<CustomizationItem> record) : itemData(std::move(record)) {}

ItemBase::ItemBase(const ItemBaseBuilder& builder)
    : itemData(builder.itemData),
      mainTexture(builder.mainTexture),
      mainTextureColor(builder.mainTextureColor),
      itemTemplate(builder.itemTemplate) {}

void ItemBase::ApplyItem(CharacterSetUp* /*target*/) {
  OnApply.Raise(*itemData);
  OnApply.Clear();
}

void ItemBase::UnapplyItem(CharacterSetUp* /*target*/) {
  OnUnapply.Raise(*itemData);
  OnUnapply.Clear();
}
