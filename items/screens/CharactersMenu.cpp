/*
 * Fills the character grid and the big card, and runs an equip as a chain of coroutines. A tap on
 * a card only changes what the big card shows; the big card's own callbacks start the equip and
 * the upgrade. EquipRoutine takes the equipped character, reports it through OnEquip and, on a
 * first equip, builds the default items once before the cards refresh and again to put them on.
 * Both passes handle one item at a time through the shared itemReady flag. Each branch of the
 * routine after that leads to OnFinish, which reports the end and closes the pop-up.
 */
#include "items/screens/CharactersMenu.h"

#include <string>
#include <utility>

#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/loader/SetUpDataResolver.h"
#include "items/model/CustomizationItem.h"
#include "items/runtime/ItemBase.h"
#include "items/screens/BigCardItemTemplate.h"
#include "items/screens/CharacterDefaultItems.h"
#include "items/screens/DownloadingPopup.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// One flag per character: an ID of 7 gives "FirstEquip_7". A value of 0, also the default when
// nothing is stored, means the outfit has not been handed out yet.
std::string FirstEquipKey(const CustomizationItem& character) {
  return std::string(CharactersMenu::kFirstEquipPrefix) + std::to_string(character.ID());
}

}  // namespace

void CharactersMenu::Awake() {
  // A character that is already set is kept; the collection is asked only when there is none.
  if (!equippedCharacter) equippedCharacter = CustomizationItemsCollection::GetEquipedItem(CategoryName::Characters);
  if (bigCard) bigCard->onEquipFail = [this] { CloseDownloadingPopup(); };
}

void CharactersMenu::OnEnable() {
  if (equippedCharacter) {
    const std::optional<UpgradeCost> cost = CustomizationItemsCollection::GetUpgradeCostsForNextLevel(*equippedCharacter);
    const int copies = equippedCharacter->AmountOfCopies();
    // The indicator needs both a cost for the next level and enough copies: with 10 needed, 9
    // copies hide it and 10 show it.
    if (upgradeButton) upgradeButton->SetActive(cost && copies >= cost->cardsNeeded);
    if (cost) {
      if (amoutOfCopies) amoutOfCopies->setText(std::to_string(copies) + "/" + std::to_string(cost->cardsNeeded));
      // With 5 copies of 20 the text reads "5/20" and the bar fills to 0.25. A cost of 0 cards
      // leaves the bar alone, as it would divide by zero.
      if (bar && cost->cardsNeeded > 0) bar->setFillAmount(static_cast<float>(copies) / static_cast<float>(cost->cardsNeeded));
    } else if (amoutOfCopies) {
      // Without a cost for a next level there is nothing to count towards, so the bare number of
      // copies is shown.
      amoutOfCopies->setText(std::to_string(copies));
    }
  }
  if (bigCard)
    bigCard->SetBigCard(
        equippedCharacter, [this](const std::shared_ptr<ItemBase>& item) { Equip(item); },
        [this](const std::shared_ptr<CustomizationItem>& item) { Upgrade(item); }, [this] { EquipStart(); });
  if (SetUpDataResolver* resolver = SetUpDataResolver::Instance()) {
    // The reply can come after the menu is gone, so the callbacks hold a Ref and test it before
    // use.
    engine::Ref<CharactersMenu> self(this);
    resolver->GetItemsWithThumbnail(
        [self](const std::vector<ItemWithThumbnail>& list) {
          if (self) self->OnGenerate(list);
        },
        [self] {
          if (self) self->OnFail();
        },
        CategoryName::Characters, true);
  }
}

