// The item card view: the title, notes and bottom part by the kind of item, the skill places, the equipped mark
// and the button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "items/collection/CustomizationItemsCollection.h"
#include "items/runtime/ItemBase.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusMenus.h"
#include "tests/support/EngineTest.h"

namespace rackshot::testing {
namespace {

// Each test gets its own card, instantiated from the common booster template in a fresh scene, and
// changes it in place. The table tests reuse that one card for all their rows, so a row has to put
// back whatever the row before it may have changed.
class CardItemTemplateSetupTest : public EngineTest {
 protected:
  // card_ is set inside the scene callback, so it is checked after the two steps. A failed ASSERT
  // here makes the test body not run, so the tests use card_ without checking it again.
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene("Cards", [this] {
      engine::GameObject* root = engine::GameObject::Create("Root");
      card_ = engine::Instantiate(scenes::BoosterCardTemplate(ItemRarity::Common), root->transform())
                  ->GetComponent<CardItemTemplateSetup>();
      // The booster card has no amount note; other cards do.
      card_->amountText = scenes::Label("Amount", card_->transform(), "");
    });
    Step(2);
    ASSERT_NE(card_, nullptr);
  }

  // The two flags are what the tests vary; category and id are the same for all items made here.
  // Each call makes a new object, so comparing the pointers later tells one row's item from
  // another's.
  static std::shared_ptr<CustomizationItem> Item(bool upgradable, bool starter) {
    auto item = std::make_shared<CustomizationItem>();
    item->itemCategory = CategoryName::Boosters;
    item->id = 4;
    item->upgradable = upgradable;
    item->starter = starter;
    return item;
  }

  CardItemTemplateSetup* card_ = nullptr;
};

TEST_F(CardItemTemplateSetupTest, TheCardShowsTheNoteOrTheLevelsByTheItem) {
  struct Case {
    const char* name;
    bool skip;
    std::shared_ptr<CustomizationItem> item;
    bool bottomPart, starter, amount;
  };
  // With an item and no skip, an upgradable item keeps the bottom part; otherwise that part is
  // hidden and one note replaces it, the starter note for a starter and the amount note for the
  // rest. The last two rows expect exactly the state set before the call, because without an item
  // or on a fixed card these parts are not touched.
  const Case cases[] = {
      {"starter without levels", false, Item(false, true), false, true, false},
      {"item without levels", false, Item(false, false), false, false, true},
      {"item with levels", false, Item(true, false), true, false, false},
      {"no item", false, nullptr, true, false, false},
      {"fixed card", true, Item(false, true), true, false, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // The reset picks values a working setup has to change: the bottom part shown, both notes
    // hidden, the title empty.
    card_->item = nullptr;
    card_->skipSetup = row.skip;
    card_->bottomPart->SetActive(true);
    card_->starterText->gameObject()->SetActive(false);
    card_->amountText->gameObject()->SetActive(false);
    card_->titleText->setText("");
    card_->SetupCard("Turbo", nullptr, row.item);
    // A missing item still gets its title, whereas a fixed card takes neither title nor item: its
    // row passes a starter item, yet item stays null.
    EXPECT_EQ(card_->titleText->text(), row.skip ? "" : "Turbo");
    EXPECT_EQ(card_->item, row.skip ? nullptr : row.item);
    EXPECT_EQ(card_->bottomPart->activeSelf(), row.bottomPart);
    EXPECT_EQ(card_->starterText->gameObject()->activeSelf(), row.starter);
    EXPECT_EQ(card_->amountText->gameObject()->activeSelf(), row.amount);
  }
}

TEST_F(CardItemTemplateSetupTest, SkillsFillTheirPlacesInOrderUpToThree) {
  struct Case {
    const char* name;
    std::vector<ItemSkill> skills;
    // per place: the value shown, or none when the place stays unused
    std::vector<std::optional<std::string>> shown;
  };
  // A place is chosen by position in the list, not by how many skills were shown: key 9 matches no
  // skill, so place 0 stays unused and Speed still goes to place 1. Four skills exceed the three
  // places, and then none is filled, not even the first three.
  const Case cases[] = {
      {"two skills", {ItemSkill(SkillKey::Accuracy, 3), ItemSkill(SkillKey::Luck, 4)}, {"3", "4", std::nullopt}},
      {"an unknown skill keeps its place", {ItemSkill(static_cast<SkillKey>(9), 5), ItemSkill(SkillKey::Speed, 2)},
       {std::nullopt, "2", std::nullopt}},
      {"four skills", {ItemSkill(SkillKey::Accuracy, 1), ItemSkill(SkillKey::Speed, 1), ItemSkill(SkillKey::Luck, 1),
                       ItemSkill(SkillKey::Stamina, 1)},
       {std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    for (auto& place : card_->skills) {
      place.setHolder->SetActive(false);
      place.bg->SetActive(true);
      place.value->setText("");
    }
    card_->SetupSkills(row.skills);
    for (std::size_t i = 0; i < card_->skills.size(); ++i) {
      const auto& place = card_->skills[i];
      EXPECT_EQ(place.setHolder->activeSelf(), row.shown[i].has_value()) << i;
      EXPECT_EQ(place.value->text(), row.shown[i].value_or("")) << i;
      // From the second skill on, the place before it loses its background.
      EXPECT_EQ(place.bg->activeSelf(), i + 1 >= row.skills.size() || row.skills.size() > 3) << i;
    }
  }
  card_->SetupSkills({ItemSkill(SkillKey::Coolness, 7)});
  EXPECT_EQ(card_->skills[0].icon->sprite(), card_->coolnessRef);
}

TEST_F(CardItemTemplateSetupTest, TheEquippedMarkFollowsTheLineUpAndTheButtonRunsItsListeners) {
  auto item = Item(false, false);
  card_->RefreshEquipped();  // no item: nothing
  EXPECT_FALSE(card_->equippedHolder->activeSelf());
  card_->SetupCard("Turbo", nullptr, item);
  auto lineUps = std::make_shared<InvertoryList>();
  lineUps->AddInvertory("Default");
  lineUps->AddItemToCurrentInvertory(std::make_shared<ItemBase>(item), nullptr);
  // The line-up is a static of the collection, so RefreshEquipped finds it without being handed
  // it. It holds an ItemBase around the same item the card was set up with.
  CustomizationItemsCollection::characterSetUpData = std::move(lineUps);
  card_->RefreshEquipped();
  EXPECT_TRUE(card_->equippedHolder->activeSelf());
  // The line-up still holds the item here, so the mark goes off by the argument alone.
  card_->SetupEquipped(false);
  EXPECT_FALSE(card_->equippedHolder->activeSelf());

  int clicks = 0;
  card_->AddListenerToButton([&clicks] { ++clicks; });
  card_->InvokeButtonAction();
  card_->RemoveListeners();
  card_->InvokeButtonAction();
  // The first invoke counts 1; the second comes after the listeners are removed and must add
  // nothing.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rackshot::testing
