/*
 * Runs the customization screen: home tiles with the equipped item of each category, line-up
 * slots, category grids, and the equip and upgrade of items. Cards are made in two steps,
 * InstantiateCard and then SetUpCategoryCard, with the member cardClone carrying the object
 * between them. Item builds and thumbnails come back through callbacks, which save the line-up or
 * rebuild a tile. Skills follow the items' apply and unapply events, so ListenTo must come before
 * an item is applied. Grid cards are found again by their position among the live children.
 */
#include "items/screens/CustomizationController.h"

#include <utility>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/dressing/CharacterSetUp.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/model/CustomizationItem.h"
#include "items/runtime/ItemBase.h"
#include "items/screens/CharactersMenu.h"
#include "items/screens/CollectionNotificationListener.h"
#include "items/screens/DownloadingPopup.h"
#include "items/screens/ItemUpgradePopupHandler.h"
#include "items/screens/LineUpButton.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/header/FooterController.h"
#include "shell/menus/MenuManager.h"

// Starts empty; the tutorial step tests it first, as calling an empty std::function throws.
std::function<engine::GameObject*()> CustomizationController::handHolderTarget;

namespace {

void PlaySound(SoundsUniversal sound) {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(sound);
}

void PlayButtonClick() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

std::string CategoryText(CategoryName category) { return std::string(ToString(category)); }

// The number of items of the category in the catalogue (its first category of that name).
int CatalogueCount(CategoryName category) {
  const auto catalogue = CustomizationItemsCollection::GetCustomizationItems();
  if (!catalogue) return 0;
  for (const CustomizationCategory& items : catalogue->customizationCategories)
    if (items.categoryName == category) return static_cast<int>(items.customizationItems.size());
  return 0;
}

}  // namespace

// The order matters: skills are reset and the equipped items are listened to before the player is
// spawned, so an apply event raised by the spawn adds to a clean count.
void CustomizationController::Awake() {
  InitializeThums();
  if (SkillsController* skills = SkillsController::Instance()) skills->ResetSkills();
  if (lineUpInput)
    lineUpInput->onEndEdit.AddListener(this, [this](const std::string& text) { ChangeLineUpName(text); });
  if (Invertory* lineUp = CustomizationItemsCollection::GetSetupData())
    for (const auto& item : lineUp->EquippedItems()) ListenTo(*item);
  if (characterPlayerHolder) characterPlayerHolder->SpawnPlayer();
}

void CustomizationController::Start() { FindCharacter(); }

// Called again after a character is applied and after the characters menu finishes an equip, so
// that character does not stay on an earlier object. It is null without a holder.
void CustomizationController::FindCharacter() {
  character = characterHolder ? characterHolder->gameObject()->GetComponentInChildren<CharacterSetUp>() : nullptr;
}

void CustomizationController::ListenTo(ItemBase& item) {
  // Keyed by the item's address: listening to the same item again replaces its two subscriptions
  // instead of adding more, so its skills are not counted twice for one event.
  auto& [apply, unapply] = itemEvents_[&item];
  apply = item.OnApply.Subscribe([this](CustomizationItem& record) { OnApplyItem(record); });
  unapply = item.OnUnapply.Subscribe([this](CustomizationItem& record) { OnUnapplyItem(record); });
}

void CustomizationController::InitializeThums() {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  if (!resolver) return;
  engine::Ref<CustomizationController> self(this);
  resolver->GetItemsWithThumbnail(
      [self](const std::vector<ItemWithThumbnail>& list) {
        if (self) self->InitializeEquippedItemsCards(list);
      },
      [] { engine::Debug::Log("Neuspesno inicijalizovanje kategorija."); },
      CustomizationItemsCollection::GetEquipedItemIDs(), false, false);
}

