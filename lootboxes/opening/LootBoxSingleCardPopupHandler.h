#pragma once
// The pop-up "SingleCardRewardPopup": shows the single card drawn as a reward (the helper's singleCardReward)
// as an item card and gives it as soon as it is shown. Closing clears the card and the thumbnail request list.
//
// Scene set-up: cardHolder (parent of the card's view), the amount and rarity texts; OnPopupOpened and
// OnPopupClosed bound to the pop-up's opening and closing.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/TextGraphic.h"

class LootBoxSingleCardPopupHandler : public engine::Behaviour {
 public:
  static constexpr const char* kPopup = "SingleCardRewardPopup";
  static constexpr float kClearAfter = 0.4f;

  engine::Ref<engine::Transform> cardHolder;
  engine::Ref<engine::ui::TextGraphic> cardAmountText;
  engine::Ref<engine::ui::TextGraphic> cardRarityText;
  engine::Ref<engine::GameObject> cardObj;  // the view shown

  LootBoxSingleCardPopupHandler();

  void OnPopupOpened();
  void OnPopupClosed();
  // The delayed clean-up after closing.
  void ClearSingleCard();
};
