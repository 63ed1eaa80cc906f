#pragma once
// The slot pop-up ("LootBoxPopup"): what a locked box holds at the court it was won on (the coin range, the
// guaranteed rare and epic cards, the guaranteed or possible character cards and the total of guaranteed
// cards), how long its unlock takes or has left, and the actions, which the slots handler carries out: start
// unlocking, unlock now for the current gem price, speed up by a rewarded video, add to the queue.
//
// The handler fills it (SetupGraphics) right before it opens it. While it shows an unlocking box its timer text
// follows the countdown and it closes itself (one back step) when the countdown ends; a price drop of the
// price-decay slot refreshes the price of the box on display. Rows are moved only along y, to the heights
// they have when the pop-up is first set up: the gold-and-cards row G, the unlocking-takes row U (U + 75 without
// a character row) and the character row C.
//
// Scene set-up: the buttons (each with the child texts "AmountText" and "Text" where used), texts, images, rows
// (the two guaranteed holders and the character holder: child 0 an image, child 1 the count, child 2 the
// label), the three card pictures and defaultValuesSO; OnPopupClosed bound to the pop-up's closing.

#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"

class DefaultValues;
class LootBoxData;
class LootBoxDataSO;
class LootBoxSlot;
class LootBoxSlotsHandler;
struct LootBoxLevelParams;

namespace engine {
class Sprite;
}

class LootBoxPopup : public engine::Behaviour {
 public:
  static constexpr const char* chanceOfText = "Chance of:";
  static constexpr const char* guaranteedText = "Guaranteed:";
  static constexpr const char* kVideoNotAvailablePopup = "VideoNotAvailablePopup";
  static constexpr float kUnlockingRowShift = 75.f;

  engine::Ref<engine::ui::Button> startUnlockingButton;
  engine::Ref<engine::ui::Button> unlockNowButton;
  engine::Ref<engine::ui::Button> speedUpButton;
  engine::Ref<engine::ui::Button> addToQueueButton;
  engine::Ref<engine::ui::Button> unlockInProgressButton;
  engine::Ref<engine::ui::Button> battlePassButton;
  engine::Ref<engine::ui::TextGraphic> chestTypeText;
  engine::Ref<engine::ui::TextGraphic> arenaText;
  engine::Ref<engine::ui::TextGraphic> goldText;
  engine::Ref<engine::ui::TextGraphic> totalCardsText;
  engine::Ref<engine::ui::TextGraphic> timerText;
  engine::Ref<engine::ui::TextGraphic> chanceOfOrGuaranteedText;
  engine::Ref<engine::ui::Image> lootBoxImage;
  engine::Ref<engine::ui::Image> smallOpeningLootBoxImage;
  engine::Ref<engine::GameObject> goldAndCardsHolder;
  engine::Ref<engine::GameObject> containsAtLeastHolder;
  engine::Ref<engine::GameObject> battlePassHolder;
  engine::Ref<engine::GameObject> unlockingTakesHolder;
  engine::Ref<engine::GameObject> guaranteedFirstHolder;
  engine::Ref<engine::GameObject> guaranteedSecondHolder;
  engine::Ref<engine::GameObject> chanceOfHolder;
  engine::Ref<engine::GameObject> contentBgWithCharacters;
  engine::Ref<engine::GameObject> characterCardsHolder;
  std::shared_ptr<engine::Sprite> rareCardRef;
  std::shared_ptr<engine::Sprite> epicCardRef;
  std::shared_ptr<engine::Sprite> characterCardRef;
  DefaultValues* defaultValuesSO = nullptr;

  engine::Ref<LootBoxSlotsHandler> lootBoxSlotsHandler;
  int currentSlotNumber = 0;
  LootBoxSlot* currentLootBoxSlot = nullptr;
  int guaranteedCharacterCards = 0;
  // The recorded heights (G, U, C).
  float goldAndCardsHeight = 0.f;
  float unlockingTakesHeight = 0.f;
  float characterRowHeight = 0.f;

  void SetupGraphics(const LootBoxDataSO& lootBoxDetails, LootBoxSlot& slot, int slotNumber);
  void SetInstance(LootBoxSlotsHandler* handler);
  void OnPopupClosed();
  void OnReduceUnlockPriceEventReceived(int newPrice);
  void OnTimerFinished();
  // Sets up the character row; answers whether it is shown.
  bool CheckForCharacterCardsAndSetup(const LootBoxData& data, const LootBoxLevelParams& level,
                                      bool guaranteedRowOn);

  void ButtonClicked_StartUnlocking();
  void ButtonClicked_UnlockNow();
  void ButtonClicked_SpeedUp();
  void ButtonClicked_AddToQueue();
  void ButtonClicked_BattlePass();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Attaches the buttons and records the heights, once (the pop-up may be filled before it was ever shown).
  void Create();
  void FillHolder(const engine::Ref<engine::GameObject>& holder, const std::shared_ptr<engine::Sprite>& picture,
                  int count, const std::string& label);
  void RefreshPrice();

  bool created_ = false;
  engine::Subscription priceReduced_;
  engine::Subscription timerFinished_;
};
