// The lobby's booster cards and the pick: which boosters get a card in which slot, which one is picked and
// marked, and what a pick does to the skill totals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/core/GlobalVariables.h"
#include "tests/match/lobby/LobbyFixture.h"

namespace rackshot::testing {
namespace {

using ::testing::ElementsAreArray;

class BoosterCardsTest : public LobbyFixture {};

struct CardsCase {
  const char* name;
  int boosters;                // how many the catalogue holds
  std::vector<int> copies;     // per booster: -1 not owned, else owned with that many copies
  int lineUp;                  // the line-up's booster
  std::vector<std::string> slots;
  std::string picked;          // "" nothing picked
  int pickedSlot;
  int unownedWithCopies = -1;  // a booster with copies that the player does not own
};

TEST_F(BoosterCardsTest, EachRowOfBoostersFillsTheSlotsAndPicksABoosterMarkedOnItsOwnCard) {
  const CardsCase cases[] = {
      {"line-up booster with copies first", 4, {-1, 2, 3, -1}, 2,
       {"Boosters#2", "Boosters#0", "Boosters#1"}, "Boosters#2", 0},
      {"line-up booster without copies", 4, {-1, 0, 3, -1}, 1,
       {"Boosters#0", "Boosters#2", ""}, "Boosters#2", 1},
      {"fewer boosters than slots", 2, {-1, 2}, 1, {"", "", ""}, "", -1},
      {"a booster with copies but no card", 4, {-1, 0, -1, -1}, 1, {"Boosters#0", "", ""}, "", -1, 3},
  };
  BuildScene();
  for (const CardsCase& row : cases) {
    SCOPED_TRACE(row.name);
    CustomizationItemsCollection::Reset();
    CustomizationItemsCollection::allCustomizationItems = Catalogue(row.boosters);
    skills().ResetSkills();
    for (int id = 0; id < row.boosters; ++id)
      if (row.copies[static_cast<std::size_t>(id)] >= 0) Own(id, row.copies[static_cast<std::size_t>(id)]);
    if (row.unownedWithCopies >= 0)
      CustomizationItemsCollection::GetItemDataFromID(BoosterID(row.unownedWithCopies))->amountOfCopies = 4;
    WearBooster(row.lineUp);
    const float lineUpAccuracy = skills().GetAccuracy();
    OpenMenu();

    EXPECT_THAT(CardIDs(), ElementsAreArray(row.slots));
    std::vector<bool> marks(row.slots.size(), false);
    if (row.pickedSlot >= 0) marks[static_cast<std::size_t>(row.pickedSlot)] = true;
    EXPECT_THAT(Marks(), ElementsAreArray(marks));
    EXPECT_EQ(lobby().currentSelectedButtonIndex, row.pickedSlot);
    EXPECT_EQ(lobby().currentBoosterItem ? lobby().currentBoosterItem->ItemID() : "", row.picked);
    if (!row.picked.empty()) {
      EXPECT_EQ(GlobalVariables::selectedBooster, row.picked);
      // The totals carry the picked booster's skills in place of the line-up booster's.
      const auto picked = CustomizationItemsCollection::GetItemDataFromID(row.picked);
      const auto worn = CustomizationItemsCollection::GetItemDataFromID(BoosterID(row.lineUp));
      const auto accuracy = [](const CustomizationItem& item) {
        return item.ItemSkills()[0].SkillKey() == SkillKey::Accuracy ? item.ItemSkills()[0].SkillValue() : 0;
      };
      EXPECT_FLOAT_EQ(skills().GetAccuracy(), lineUpAccuracy - accuracy(*worn) + accuracy(*picked));
    }
    CloseMenu();
  }
}

TEST_F(BoosterCardsTest, CardsShowNameCountOrStarterNoteAndSkills) {
  BuildScene();
  Own(1, 2);
  Own(2, 3);
  WearBooster(2);
  OpenMenu();
  ASSERT_THAT(CardIDs(), ElementsAreArray({"Boosters#2", "Boosters#0", "Boosters#1"}));
  const auto& starter = *lobby().cards()[1];
  const auto& owned = *lobby().cards()[2];
  EXPECT_EQ(owned.titleText->text(), "Boosters 1");
  EXPECT_EQ(owned.thumbImage->sprite()->texture()->name(), "Booster1");
  EXPECT_EQ(owned.boosterAmountText->text(), "2");
  EXPECT_TRUE(owned.boosterAmountText->gameObject()->activeSelf());
  EXPECT_FALSE(owned.starterText->gameObject()->activeSelf());
  EXPECT_FALSE(owned.bottomPart->activeSelf());
  EXPECT_TRUE(starter.starterText->gameObject()->activeSelf());
  EXPECT_FALSE(starter.boosterAmountText->gameObject()->activeSelf());
  EXPECT_EQ(owned.skills[0].icon->sprite(), owned.accuracyRef);
  EXPECT_EQ(owned.skills[0].value->text(), "2");
  EXPECT_EQ(starter.skills[0].icon->sprite(), starter.speedRef);
  // A card's template is the one of its booster's rarity.
  EXPECT_EQ(lobby().cards()[0]->gameObject()->name(), "BoosterCardRare");
  EXPECT_EQ(starter.gameObject()->name(), "BoosterCardCommon");
}

TEST_F(BoosterCardsTest, PickingSwapsTheSkillsOnceAndMovesTheMark) {
  BuildScene();
  Own(1, 2);
  Own(2, 3);
  WearBooster(1);  // A: +2 accuracy
  skills().UpdateAccuracy(8.f);
  ASSERT_FLOAT_EQ(skills().GetAccuracy(), 10.f);
  OpenMenu();
  // B1 has copies, so it is on slot 0 and picked; B2 (+5) is on slot 2.
  ASSERT_THAT(CardIDs(), ElementsAreArray({"Boosters#1", "Boosters#0", "Boosters#2"}));
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 10.f);

