// The pieces of the item screens on their own: the item pop-up's upgrade button and next-level bars, and the
// preview's turn after a drag, which runs on and slows down frame by frame.

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Assets.h"
#include "items/screens/ItemUpgradePopupHandler.h"
#include "items/screens/RotateCharacter.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/UiBuilder.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// Exercises two parts of the item screens on objects built in code. The pop-up test gives the
// handler a static upgrade table, a maximum value and a small tree of bars, then sets it up with
// balls of different levels and copies and reads back button, price and bar. The preview test
// sends drag events straight to the component and then steps frames, comparing each turn with a
// step that shrinks by a tenth.
class ItemScreensTest : public rackshot::testing::EngineTest {};

// A common ball of five levels (accuracy 10, 20, ... 50) whose steps need 10 copies each.
std::shared_ptr<CustomizationItem> Ball(int level, int copies) {
  auto ball = std::make_shared<CustomizationItem>();
  ball->itemCategory = CategoryName::Balls;
  ball->itemRarity = ItemRarity::Common;
  ball->itemName = {"Ball"};
  ball->upgradable = true;
  ball->visible = true;
  for (int i = 1; i <= 5; ++i) ball->itemSkillsByLevel.push_back({{ItemSkill(SkillKey::Accuracy, 10 * i)}});
  ball->itemLevel = level;
  ball->amountOfCopies = copies;
  return ball;
}

TEST_F(ItemScreensTest, ThePopUpOffersTheUpgradeWithTheCopiesAndShowsTheNextLevelWhileThereIsOne) {
  UpgradeCostData steps;
  for (int level = 1; level <= 5; ++level) {
    UpgradeCost step(level == 1 ? 0 : 10, 100 * level, false);
    step.level = level;
    steps.upgradeCost.push_back(step);
  }
  // The same table is passed for all four arguments, so the result doesn't depend on which one the
  // pop-up consults for a common ball.
  CustomizationItemsCollection::SetFullUpgradeStats(FullUpgradeStats(steps, steps, steps, steps));
  auto* maximum = engine::Assets::Add("PopupSkillMaximum", std::make_unique<IntVariable>());
  maximum->SetValue(100);

  engine::Transform* root = engine::ui::UiObjects::CreateCanvas("Canvas")->transform();
  auto* popup = GameObject::Create("Popup")->AddComponent<ItemUpgradePopupHandler>();
  popup->itemUpgradeButton = scenes::ButtonAt("Upgrade", root, "", {0.f, 0.f}, {1.f, 1.f});
  popup->priceText = scenes::Label("Price", root, "");
  popup->maxValue = maximum;
  popup->skillsHolder = scenes::Place("Skills", root, {0.f, 0.f}, {1.f, 1.f})->transform();
  // The pop-up is handed only the holder, so it has to reach the row's bars through the hierarchy.
  GameObject* row = scenes::Place("Row", popup->skillsHolder.get(), {0.f, 0.f}, {1.f, 1.f});
  engine::ui::Image* added = scenes::FilledPicture("ProgressBarAdded", row->transform(), {0.f, 0.f}, {1.f, 1.f}, 0.f);
  scenes::FilledPicture("ProgressBarBase", row->transform(), {0.f, 0.f}, {1.f, 1.f}, 0.f);

  const struct {
    int level;
    int copies;
    bool upgrade;
    float nextBar;  // the next level's accuracy over the maximum of 100
  } cases[] = {{1, 9, false, 0.2f}, {1, 10, true, 0.2f}, {3, 10, true, 0.4f}, {4, 12, true, 0.5f}, {5, 99, false, 0.f}};
  // One pop-up serves all cases in turn, so each set-up must also undo the last: the level 5 ball
  // has to hide the button and empty the bar that level 4 left at 0.5.
  for (const auto& c : cases) {
    popup->SetUpItemUpgradePopup(*Ball(c.level, c.copies));
    EXPECT_EQ(popup->itemUpgradeButton->gameObject()->activeSelf(), c.upgrade) << c.level << " " << c.copies;
    if (c.upgrade) {
      // The price is that of the level being reached: a level 1 ball pays the level 2 step, 200.
      EXPECT_EQ(popup->priceText->text(), std::to_string(100 * (c.level + 1))) << c.level;
    }
    EXPECT_FLOAT_EQ(added->fillAmount(), c.nextBar) << c.level;
  }
}

TEST_F(ItemScreensTest, AReleasedDragTurnsThePreviewOnAndSlowsDownUntilItStops) {
  GameObject* area = GameObject::Create("Preview");
  auto* rotate = area->AddComponent<RotateCharacter>();
  GameObject* character = GameObject::Create("Character", area->transform());
  engine::ui::PointerEventData event;
  event.position = {100.f, 0.f};
  rotate->OnBeginDrag(event);
  EXPECT_EQ(rotate->character.get(), character->transform()) << "its first child, when none is set";
  event.position = {80.f, 0.f};  // 20 pixels left: 10 degrees
  rotate->OnDrag(event);
  EXPECT_NEAR(character->transform()->localEulerAngles().y, 10.f, 1e-3f);
  rotate->OnEndDrag(event);

  float turned = 10.f;
  float step = 10.f;
  int frames = 0;
  // The frame limit ends the loop even if the inertia never clears.
  while (rotate->inertia && frames < 1000) {
    const float before = character->transform()->localEulerAngles().y;
    Step();
    ++frames;
    float delta = character->transform()->localEulerAngles().y - before;
    // Angles wrap at 360, so a turn from 355 to 5 reads as -350 and becomes 10 again.
    if (delta < -180.f) delta += 360.f;
    if (frames <= 3) {
      EXPECT_NEAR(delta, step, 1e-2f) << frames;
    }
    // The first frame after the release repeats the full 10 degrees, and the next ones turn 9 and
    // 8.1.
    step *= 0.9f;
    turned += delta;
  }
  EXPECT_EQ(frames, 66);
  // The drag's 10 degrees plus 10 * (1 - 0.9^66) / 0.1, about 99.9, from the 66 frames.
  EXPECT_NEAR(turned, 109.9f, 0.1f);
  Step(5);
  // Both sides are reduced to one turn before comparing, and five more frames must have added
  // nothing.
  EXPECT_NEAR(std::fmod(character->transform()->localEulerAngles().y + 360.f, 360.f), std::fmod(turned, 360.f), 0.1f)
      << "stopped";
}

}  // namespace
