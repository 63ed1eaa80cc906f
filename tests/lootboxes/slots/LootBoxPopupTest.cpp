// The slot pop-up: what it shows of a box at its court, its buttons for the slot's state, its timer that follows
// the countdown and closes it at the end, its price, and the speed-up's video.

#include <gmock/gmock.h>

#include "lootboxes/LootBoxLinks.h"
#include "shell/menus/BackButtonLogic.h"
#include "tests/lootboxes/slots/SlotsFixture.h"

namespace {

using State = OccupiedState;
using engine::GameObject;

class LootBoxPopupTest : public slotstest::SlotsTest {
 protected:
  // Returns the live definition by reference, so a change made through it shows the next time the
  // pop-up opens.
  LootBoxData& Definition() { return *handler().GetLootBoxReference(kKind)->lootBoxData; }
  LootBoxLevelParams& Court() { return Definition().levelParams[0]; }

  // The steps after the tap let the menu finish opening before a test reads it.
  void Open(int number) {
    Tap(number);
    Step(30);
  }
  // Looks at the object's own active flag and not at its parents, so a row counts as shown even
  // inside a hidden parent. A null reference counts as not shown.
  bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }
  bool Shown(const engine::Ref<engine::ui::Button>& button) { return button && button->gameObject()->activeSelf(); }
  static float Y(const engine::Ref<GameObject>& row) { return row->transform()->localPosition().y; }
  // Finds the text by child position: in the card holders read below, child 1 is the count and
  // child 2 the rarity label.
  static std::string ChildText(const engine::Ref<GameObject>& holder, int index) {
    return holder->transform()->GetChild(index)->gameObject()->GetComponent<engine::ui::TextGraphic>()->text();
  }
  static std::string ButtonText(const engine::Ref<engine::ui::Button>& button, const char* child) {
    return button->transform()->Find(child)->gameObject()->GetComponent<engine::ui::TextGraphic>()->text();
  }
  bool PopupOpen() { return MenuManager::Instance()->CurrentMenuName() == LootBoxSlotsHandler::kPopupMenu; }
};