void CustomizationController::InitializeEquippedItemsCards(const std::vector<ItemWithThumbnail>& list) {
  for (const ItemWithThumbnail& entry : list) {
    const CategoryName category = entry.ItemData()->ItemCategory();
    // Tiles are found by name: a category's tile must be a child named exactly as ToString writes
    // the category.
    engine::Transform* tile = categoryButtonsHolder ? categoryButtonsHolder->Find(CategoryText(category)) : nullptr;
    if (!tile) {
      engine::Debug::LogError("InitializeEquippedItemsCards CategoryButtonMissing: " + CategoryText(category));
      continue;
    }
    // The tile shows one card: the previous line-up's goes.
    for (int i = 0; i < tile->childCount(); ++i) {
      engine::GameObject* old = tile->GetChild(i)->gameObject();
      // Destroy takes effect at the end of the frame, so the child indexes stay valid during this
      // loop.
      if (old->GetComponent<CardItemTemplateSetup>()) engine::Destroy(old);
    }
    cardClone = InstantiateCard(*entry.ItemData(), tile);
    SetUpCategoryCard(entry, CardLocation::Home, [this, category] { OpenItemCategory(category); });
  }
  // The slots are drawn with each reply for the equipped items, so ChangeLineUp gets them
  // refreshed through InitializeThums.
  SetUpLineUps();
}

void CustomizationController::SetUpLineUps() {
  const int selected = CustomizationItemsCollection::SelectedSlot();
  const int unlocked = CustomizationItemsCollection::UnlockedSlots();
  // Bounded by both the slot limit and the buttons present. With slot 1 selected and 3 unlocked,
  // button 1 shows the selection and buttons from 3 on show the lock.
  for (int i = 0; i < GlobalVariables::maxNumberOfInvertorySlots && i < static_cast<int>(lineUpButtons.size()); ++i) {
    LineUpButton* button = lineUpButtons[static_cast<std::size_t>(i)].get();
    if (!button) continue;
    if (button->selectedHolder) button->selectedHolder->SetActive(i == selected);
    if (button->lockedHolder) button->lockedHolder->SetActive(i >= unlocked);
    if (button->button) {
      // This runs again after each line-up change; without the removal one click would call
      // ChangeLineUp several times.
      button->button->onClick.RemoveAllListeners();
      button->button->onClick.AddListener(this, [this, i] { ChangeLineUp(i); });
    }
  }
  if (const Invertory* lineUp = CustomizationItemsCollection::GetSetupData(); lineUp && lineUpInput)
    lineUpInput->SetTextWithoutNotify(lineUp->InvertoryName());
}

// A name that is not valid is replaced in the field by the stored one and nothing is saved; a
// valid one is stored and saved at once.
void CustomizationController::ChangeLineUpName(const std::string& text) {
  Invertory* lineUp = CustomizationItemsCollection::GetSetupData();
  if (!lineUp) return;
  if (!CustomizationItemsCollection::IsValidInvertoryName(text)) {
    if (lineUpInput) lineUpInput->SetTextWithoutNotify(lineUp->InvertoryName());
    return;
  }
  lineUp->SetInvertoryName(text);
  engine::Debug::Log("New Name : " + text);
  CustomizationItemsCollection::SaveInvertory();
}

// Ends in one of three ways: the current slot gives only the click sound, an unlocked slot is put
// on and saved, and a locked one opens the shop. With 3 slots unlocked, index 2 switches and index
// 3 leads to the shop.
void CustomizationController::ChangeLineUp(int index) {
  engine::Debug::Log("ChangeLineup " + std::to_string(index));
  PlayButtonClick();
  const int current = CustomizationItemsCollection::SelectedSlot();
  if (index == current) return;
  if (index < CustomizationItemsCollection::UnlockedSlots()) {
    // The highlight moves at once, using the slot read before the switch; the full redraw by
    // InitializeThums waits for the thumbnails.
    if (current >= 0 && current < static_cast<int>(lineUpButtons.size()) && lineUpButtons[current] &&
        lineUpButtons[current]->selectedHolder)
      lineUpButtons[current]->selectedHolder->SetActive(false);
    if (index < static_cast<int>(lineUpButtons.size()) && lineUpButtons[index] && lineUpButtons[index]->selectedHolder)
      lineUpButtons[index]->selectedHolder->SetActive(true);
    // Must come before the name is read below, because GetSetupData gives the line-up of the slot
    // in use.
    SetNewEquppedSlot(index, character.get());
    if (const Invertory* lineUp = CustomizationItemsCollection::GetSetupData(); lineUp && lineUpInput)
      lineUpInput->SetTextWithoutNotify(
          GlobalLocalisationManager::GetTranslation(lineUp->InvertoryName(), lineUp->InvertoryName()));
    CustomizationItemsCollection::SaveNewInventory();
    InitializeThums();
    return;
  }
  PlaySound(SoundsUniversal::Unavailable);
  if (FooterController* footer = FooterController::Instance()) footer->OpenShop(FooterController::ShopFocus::TOP);
  engine::Debug::Log("LOCKED");
}

