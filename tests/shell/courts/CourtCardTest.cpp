// A court's card: what it shows of the court and its three looks.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Core.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "tests/shell/courts/CourtsTestScene.h"
#include "tests/support/EngineTest.h"

namespace {

using courtstest::Look;

// Builds one card from the card template in a fresh scene, fills it through Setup with a made-up
// court, and reads the result back from its labels, images and active flags. The first test runs a
// table of courts through Setup and checks the open and locked looks. The second drives one card
// through relock, unlock and lock, where each call starts from the look the call before it left,
// so their order matters. It ends with the entry button, whose court reaches listeners through the
// static EntryClicked event.
class CourtCardTest : public rackshot::testing::EngineTest {
 protected:
  CourtTemplateSetup* NewCard() {
    CourtTemplateSetup* card = nullptr;
    // The counter gives every scene its own name, so a test can ask for several cards, as the
    // table loop does with one per row.
    LoadScene("CourtCardScene" + std::to_string(++scenes_), [&card] {
      card = engine::Instantiate(courtstest::CardTemplate())->GetComponent<CourtTemplateSetup>();
    });
    Step();
    return card;
  }

  // Only the text forms of the fee and the prize are filled in; the numeric entryFee and prize
  // fields stay unset, which the checks on EntryFee() and Prize() rely on.
  static SingleCourtData Court(const std::string& name, int trophiesMax) {
    SingleCourtData court;
    court.courtName = name;
    court.entryFeeString = "2,500";
    court.prizeString = "5,000";
    court.unlocksAt = 650;
    court.trophiesMax = trophiesMax;
    court.trophiesWin = 50;
    court.trophiesLose = 25;
    court.thumbnail = engine::Sprite::Create(nullptr, {0.f, 0.f, 8.f, 8.f}, {0.5f, 0.5f});
    return court;
  }

  // Both closed backgrounds have the same child path to a gray picture, so one helper serves
  // lockedBg and relockedBg.
  static engine::ui::Image* Gray(const engine::Ref<engine::GameObject>& background) {
    return background->transform()->Find("Frame/ThumbnailGray")->GetComponent<engine::ui::Image>();
  }

  int scenes_ = 0;
};

TEST_F(CourtCardTest, SetupShowsTheCourtInTheLookAskedFor) {
  struct Case {
    const char* courtName;
    int trophiesMax, trophies;
    bool locked;
    std::string name, amount;
    float fill;
  };
  const Case cases[] = {
      {"Court 12", 400, 100, false, "Court 12", "100/400", 0.25f},
      {"Court 6 (night)", 400, 0, true, "Court 6", "0/400", 0.f},
      {"Training", 400, 40, true, "Court ", "40/400", 0.1f},  // no number in the name
      {"Court 3", 0, 5, false, "Court 3", "5/0", 0.f},        // a court without a cap fills nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.courtName);
    CourtTemplateSetup* card = NewCard();
    const SingleCourtData court = Court(c.courtName, c.trophiesMax);
    card->Setup(nullptr, court, c.locked, c.trophies, 5);
    EXPECT_EQ(card->index, 5);
    EXPECT_EQ(card->TrophyAmount(), c.trophies);
    // The name is rebuilt from the number in courtName: "Court 6 (night)" becomes "Court 6", and
    // "Training" leaves "Court " with nothing after it. All three labels must get it, whichever
    // look is showing.
    for (const auto& text : {card->courtName, card->courtNameLocked, card->courtNameRelocked})
      EXPECT_EQ(text->text(), c.name);
    EXPECT_EQ(card->trophyAmountText->text(), c.amount);
    // The fill is trophies over cap, 100/400 = 0.25; with a cap of 0 the division has no answer
    // and the bar must stay at 0.
    EXPECT_FLOAT_EQ(card->trophyProgressBarImage->fillAmount(), c.fill);
    EXPECT_EQ(card->entryFeeText->text(), "2,500");
    EXPECT_EQ(card->entryFeeLockedText->text(), "2,500");
    EXPECT_EQ(card->prizeLockedText->text(), "5,000");
    // 2500 can only come from parsing "2,500" with its comma dropped, since the court carried no
    // numeric fee.
    EXPECT_EQ(card->EntryFee(), 2500);
    EXPECT_EQ(card->Prize(), 5000);
    EXPECT_EQ(card->trophyWinText->text(), "Win\n+50");
    EXPECT_EQ(card->trophyLoseText->text(), "Loss\n-25");
    EXPECT_EQ(card->unlocksAtText->text(), "650");
    EXPECT_EQ(card->thumbnail->sprite(), court.thumbnail);
    EXPECT_EQ(Gray(card->lockedBg)->sprite(), court.thumbnail);
    EXPECT_EQ(Gray(card->relockedBg)->sprite(), court.thumbnail);
    EXPECT_EQ(courtstest::LookOf(*card), c.locked ? Look::Locked : Look::Open);
    EXPECT_EQ(card->thumbnail->enabled(), !c.locked);
    EXPECT_EQ(card->trophyHolder->activeSelf(), !c.locked);
    EXPECT_EQ(card->lockedBg->activeSelf(), c.locked);
    EXPECT_EQ(card->unlocksAtHolder->activeSelf(), c.locked);
  }
}

TEST_F(CourtCardTest, TheLooksChangeOnlyThroughLockRelockAndUnlock) {
  CourtTemplateSetup* card = NewCard();
  card->Setup(nullptr, Court("Court 2", 150), false, 0, 1);

  card->UnlockLeague();  // already open: nothing
  EXPECT_EQ(courtstest::LookOf(*card), Look::Open);

  // The argument is the amount of trophies still missing, shown as it is on the relocked card.
  card->RelockLeague(12);
  EXPECT_EQ(courtstest::LookOf(*card), Look::Relocked);
  EXPECT_EQ(card->unlocksAtRelockText->text(), "12");
  card->RelockLeague(3);  // relocked again: the missing amount follows
  EXPECT_EQ(card->unlocksAtRelockText->text(), "3");
  card->LockLeague();  // locked already: the relocked look stays
  EXPECT_EQ(courtstest::LookOf(*card), Look::Relocked);
  EXPECT_FALSE(card->lockedBg->activeSelf());

  card->UnlockLeague();
  EXPECT_EQ(courtstest::LookOf(*card), Look::Open);
  EXPECT_TRUE(card->thumbnail->enabled());
  EXPECT_TRUE(card->trophyHolder->activeSelf());
  for (const auto& hidden : {card->lockedBg, card->relockedBg, card->unlocksAtHolder}) EXPECT_FALSE(hidden->activeSelf());

  card->LockLeague();
  EXPECT_EQ(courtstest::LookOf(*card), Look::Locked);
  EXPECT_TRUE(card->lockedBg->activeSelf());
  EXPECT_TRUE(card->unlocksAtHolder->activeSelf());
  EXPECT_FALSE(card->thumbnail->enabled());

  // The entry button tells whoever listens which court was tapped.
  std::string tapped;
  {
    // The subscription lives only in this block; its end unsubscribes, so the later tap finds no
    // listener and the lambda's reference to tapped is no longer used.
    engine::Subscription listening =
        CourtTemplateSetup::EntryClicked.Subscribe([&tapped](const SingleCourtData& court) { tapped = court.courtName; });
    card->ButtonClicked_LeagueEntry();
  }
  EXPECT_EQ(tapped, "Court 2");
  card->ButtonClicked_LeagueEntry();  // nobody listens: nothing happens
}

}  // namespace
