// The item upgrade: one level up, paying the step's copies and its price through the header.

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/logging/DebugColor.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "match/skills/SkillsController.h"

namespace {

constexpr const char* kMechanism = "upgrade_item";

void PlaySound(SoundsUniversal sound) {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(sound);
}

// The player cannot pay the step's price: the sound, then the offer for that currency or, when it shows none,
// the shop at that currency.
void ReactToMissingCurrency(const UpgradeCost& step) {
  if (step.useGems) {
    PlaySound(SoundsUniversal::NoGems);
    if (!ItemsLinks::offers.noGems()) ItemsLinks::shell.openShop(ItemsLinks::ShopFocus::GEMS);
  } else {
    PlaySound(SoundsUniversal::NoCoins);
    if (!ItemsLinks::offers.showMoneySpecialOffer()) ItemsLinks::shell.openShop(ItemsLinks::ShopFocus::GOLD);
  }
}

}  // namespace

bool CustomizationItemsCollection::HasCurrency(const UpgradeCost& cost) {
  return (cost.useGems ? ItemsLinks::shell.currentDiamonds() : ItemsLinks::shell.currentCoins()) >= cost.price;
}

bool CustomizationItemsCollection::UpgradeItem(CustomizationItem& item) {
  const std::optional<UpgradeCost> step = GetUpgradeCostsForNextLevel(item);
  if (!step) return false;
  if (!HasCurrency(*step)) {
    ReactToMissingCurrency(*step);
    return false;
  }
  if (item.AmountOfCopies() < step->cardsNeeded) return false;  // nothing is shown for missing copies

  const std::string itemID = item.ItemID();
  ItemsLinks::offers.upgradedItem(true);
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance()) {
    AnalyticsParameters parameters{{"item_name", itemID},
                                   {"item_rarity", std::string(ToString(item.GetItemRarity()))},
                                   {"item_level", item.ItemLevel()}};
    analytics->LogEvent("qv_item_upgrade", parameters, false, true);
  }

  // The skills of an equipped item are swapped from the old level's to the new level's.
  SkillsController* skills = IsItemEquipped(itemID) ? SkillsController::Instance() : nullptr;
  if (skills) skills->RemoveSkills(item.ItemSkills());
  if (step->useGems)
    ItemsLinks::shell.removeDiamonds(step->price, kMechanism, itemID, false);
  else
    ItemsLinks::shell.removeCoins(step->price, kMechanism, itemID, true);
  AddAmountOfCopies(item, -step->cardsNeeded);
  item.ChangeLevel(1);
  if (skills) skills->AddSkills(item.ItemSkills());

  if (const int found = FindEntry(itemID); found >= 0)
    itemCollectionStrings[static_cast<std::size_t>(found)] = EntryOf(item);  // in place
  StoreItemCollection();
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
  DebugColor::Log("Document CUSTOMIZATION 6", DebugColor::Colors::aqua);
  RaiseNotifications(item.ItemCategory());
  return true;
}
