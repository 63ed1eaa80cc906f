#pragma once
// The view of one item card (the component on every card template): the title, the thumbnail, the level and a
// copies bar toward the next level, up to three skills, the starter note or the booster count, the new, locked
// and equipped marks, the count badge of a category tile and the card's button. A card holds no game
// state beyond what it shows and the item it was set up with. Which parts exist is up to the template; a part
// the template leaves out is simply not drawn.
//
//   card->SetupCard(item->ItemName(), thumbnail, item);
//   card->SetupSkills(item->ItemSkills());
//   card->AddListenerToButton([] { ... });
//
// Scene set-up (the template): the texts, the thumbnail image, the bar and its arrow, the bottom part, the new
// label, the badge (child 0 its image, child 1 its number), the locked and unlocked looks and the equipped mark,
// the button, the skill places in order, the five skill icons and the two badge icons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/model/CategoryName.h"
#include "match/skills/ItemSkill.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"

class CustomizationItem;

class CardItemTemplateSetup : public engine::Behaviour {
 public:
  // One skill place of the card: its background, its icon and value, and the holder shown once it is used.
  struct Skill {
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::TextGraphic> value;
    engine::Ref<engine::GameObject> setHolder;

    // Shows the place with the icon and the value (as a whole number).
    void ActivateSet(const std::shared_ptr<engine::Sprite>& skillIcon, int skillValue);
    void DisableBg();
  };

  static constexpr std::size_t kMaxSkills = 3;

  // Cards whose texts are fixed in the template are left as they are by SetupCard, SetupAmount and
  // SetupCardForYouGotScreen.
  bool skipSetup = false;
  float timeToFillProgressBarInSeconds = 0.5f;
  // The card's text colours; the opening screens give their own amount and rarity texts the same.
  engine::Color baseColor = engine::Color::white();
  engine::Color shadowColor{0.f, 0.f, 0.f, 0.5f};
  engine::Color outlineColor = engine::Color::black();
  engine::Ref<engine::ui::TextGraphic> titleText;
  engine::Ref<engine::ui::TextGraphic> levelText;
  engine::Ref<engine::ui::TextGraphic> progressBarValue;  // "<copies>/<needed>" or "Max"
  engine::Ref<engine::ui::TextGraphic> doSomethingToUnlockText;
  engine::Ref<engine::ui::TextGraphic> starterText;
  engine::Ref<engine::ui::TextGraphic> amountText;
  engine::Ref<engine::ui::TextGraphic> boosterAmountText;
  engine::Ref<engine::ui::Image> thumbImage;
  engine::Ref<engine::ui::Image> progressBarImage;  // drawn by fill amount
  engine::Ref<engine::GameObject> arrowUpImage;      // the copies for the next level are there
  // The level and copies part, hidden for items without levels.
  engine::Ref<engine::GameObject> bottomPart;
  engine::Ref<engine::GameObject> equippedHolder;
  engine::Ref<engine::GameObject> newLabel;
  engine::Ref<engine::GameObject> notificationHolder;
  engine::Ref<engine::GameObject> unlockedHolder;
  engine::Ref<engine::GameObject> lockedHolder;
  engine::Ref<engine::ui::Button> button;
  std::vector<Skill> skills;
  std::shared_ptr<engine::Sprite> accuracyRef;
  std::shared_ptr<engine::Sprite> speedRef;
  std::shared_ptr<engine::Sprite> staminaRef;
  std::shared_ptr<engine::Sprite> coolnessRef;
  std::shared_ptr<engine::Sprite> luckRef;
  std::shared_ptr<engine::Sprite> newItemsNotification;
  std::shared_ptr<engine::Sprite> upgradeableItemsNotification;

  // The bar's numbers: the copies, the copies the next level needs (0 or below: the last level) and the copies
  // about to be added by a fill.
  int currentAmountOfCopies = 0;
  int amountOfCopiesForNextLevel = 0;
  int amountToAdd = 0;

  // The item the card was set up with (none for a card without an item).
  std::shared_ptr<CustomizationItem> item;

  // The translated title (kept up to date with the language), the thumbnail and the item. An item without levels
  // hides the bottom part and shows the starter note (a starter) or the amount note (any other). Nothing when
  // skipSetup is set or the card has no title text.
  void SetupCard(const std::string& title, std::shared_ptr<engine::Sprite> thumb,
                 std::shared_ptr<CustomizationItem> cardItem);
  // The booster count; nothing when skipSetup is set.
  void SetupAmount(const std::string& amount);
  // The skills in order, each in its place with its icon and value; a skill of an unknown key leaves its place
  // as it was. More than three skills: the places are left as they were.
  void SetupSkills(const std::vector<ItemSkill>& itemSkills);
  // A booster shows its count (currentAmount + amountToAdd, unless from a loot box) and no level part; any other
  // item its level and the copies bar.
  void SetupItemLevelAndProgressBar(CategoryName category, int currentLevel, int currentAmount, int amountForNextLevel,
                                    int amountToAdd, bool setupFromLootBox);
  // "Max" with a full bar at the last level, else "<copies>/<needed>" with the arrow once they are there.
  void ShowValuesInProgressBar();
  // The level and the bar of the remembered item as it is now; nothing without an item.
  void Refresh();
  // Adds the pending copies to the bar: at once, or filling over timeToFillProgressBarInSeconds.
  void FillProgressBar(bool fillInstant);
  // Starts the animated fill without remembering it (SetupSkills then cannot complete it early).
  void StartFillingProgressBarAfterSmallDelay();
  // The look of a card in the grid of everything a box gave: no level part, the count shown.
  void SetupCardForYouGotScreen();
  // The grid's look: locked or not, the new label and the unlock hint; no badge.
  void AdditionalSetupForCategoryView(bool locked, bool isNew, const std::string& unlockHint);
  // The tile's look: the badge with the new items' count, else the upgradable items' count, else none.
  void AdditionalSetupForHomeSceneView(int newItemsCount, int upgradableItemsCount);
  void SetNewLabel(bool isNew);
  void ActivateButton(bool shown);
  void SetupEquipped(bool equipped);
  // The equipped mark as the current line-up has it; nothing without an item.
  void RefreshEquipped();

  void RemoveListeners();
  void AddListenerToButton(std::function<void()> action);
  // Runs the button's click handlers, as a tap would.
  void InvokeButtonAction();

 protected:
  void OnDisable() override;

 private:
  const std::shared_ptr<engine::Sprite>& IconOf(SkillKey key, bool& known) const;
  engine::Routine FillRoutine();
  // Ends a running fill at once: the copies added and the bar drawn.
  void CompleteFill();

  void StopFillSound();

  engine::Coroutine fillingProgressRoutine;
  // This card's fill started the fill sound and has not stopped it yet.
  bool fillSoundPlaying_ = false;
};
