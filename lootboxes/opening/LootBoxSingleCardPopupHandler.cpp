/*
 * Shows the helper's single drawn card when the pop-up opens, gives it at once, and clears up a
 * short while after the pop-up closes. The card stays in the helper until that clean-up, which
 * also empties the helper's slot.
 */
#include "lootboxes/opening/LootBoxSingleCardPopupHandler.h"

#include "lootboxes/CardItemTemplateSetup.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"

LootBoxSingleCardPopupHandler::LootBoxSingleCardPopupHandler() {
  DeclareMessage("ClearSingleCard", &LootBoxSingleCardPopupHandler::ClearSingleCard);
}

void LootBoxSingleCardPopupHandler::OnPopupOpened() {
  LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
  if (!helper || !helper->singleCardReward) {
    engine::Debug::LogError("[LOOTBOX] - the single-card pop-up has no card to show");
    return;
  }
  // A pop-up opened again before its clean-up shows only the new card.
  CancelInvoke("ClearSingleCard");
  // Reached when the clean-up that was just cancelled had not yet removed the former view.
  if (cardObj) engine::Destroy(cardObj.get());
  const LootBoxSingleCard& card = *helper->singleCardReward;
  cardObj = OpenLootBoxMenuHandler::InstantiateCardView(card, cardHolder ? cardHolder.get() : transform());
  if (auto* view = cardObj->GetComponent<CardItemTemplateSetup>())
    OpenLootBoxMenuHandler::ShowCardInfo(*view, card, cardAmountText.get(), cardRarityText.get(), true, false);
  // Comes after the view is filled: ShowCardInfo decides the "new" label by whether the item is
  // already in the collection.
  helper->GiveRewardsSingleCard();
}

// The view stays for another 0.4 seconds, and opening again within that time cancels the clean-up.
void LootBoxSingleCardPopupHandler::OnPopupClosed() { Invoke("ClearSingleCard", kClearAfter); }

void LootBoxSingleCardPopupHandler::ClearSingleCard() {
  if (cardObj) engine::Destroy(cardObj.get());
  cardObj = nullptr;
  if (LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance()) {
    helper->ClearThumbnailsList();
    helper->singleCardReward.reset();
  }
}