// Swaps the worn items category by category. An index without a line-up changes nothing.
void CustomizationController::SetNewEquppedSlot(int index, CharacterSetUp* target) {
  InvertoryList* lineUps = CustomizationItemsCollection::GetSetUpData();
  Invertory* old = CustomizationItemsCollection::GetSetupData();
  if (!lineUps || index < 0 || index >= static_cast<int>(lineUps->invertories.size())) return;
  // Taken before currentSlot moves, and as a copy, so the old items stay alive and at hand while
  // the new ones go on.
  const std::vector<std::shared_ptr<ItemBase>> oldItems = old ? old->EquippedItems() : std::vector<std::shared_ptr<ItemBase>>{};
  lineUps->currentSlot = index;
  const std::vector<std::shared_ptr<ItemBase>> newItems = lineUps->invertories[static_cast<std::size_t>(index)].EquippedItems();
  for (const auto& item : newItems) {
    const CategoryName category = item->ItemData()->ItemCategory();
    for (const auto& worn : oldItems) {
      if (worn->ItemData()->ItemCategory() != category) continue;
      // The old item of the category comes off before the new one goes on: its unapply event
      // removes its skills, then the apply event adds the new ones.
      worn->UnapplyItem(target);
      break;
    }
    // Listening comes before ApplyItem, or the apply event would be missed and the item's skills
    // would not be added.
    ListenTo(*item);
    item->ApplyItem(target);
  }
}

// Clears the grid, then asks for the category's items; the menu opens only when a list that is not
// empty arrives. With 4 of 12 balls collected the title ends in "4/12".
void CustomizationController::OpenItemCategory(CategoryName category) {
  engine::Debug::Log("OpenItemCategory " + CategoryText(category));
  if (itemCategoryMenuTitle)
    itemCategoryMenuTitle->setText(GlobalLocalisationManager::GetTranslation(CategoryText(category), CategoryText(category)) +
                                   " " + std::to_string(CustomizationItemsCollection::CollectedItemsCountInCategory(category)) +
                                   "/" + std::to_string(CatalogueCount(category)));
  // Remembered for the reply below, which clears the new marks of the category opened last.
  lastOpenedCategory = category;
  if (itemCategoryMenuContentHolder)
    for (int i = 0; i < itemCategoryMenuContentHolder->childCount(); ++i)
      engine::Destroy(itemCategoryMenuContentHolder->GetChild(i)->gameObject());
  if (SetUpDataResolver* resolver = SetUpDataResolver::Instance()) {
    engine::Ref<CustomizationController> self(this);
    resolver->GetItemsWithThumbnail(
        [self](const std::vector<ItemWithThumbnail>& list) {
          if (!self || list.empty()) return;
          // The list holds one category, so its first item decides for all of them.
          if (list.front().ItemData()->IsCharacter())
            self->ShowCharactersCategory(list);
          else
            self->ShowRegularCategory(list);
          // Comes after the regular grid is built, because its cards read the new marks for their
          // badges; clearing them first would leave no badge to show.
          if (auto* collection = CustomizationItemsCollection::Instance())
            collection->RemoveCategoryFromNewItems(self->lastOpenedCategory);
        },
        [] { engine::Debug::LogError("GetItemsWithThumbnail Fail"); }, category, true);
  }
  PlayButtonClick();
}