  lobby().cards()[2]->InvokeButtonAction();
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 13.f);
  lobby().cards()[2]->InvokeButtonAction();
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 13.f);
  EXPECT_THAT(Marks(), ElementsAreArray({false, false, true}));
  EXPECT_EQ(lobby().currentSelectedButtonIndex, 2);
  EXPECT_EQ(GlobalVariables::selectedBooster, "Boosters#2");
  // The line-up itself still wears A.
  EXPECT_EQ(CustomizationItemsCollection::GetEquipedItemID(CategoryName::Boosters), "Boosters#1");
}

TEST_F(BoosterCardsTest, LeavingWithoutAMatchGivesTheLineUpBoosterItsSkillsBackAndAReopeningStartsAfresh) {
  BuildScene();
  Own(1, 2);
  Own(2, 3);
  WearBooster(1);
  skills().UpdateAccuracy(8.f);
  OpenMenu();
  lobby().cards()[2]->InvokeButtonAction();
  ASSERT_FLOAT_EQ(skills().GetAccuracy(), 13.f);

  CloseMenu();                         // no city asked for
  lobby().OnMenuClosedWithoutMatch();  // a second close hook changes nothing
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 10.f);
  EXPECT_EQ(lobby().currentSelectedButtonIndex, -1);
  EXPECT_EQ(lobby().currentBoosterItem, nullptr);
  EXPECT_EQ(GlobalVariables::selectedBooster, "");

  OpenMenu();
  EXPECT_THAT(CardIDs(), ElementsAreArray({"Boosters#1", "Boosters#0", "Boosters#2"}));
  EXPECT_THAT(Marks(), ElementsAreArray({true, false, false}));
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 10.f);
}

TEST_F(BoosterCardsTest, AFailedBoosterListBuildsNoCardAndPicksNothing) {
  BuildScene();
  Own(1, 2);
  WearBooster(1);
  engine::Assets::Get<ThumbsTexturesAssetPackageSO>("LobbyThumbs")->textureThumbs.pop_back();  // B3 has no thumbnail
  OpenMenu();
  EXPECT_TRUE(log().Contains("[VSController] Failed to get boosters!"));
  EXPECT_THAT(CardIDs(), ElementsAreArray(std::vector<std::string>{}));
  EXPECT_EQ(lobby().currentBoosterItem, nullptr);
  lobby().ConsumeBooster();
  EXPECT_EQ(VSController::currentBoosterSelected, -1);
  EXPECT_FLOAT_EQ(skills().GetAccuracy(), 2.f);
}

}  // namespace
}  // namespace rackshot::testing