TEST_F(LootBoxPopupTest, TheRowsShowTheGuaranteedAndCharacterCardsAtTheirHeights) {
  StoreSlot(1, Record(State::IDLE));
  Enter();
  struct Case {
    const char* name;
    int rare, epic, legendary;
    float characterChance;
    const char* item1;  // guaranteed item ids, empty for none
    const char* item2;
    // Expected.
    bool guaranteedRow, secondHolder;
    const char* firstCount;
    bool characterRow;
    const char* characterLabel;
    const char* characterCount;
    const char* total;
  };
  // The total adds the two commons, the guaranteed cards and the characters that are certain. Rare
  // and epic give 2 + 1 + 2 = x5, and characters at 100 percent give 2 + 4 = x6. At 30 percent
  // they are left out, so 2 + 1 = x3.
  const Case cases[] = {
      {"nothing guaranteed", 0, 0, 0, 0.f, "", "", false, false, "", false, "", "", "x2"},
      {"epic alone", 0, 3, 0, 0.f, "", "", true, false, "x3", false, "", "", "x5"},
      {"rare and epic", 1, 2, 0, 0.f, "", "", true, true, "x1", false, "", "", "x5"},
      {"characters always", 0, 0, 0, 100.f, "", "", false, false, "", true, "Guaranteed:", "x4", "x6"},
      {"characters by chance", 1, 0, 0, 30.f, "", "", true, false, "x1", true, "Chance of:", "x4", "x3"},
      {"the second guaranteed item wins", 0, 0, 0, 0.f, "Characters#0", "Characters#1", false, false, "", true,
       "Guaranteed:", "x7", "x9"},
  };
  LootBoxPopup& shown = popup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round sets all of these fields before opening, so nothing from the round before can
    // leak into what the pop-up shows.
    Court().commonGuaranteed = 2;
    Court().rareGuaranteed = c.rare;
    Court().epicGuaranteed = c.epic;
    Court().legendaryGuaranteed = c.legendary;
    Court().charactersChancePercent = c.characterChance;
    Court().charactersAmountMin = 4;
    // An empty category and id stand for no guaranteed item. The amounts 5 and 7 differ so that
    // "x7" proves which of the two items was taken.
    Definition().guaranteedItem1 = {*c.item1 ? "Characters" : "", c.item1, ItemRarity::Epic, 5, 5};
    Definition().guaranteedItem2 = {*c.item2 ? "Characters" : "", c.item2, ItemRarity::Epic, 7, 7};
    Open(1);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Shown(shown.containsAtLeastHolder), c.guaranteedRow);
    EXPECT_EQ(Shown(shown.chanceOfHolder), c.characterRow);
    if (c.guaranteedRow) {
      EXPECT_EQ(ChildText(shown.guaranteedFirstHolder, 1), c.firstCount);
      EXPECT_EQ(Shown(shown.guaranteedSecondHolder), c.secondHolder);
      // A rare card takes the first holder when there is one and moves the epic to the second; an
      // epic alone comes first.
      EXPECT_EQ(ChildText(shown.guaranteedFirstHolder, 2),
                c.rare > 0 ? "<color=#C85D16>Rare</color>" : "<color=#5A2CB8>Epic</color>");
    }
    if (c.characterRow) {
      EXPECT_EQ(shown.chanceOfOrGuaranteedText->text(), c.characterLabel);
      EXPECT_EQ(ChildText(shown.characterCardsHolder, 1), c.characterCount);
      // Without a guaranteed row the character row moves up into its place. Its own lower height
      // is used when both are shown.
      EXPECT_EQ(Y(shown.chanceOfHolder), c.guaranteedRow ? shown.characterRowHeight : Y(shown.containsAtLeastHolder));
    }
    EXPECT_EQ(Y(shown.goldAndCardsHolder), c.guaranteedRow || c.characterRow ? shown.goldAndCardsHeight : 0.f);
    // The shift is left out when both rows are shown, as in "characters by chance"; with one row
    // or none it is applied.
    EXPECT_EQ(Y(shown.unlockingTakesHolder),
              shown.unlockingTakesHeight + (c.guaranteedRow && c.characterRow ? 0.f : LootBoxPopup::kUnlockingRowShift));
    EXPECT_EQ(shown.totalCardsText->text(), c.total);
    EXPECT_EQ(shown.goldText->text(), "10 - 10");
    EXPECT_EQ(shown.chestTypeText->text(), "Test pack");
    // The pop-up is closed through the back button and must let go of its slot, so the next round
    // opens it afresh.
    BackButtonLogic::Instance()->RemoveByBackSystem();
    Step(30);
    EXPECT_EQ(shown.currentLootBoxSlot, nullptr);
  }
}