void CustomizationController::ShowRegularCategory(const std::vector<ItemWithThumbnail>& list) {
  engine::Debug::Log("ShowRegularCategory " + std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ItemWithThumbnail& entry = list[i];
    cardClone = InstantiateCard(*entry.ItemData(), itemCategoryMenuContentHolder.get());
    std::shared_ptr<CustomizationItem> item = entry.ItemData();
    const int index = static_cast<int>(i);
    // Copies the entry and the item, since the list is gone by the time of a tap. The index is
    // kept so that GridCard can find this card again.
    SetUpCategoryCard(entry, CardLocation::Category, [this, entry, item, index] {
      if (auto* collection = CustomizationItemsCollection::Instance())
        collection->UpdateNotifications(item->ItemCategory(), item->ItemID());
      // A booster is equipped by the tap itself; other items go through the upgrade pop-up, which
      // has the equip button.
      if (item->ItemCategory() == CategoryName::Boosters)
        ButtonClick_Equip(item, index);
      else
        OpenItemUpgrade(entry, index);
    });
  }
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(kItemCategoryMenu, true, 100, true);
  if (FooterController* footer = FooterController::Instance()) footer->SwapButtons_ShowBackButton();
}

// Does not use the list: the characters menu requests and builds its own cards in OnEnable. Only
// its callbacks are set here, so that its equips and upgrades reach the same handlers as those of
// other items.
void CustomizationController::ShowCharactersCategory(const std::vector<ItemWithThumbnail>&) {
  if (charactersMenu) {
    charactersMenu->OnEquip = [this](const std::shared_ptr<ItemBase>& item) { OnEquipItem_Success(item); };
    charactersMenu->OnUpgrade = [this](const std::shared_ptr<CustomizationItem>& item) { OnUpgradeItem_Success(item); };
    charactersMenu->OnEquipFinish = [this] { FindCharacter(); };
  }
  cardClone = nullptr;
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(kCharactersMenu, true, 100, true);
  if (FooterController* footer = FooterController::Instance()) footer->SwapButtons_ShowBackButton();
}

// A character has its own template whatever its rarity. For other items a rarity without a
// template gives null, which SetUpCategoryCard takes as no card.
engine::GameObject* CustomizationController::InstantiateCard(const CustomizationItem& item, engine::Transform* parent) {
  const engine::Template* card = nullptr;
  if (item.IsCharacter()) {
    card = &characterCardTemplate;
  } else {
    switch (item.GetItemRarity()) {
      case ItemRarity::Epic: card = &epicCardTemplate; break;
      case ItemRarity::Rare: card = &rareCardTemplate; break;
      case ItemRarity::Common: card = &commonCardTemplate; break;
      default:
        engine::Debug::Log("Item rarity not suported: " + std::string(ToString(item.GetItemRarity())));
        return nullptr;
    }
  }
  return engine::Instantiate(*card, parent);
}

// Fills the card in cardClone and lets go of it. Only Category and Home have extra set-up; Equip,
// used in the upgrade pop-up, gets the common part alone.
void CustomizationController::SetUpCategoryCard(const ItemWithThumbnail& entry, CardLocation location,
                                                std::function<void()> action) {
  engine::GameObject* clone = cardClone.get();
  CardItemTemplateSetup* card = clone ? clone->GetComponent<CardItemTemplateSetup>() : nullptr;
  if (!card) return;
  const std::shared_ptr<CustomizationItem>& item = entry.ItemData();
  const CategoryName category = item->ItemCategory();
  clone->setName(item->ItemID() + std::string(ToString(item->GetItemRarity())));
  card->SetupCard(item->ItemName(), entry.Thumbnail(), item);
  if (location == CardLocation::Category) {
    // Court indexes count from 0 and the text from 1: index 4 reads as court 5.
    const std::string hint = GlobalLocalisationManager::GetTranslation("Unlocked at court No.", "Unlocked at court No.") +
                             " " + std::to_string(item->CourtIndex() + 1);
    card->AdditionalSetupForCategoryView(!item->Visible(),
                                         CustomizationItemsCollection::ItemIsInNewItems(category, item->ItemID()), hint);
    card->SetupEquipped(CustomizationItemsCollection::IsItemEquipped(item->ItemID()));
  } else if (location == CardLocation::Home) {
    card->AdditionalSetupForHomeSceneView(CustomizationItemsCollection::GetNewItemsCountInCategory(category),
                                          CustomizationItemsCollection::GetUpgradableItemsCountInCategory(category));
    // Keeps the tile's badge current after this first fill. The listener sits on the card and ends
    // with it, so a replaced card stops following the counts.
    clone->AddComponent<CollectionNotificationListener>()->Init(category);
  }
  card->RemoveListeners();
  if (!item->IsCharacter()) card->SetupSkills(item->ItemSkills());
  card->SetupItemLevelAndProgressBar(category, item->ItemLevel(), item->AmountOfCopies(),
                                     CustomizationItemsCollection::GetAmountForNextLevel(*item), 0, false);
  // An item that is not visible only plays the refusal sound, even when an action was given. An
  // empty action leaves the card without a listener.
  if (!item->Visible())
    card->AddListenerToButton([] { PlaySound(SoundsUniversal::Unavailable); });
  else if (action)
    card->AddListenerToButton(std::move(action));
  // Cleared so that a later call without a new card cannot fill this one again.
  cardClone = nullptr;
}