void CharactersMenu::OnGenerate(const std::vector<ItemWithThumbnail>& list) {
  if (!cardParent) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int position = static_cast<int>(i);
    engine::GameObject* cardObject = nullptr;
    // The last child is no card, so it is left out of the count. With 3 cards and that child,
    // childCount is 4: positions 0 to 2 are reused and position 3 gets a new card.
    if (position < cardParent->childCount() - 1) {
      cardObject = cardParent->GetChild(position)->gameObject();
      engine::Debug::Log("CharacterMenu has extra");
    } else {
      cardObject = engine::Instantiate(cardTemplate, cardParent.get());
      engine::Debug::Log("CharacterMenu instantiate extra");
      // A new card is moved to its list position, which pushes the closing child back to the end.
      // The count for the next position relies on that.
      if (cardObject) cardObject->transform()->SetSiblingIndex(position);
    }
    CardItemTemplateSetup* card = cardObject ? cardObject->GetComponent<CardItemTemplateSetup>() : nullptr;
    if (!card) continue;
    const std::shared_ptr<CustomizationItem>& item = list[i].ItemData();
    cardObject->setName(item->ItemID());
    card->AdditionalSetupForCategoryView(
        !item->Visible(), CustomizationItemsCollection::ItemIsInNewItems(item->ItemCategory(), item->ItemID()),
        GlobalLocalisationManager::GetTranslation("Unlocked at court No.", "Unlocked at court No.") + " " +
            std::to_string(item->CourtIndex() + 1));
    card->SetupCard(item->ItemName(), list[i].Thumbnail(), item);
    card->SetupItemLevelAndProgressBar(CategoryName::Characters, item->ItemLevel(), item->AmountOfCopies(),
                                       CustomizationItemsCollection::GetAmountForNextLevel(*item), 0, false);
    card->SetupEquipped(CustomizationItemsCollection::IsItemEquipped(item->ItemID()));
    // A reused card still has the listener of its earlier character; without this a tap would run
    // both.
    card->RemoveListeners();
    card->AddListenerToButton([this, item] { SwitchCharacter(item); });
  }
  // Surplus cards go; the last child (no card) stays.
  for (int i = cardParent->childCount() - 2; i >= static_cast<int>(list.size()); --i) {
    engine::Debug::Log("CharacterMenu Destroy extra");
    // Destroyed at once, so childCount is right straight away. Going from the back keeps the lower
    // indexes valid: with 5 cards and a list of 3, the cards at 4 and 3 go.
    engine::DestroyImmediate(cardParent->GetChild(i)->gameObject());
  }
}

void CharactersMenu::OnFail() { engine::Debug::LogError("Error Generating character menu"); }