TEST_F(LootBoxPopupTest, TheButtonsFollowTheSlotsStateAndTheTimerClosesThePopupAtTheEnd) {
  StoreSlot(1, Record(State::IDLE));
  StoreSlot(2, Record(State::IDLE));
  Enter();
  LootBoxPopup& shown = popup();

  Open(1);  // nothing unlocks: it can start
  EXPECT_TRUE(Shown(shown.startUnlockingButton));
  EXPECT_EQ(ButtonText(shown.startUnlockingButton, "AmountText"), "3h");
  EXPECT_TRUE(Shown(shown.unlockNowButton));
  EXPECT_EQ(ButtonText(shown.unlockNowButton, "AmountText"), "60");
  EXPECT_FALSE(Shown(shown.speedUpButton));
  EXPECT_FALSE(Shown(shown.addToQueueButton));
  EXPECT_FALSE(Shown(shown.unlockInProgressButton));
  EXPECT_FALSE(shown.timerText->gameObject()->activeSelf());
  shown.startUnlockingButton->onClick.Invoke();
  Step(30);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(slot(1).state, State::UNLOCKING);

  Open(2);  // another box unlocks: it can only wait, or be bought
  EXPECT_FALSE(Shown(shown.startUnlockingButton));
  EXPECT_TRUE(Shown(shown.unlockInProgressButton));
  EXPECT_TRUE(Shown(shown.addToQueueButton));
  EXPECT_EQ(shown.timerText->text(), "Another Unlock In Progress");
  // The other box's price falls; this one keeps its own.
  RunFor(181.0);
  // Three hours for 60 gems comes to one gem per 180 seconds, so 181 seconds is just enough for
  // the first drop, to 59.
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 59);
  EXPECT_EQ(ButtonText(shown.unlockNowButton, "AmountText"), "60");
  shown.addToQueueButton->onClick.Invoke();
  Step(30);
  EXPECT_THAT(handler().queuedSlotNumbers, ::testing::ElementsAre(2));

  Open(1);  // unlocking: the timer follows the countdown and the price its fall
  EXPECT_FALSE(Shown(shown.startUnlockingButton));
  EXPECT_TRUE(Shown(shown.speedUpButton));
  EXPECT_EQ(ButtonText(shown.speedUpButton, "Text"), "-30m Reduce");
  EXPECT_TRUE(Shown(shown.unlockingTakesHolder));
  EXPECT_EQ(ButtonText(shown.unlockNowButton, "AmountText"), "59");
  RunFor(2.0);
  EXPECT_EQ(shown.timerText->text(), slot(1).timerText->text());
  // 10800 seconds less the 181 and 2 that ran leaves 10617, which is 2h 56m 57s. The steps between
  // take a little more, so the seconds are not checked.
  EXPECT_THAT(shown.timerText->text(), ::testing::StartsWith("2h 56m"));
  RunFor(180.0);
  // More than 360 seconds have now run in all, past the second drop. The open pop-up has to update
  // its button without being opened again.
  EXPECT_EQ(ButtonText(shown.unlockNowButton, "AmountText"), "58");

  // The countdown ends while the pop-up shows it: the pop-up closes; the queued box starts.
  slot(1).Timer()->ReduceTimeFromTimer(20000);
  // The 20000 taken off is more than the whole three hours, so the countdown is surely over.
  // Running on lets the game notice the end, close the pop-up and start slot 2, queued earlier.
  RunFor(2.0);
  EXPECT_EQ(slot(1).state, State::FINISHED);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(slot(2).state, State::UNLOCKING);
  EXPECT_FALSE(slot(1).popupTimerActive);
}

TEST_F(LootBoxPopupTest, TheSpeedUpNeedsAWatchedVideo) {
  // The slot and its timer are stored before Enter, so the box is already unlocking when the
  // pop-up first opens.
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 9800, 0);
  Enter();
  LootBoxPopup& shown = popup();
  Open(1);
  shown.speedUpButton->onClick.Invoke();  // no video is ready
  Step(30);
  EXPECT_EQ(MenuManager::Instance()->CurrentMenuName(), LootBoxPopup::kVideoNotAvailablePopup);
  // Going back closes the notice and leaves the box's pop-up usable, so its speed-up button can be
  // pressed again below.
  BackButtonLogic::Instance()->RemoveByBackSystem();
  Step(30);

  // The hook holds this flag by reference, so changing it later changes the answer without setting
  // the hook again. The hook answers at once, which is why no steps are needed before the checks.
  bool watched = false;
  LootBoxLinks::ads.speedUpVideoAvailable = [] { return true; };
  LootBoxLinks::ads.showSpeedUpVideo = [&watched](std::function<void(bool)> done) { done(watched); };
  shown.speedUpButton->onClick.Invoke();
  EXPECT_EQ(slot(1).speedUpNumber, 0);  // closed without its reward
  watched = true;
  shown.speedUpButton->onClick.Invoke();
  EXPECT_EQ(slot(1).speedUpNumber, 1);
  EXPECT_TRUE(PopupOpen());  // it stays open with the new price
  // Compared with the slot's own price instead of a fixed number, so the check is that the open
  // pop-up follows the slot after the speed-up.
  EXPECT_EQ(ButtonText(shown.unlockNowButton, "AmountText"), std::to_string(slot(1).unlockPriceInGemsChangeable));
}

}  // namespace