void CustomizationController::OpenItemUpgrade(const ItemWithThumbnail& entry, int index) {
  ItemUpgradePopupHandler* popup = itemUpgradePopupHandler.get();
  if (!popup) return;
  // The card of the item shown before goes first; the new one is put under the same holder.
  popup->ClearItemUpgradePopup();
  cardClone = InstantiateCard(*entry.ItemData(), popup->contentHolder.get());
  SetUpCategoryCard(entry, CardLocation::Equip, {});
  std::shared_ptr<CustomizationItem> item = entry.ItemData();
  popup->Initialize(item, [this, item, index] { ButtonClick_Equip(item, index); },
                    [this, item] { ButtonClick_Upgrade(item); });
  // The tap has already called UpdateNotifications for this item, so the label of the grid card is
  // read again here.
  if (CardItemTemplateSetup* card = GridCard(index))
    card->SetNewLabel(CustomizationItemsCollection::ItemIsInNewItems(item->ItemCategory(), item->ItemID()));
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(ItemUpgradePopupHandler::kMenuName);
  PlayButtonClick();
}

void CustomizationController::ButtonClick_Equip(const std::shared_ptr<CustomizationItem>& item, int index) {
  PlaySound(SoundsUniversal::Equip);
  const bool booster = item->ItemCategory() == CategoryName::Boosters;
  // A booster that is already on is not built again. Other categories go on even when the item is
  // equipped.
  if (booster && CustomizationItemsCollection::GetEquipedItemID(CategoryName::Boosters) == item->ItemID()) return;
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  if (!resolver) return;
  engine::Ref<CustomizationController> self(this);
  const bool pooled = resolver->GenerateItem(
      [self](const std::shared_ptr<ItemBase>& built) {
        if (self) self->OnEquipItem_Success(built);
      },
      [self] {
        if (self) self->OnGenerateItem_Fail();
      },
      item, false, false);
  // A true result means no waiting pop-up is needed, and boosters go without one. Otherwise it
  // stays up until the success or failure callback closes it.
  if (!pooled && !booster) ShowDownloadingPopup();
  if (booster)
    if (CardItemTemplateSetup* card = GridCard(index))
      card->SetNewLabel(CustomizationItemsCollection::ItemIsInNewItems(item->ItemCategory(), item->ItemID()));
}

// The common end of equips from the pop-up, the boosters and the characters menu, including each
// default item of a first equip.
void CustomizationController::OnEquipItem_Success(const std::shared_ptr<ItemBase>& item) {
  if (!item) return;
  // Before the item joins the line-up, so that an apply event raised by that step is heard.
  ListenTo(*item);
  CustomizationItemsCollection::AddItemToSetUpData(item, character.get());
  CloseDownloadingMenu();
  if (itemUpgradePopupHandler && itemUpgradePopupHandler->itemEquipButton)
    itemUpgradePopupHandler->itemEquipButton->gameObject()->SetActive(false);
  // Saved after the item is in the line-up, as the save would otherwise store the old one.
  CustomizationItemsCollection::SaveInvertory();
  RefreshEquippedStateInCategoryMenu();
  UpdateCategoryCard(item->ItemData());
}