// Passes no callbacks, so the big card keeps those from OnEnable. The equipped character does not
// change here.
void CharactersMenu::SwitchCharacter(const std::shared_ptr<CustomizationItem>& data) {
  if (bigCard) bigCard->SetBigCard(data);
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

void CharactersMenu::Equip(const std::shared_ptr<ItemBase>& item) { StartCoroutine(EquipRoutine(item)); }

void CharactersMenu::EquipStart() { DownloadingPopup::Open(kDownloadingPopup); }

void CharactersMenu::Upgrade(const std::shared_ptr<CustomizationItem>& item) {
  RefreshCards(false);
  if (OnUpgrade) OnUpgrade(item);
}

// Goes over all children, the closing one too; the component test passes over what is no card. The
// equipped mark is refreshed only on request, since an upgrade does not change it.
void CharactersMenu::RefreshCards(bool equipped) {
  if (!cardParent) return;
  for (int i = 0; i < cardParent->childCount(); ++i)
    if (auto* card = cardParent->GetChild(i)->gameObject()->GetComponent<CardItemTemplateSetup>()) {
      card->Refresh();
      if (equipped) card->RefreshEquipped();
    }
}

// Takes the item by value: a coroutine outlives its caller's arguments, and the item is still
// needed after the start.
engine::Routine CharactersMenu::EquipRoutine(std::shared_ptr<ItemBase> item) {
  if (!item) co_return;
  // The character equipped now: its outfit is handed out on its first equip.
  equippedCharacter = item->ItemData();
  // Read before anything is handed out and kept in a local, because both branches below depend on
  // the same answer. The flag is written only at the end of EquipCharacterItems.
  const bool firstEquip = Prefs::GetInt(FirstEquipKey(*equippedCharacter), 0) == 0;
  if (OnEquip) OnEquip(item);
  if (firstEquip) {
    engine::Routine preDownload = PreDownloadItems();
    // Waits for the whole outfit to be built before the cards and the big card show the new
    // character.
    co_await std::move(preDownload);
  }
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
  if (bigCard) bigCard->SetBigCard(equippedCharacter);
  RefreshCards(true);
  if (firstEquip) {
    // The player is switched at the end of that routine, after the outfit is on; a later equip has
    // no outfit to wait for and switches directly.
    StartCoroutine(EquipCharacterItems());
  } else if (player) {
    player->SwitchPlayer([this] { OnFinish(); });
  } else {
    OnFinish();
  }
}

// Builds each default item in turn and drops the result; EquipCharacterItems asks for the same ids
// again. Ends at once when the resolver, the asset or the character is missing.
engine::Routine CharactersMenu::PreDownloadItems() {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  if (!resolver || !itemsForCharacters || !equippedCharacter) co_return;
  const std::string character = equippedCharacter->ItemID();
  for (const CharacterDefaultItems::AddCustomizationItem& entry : itemsForCharacters->GetItems(character)) {
    // Cleared before the request, since a callback that runs within the call would otherwise have
    // its true overwritten and the wait would never end.
    itemReady = false;
    const std::string id = entry.itemID;
    engine::Ref<CharactersMenu> self(this);
    resolver->GenerateItem(
        [self, id](const std::shared_ptr<ItemBase>&) {
          engine::Debug::Log("PreDownload " + id);
          if (self) self->itemReady = true;
        },
        [self, character] {
          engine::Debug::LogError("Failed In equipping items for character " + character);
          // A failure also sets the flag, so that one item that cannot be built does not hold up
          // the rest.
          if (self) self->itemReady = true;
        },
        id);
    auto ready = [this] { return itemReady; };
    co_await engine::WaitUntil{ready};
  }
}

engine::Routine CharactersMenu::EquipCharacterItems() {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance();
  // When one of these is missing the block is passed over, the first-equip flag included, so the
  // next equip counts as the first again. The player switch below still happens.
  if (resolver && collection && itemsForCharacters && equippedCharacter) {
    const std::string character = equippedCharacter->ItemID();
    for (const CharacterDefaultItems::AddCustomizationItem& entry : itemsForCharacters->GetItems(character)) {
      if (!CustomizationItemsCollection::ItemIsInCollection(entry.itemID)) {
        // Marked new first, so the badge event of the addition counts it.
        CustomizationItemsCollection::AddItemToNewItems(entry.category, entry.itemID);
        collection->AddItemToCollection(entry.itemID, 0);
      }
      itemReady = false;
      engine::Ref<CharactersMenu> self(this);
      resolver->GenerateItem(
          [self](const std::shared_ptr<ItemBase>& built) {
            if (!self) return;
            // OnEquip runs before the flag is set, so the next item starts only after this one has
            // been passed on.
            if (self->OnEquip) self->OnEquip(built);
            self->itemReady = true;
          },
          [self, character] {
            engine::Debug::LogError("Failed In equipping items for character " + character);
            if (self) self->itemReady = true;
          },
          entry.itemID);
      auto ready = [this] { return itemReady; };
      co_await engine::WaitUntil{ready};
    }
    // Written after the loop: an equip cut short in between leaves the flag at 0 and is repeated
    // as a first one. Items already in the collection are not added twice then.
    Prefs::SetInt(CustomizationItemsCollection::kDocument, FirstEquipKey(*equippedCharacter), 1);
    Prefs::UpdateDataToCloudDocument(CustomizationItemsCollection::kDocument);
  }
  co_await engine::NextFrame{};
  if (player)
    player->SwitchPlayer([this] { OnFinish(); });
  else
    OnFinish();
}

// The listener hears of the end before the pop-up closes, so its work is done while the pop-up is
// still up.
void CharactersMenu::OnFinish() {
  if (OnEquipFinish) OnEquipFinish();
  CloseDownloadingPopup();
}

void CharactersMenu::CloseDownloadingPopup() { DownloadingPopup::Close(kDownloadingPopup); }