void CustomizationController::OnGenerateItem_Fail() { CloseDownloadingMenu(); }

void CustomizationController::CloseDownloadingMenu() { DownloadingPopup::Close(kDownloadingPopup); }

void CustomizationController::ShowDownloadingPopup() { DownloadingPopup::Open(kDownloadingPopup); }

// The level is raised and saved first; the item is built afterwards only to refresh its home tile.
// When UpgradeItem refuses, nothing on the screen changes.
void CustomizationController::ButtonClick_Upgrade(const std::shared_ptr<CustomizationItem>& item) {
  auto* collection = CustomizationItemsCollection::Instance();
  if (!collection || !collection->UpgradeItem(*item)) {
    engine::Debug::Log("Nije upgrade-ovan item: " + item->ItemID());
    return;
  }
  ItemUpgradePopupHandler* popup = itemUpgradePopupHandler.get();
  if (popup) popup->UpgradeVisuals();
  const CategoryName category = item->ItemCategory();
  // Read after the upgrade, so it is the amount for the level that follows the new one.
  const int next = CustomizationItemsCollection::GetAmountForNextLevel(*item);
  if (!item->IsCharacter() && popup && popup->contentHolder) {
    for (int i = 0; i < popup->contentHolder->childCount(); ++i) {
      engine::GameObject* child = popup->contentHolder->GetChild(i)->gameObject();
      auto* card = child->GetComponent<CardItemTemplateSetup>();
      // A card cleared from the pop-up stays a child until the end of the frame and must not be
      // taken for the current one.
      if (!card || child->isBeingDestroyed()) continue;
      card->SetupSkills(item->ItemSkills());
      card->SetupItemLevelAndProgressBar(category, item->ItemLevel(), 0, next, item->AmountOfCopies(), false);
      card->FillProgressBar(false);
    }
  }
  // Order counts from 1 and the grid from 0: order 3 is the card at index 2. An order of 0 gives
  // -1, for which GridCard returns null.
  if (CardItemTemplateSetup* card = GridCard(item->Order() - 1)) {
    card->SetupItemLevelAndProgressBar(category, item->ItemLevel(), item->AmountOfCopies(), next, 0, false);
    card->FillProgressBar(true);
    card->SetupSkills(item->ItemSkills());
  }
  CustomizationItemsCollection::SaveInvertory();
  engine::Debug::Log("Upgrade-ovan item: " + item->ItemID() + " " + std::to_string(item->Order()));
  const ItemRarity rarity = item->GetItemRarity();
  PlaySound(rarity == ItemRarity::Epic || rarity == ItemRarity::Legendary ? SoundsUniversal::UpgradeItem_Epic
                                                                          : SoundsUniversal::UpgradeItem);
  if (SetUpDataResolver* resolver = SetUpDataResolver::Instance()) {
    engine::Ref<CustomizationController> self(this);
    resolver->GenerateItem(
        [self](const std::shared_ptr<ItemBase>& built) {
          if (self && built) self->OnUpgradeItem_Success(built->ItemData());
        },
        [self] {
          if (self) self->OnGenerateItem_Fail();
        },
        item, false, false);
  }
}

// Also called by the characters menu. Home tiles show equipped items only, so an upgrade of
// another item leaves them as they are.
void CustomizationController::OnUpgradeItem_Success(const std::shared_ptr<CustomizationItem>& item) {
  if (item && CustomizationItemsCollection::IsItemEquipped(item->ItemID())) UpdateCategoryCard(item);
}

// Replaces the card on the item's home tile: the old one goes now, the new one comes with the
// thumbnail reply.
void CustomizationController::UpdateCategoryCard(const std::shared_ptr<CustomizationItem>& item) {
  if (!item) return;
  const CategoryName category = item->ItemCategory();
  engine::Transform* tile = categoryButtonsHolder ? categoryButtonsHolder->Find(CategoryText(category)) : nullptr;
  if (!tile) {
    engine::Debug::LogError("CategoryButtonMissing: " + CategoryText(category));
    return;
  }
  for (int i = 0; i < tile->childCount(); ++i) {
    engine::GameObject* old = tile->GetChild(i)->gameObject();
    // A second update in the same frame still finds the card removed by the first; the test moves
    // on to the live one.
    if (old->GetComponent<CardItemTemplateSetup>() && !old->isBeingDestroyed()) {
      engine::Destroy(old);
      break;
    }
  }
  // The tile can be gone when the reply arrives, so it is held by a Ref and tested together with
  // the controller.
  engine::Ref<engine::Transform> parent(tile);
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  if (!resolver) return;
  engine::Ref<CustomizationController> self(this);
  resolver->GetItemsWithThumbnail(
      [self, parent, category](const std::vector<ItemWithThumbnail>& list) {
        if (!self || !parent || list.empty()) return;
        self->cardClone = self->InstantiateCard(*list.front().ItemData(), parent.get());
        self->SetUpCategoryCard(list.front(), CardLocation::Home, [raw = self.get(), category] {
          raw->OpenItemCategory(category);
        });
      },
      [] { engine::Debug::Log("error"); }, item->ItemID(), false, false);
}

// Each card works out its equipped mark again, since an equip changes two of them: the item put on
// and the one it replaces.
void CustomizationController::RefreshEquippedStateInCategoryMenu() {
  if (!itemCategoryMenuContentHolder) return;
  for (int i = 0; i < itemCategoryMenuContentHolder->childCount(); ++i)
    if (auto* card = itemCategoryMenuContentHolder->GetChild(i)->gameObject()->GetComponent<CardItemTemplateSetup>())
      card->RefreshEquipped();
}

CardItemTemplateSetup* CustomizationController::GridCard(int index) const {
  if (!itemCategoryMenuContentHolder || index < 0) return nullptr;
  // Cards of the previous grid wait for the end of the frame to go; the live ones are counted.
  int live = 0;
  for (int i = 0; i < itemCategoryMenuContentHolder->childCount(); ++i) {
    engine::GameObject* child = itemCategoryMenuContentHolder->GetChild(i)->gameObject();
    if (child->isBeingDestroyed()) continue;
    // Compared before counting up: with two dying cards followed by A and B, index 0 gives A and
    // index 1 gives B.
    if (live++ == index) return child->GetComponent<CardItemTemplateSetup>();
  }
  return nullptr;
}

// A character is looked up first, so that character already points to the current one when its
// skills are added.
void CustomizationController::OnApplyItem(CustomizationItem& item) {
  if (item.IsCharacter()) FindCharacter();
  engine::Debug::Log("OnApplyItem callback: " + item.ItemID());
  if (SkillsController* skills = SkillsController::Instance()) skills->AddSkills(item.ItemSkills());
}

// Mirrors OnApplyItem: the skills taken away are those the item has now, so they must match what
// its apply added.
void CustomizationController::OnUnapplyItem(CustomizationItem& item) {
  engine::Debug::Log("OnUnapplyItem callback: " + item.ItemID() + " " + std::to_string(item.ItemSkills().size()));
  if (SkillsController* skills = SkillsController::Instance()) skills->RemoveSkills(item.ItemSkills());
}

void CustomizationController::Tut_OpenCategoryForTutorial() { OpenItemCategory(CategoryName::Balls); }

// Presses the target's child named "Button" by invoking its click listeners, so the tutorial takes
// the same path as a tap. A missing target, child or button component ends it without effect.
void CustomizationController::Tut_OpenItemUpgradePopup() {
  engine::GameObject* target = handHolderTarget ? handHolderTarget() : nullptr;
  engine::Transform* button = target ? target->transform()->Find("Button") : nullptr;
  if (auto* clicked = button ? button->gameObject()->GetComponent<engine::ui::Button>() : nullptr)
    clicked->onClick.Invoke();
}
