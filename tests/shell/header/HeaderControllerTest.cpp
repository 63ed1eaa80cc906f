/*
 * Checks what a change of the wallet does in the header: the balance, the analytics event, the
 * label and animation of the counter, and the sound's log line. The balances live in shared
 * IntVariable assets, which the fixture sets to 500 coins, 200 gems and 120 trophies before the
 * scene is loaded. Tests then call the controller or press its buttons and read the recorded
 * events and log lines, which are cleared once the scene has started so that counts begin at zero.
 * The tutorial state, item combination and shop focus come through static hooks, which have to be
 * cleared after use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/GlobalVariables.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "platform/ui/events/EventSystem.h"
#include "shell/header/HeaderController.h"
#include "tests/shell/header/HeaderTestScene.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::services::Parameter;
using Zorvatti::Analytics::AnalyticsManager;
using Values = std::map<std::string, Parameter::Value>;

class HeaderControllerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::LocalSettings::Open(dataDir() / engine::LocalSettings::kFileName);
    // The wallet is filled before LoadScene, so the header already finds these balances when it
    // starts.
    engine::Assets::Get<IntVariable>("HeaderCoins")->SetValue(500);
    engine::Assets::Get<IntVariable>("HeaderGems")->SetValue(200);
    engine::Assets::Get<IntVariable>("HeaderTrophies")->SetValue(120);
    // The hook reads the member at the time of the call, so a test can switch the tutorial state
    // halfway through.
    AnalyticsManager::tutorialFinishedHook = [this] { return tutorialFinished_; };
    HeaderController::itemCombination = [] { return std::string("ball3_shoes1"); };
    // Source of the "S4" expected as the season of the events below.
    GlobalVariables::currentSeason = "S4";
    LoadScene("HeaderScene", [this] { scene_.Build(); });
    Step(3);
    // Starting the scene may send events and write lines of its own; clearing after the three
    // frames keeps them out of the tests' counts.
    services().analytics().ClearRecords();
    log().Clear();
  }

  void TearDown() override {
    // The hook holds a pointer to this fixture and is static, so it must be gone before the
    // fixture is destroyed.
    AnalyticsManager::tutorialFinishedHook = {};
    HeaderController::itemCombination = {};
    ServicesTest::TearDown();
  }

  HeaderController* header() { return scene_.header.get(); }
  const std::vector<engine::services::AnalyticsEvent>& events() { return services().analytics().events(); }

  bool tutorialFinished_ = true;
  headertest::Scene scene_;
};

TEST_F(HeaderControllerTest, EarningSetsTheWalletAndSendsTheEarnEvent) {
  EXPECT_EQ(HeaderController::Instance(), header());
  // The two calls order their arguments differently. AddCoins takes amount, mechanism, delay,
  // particles, start and sound; AddDiamonds has the sound flag third, before the delay. Here coins
  // ask for the sound and gems do not, hence one BuyCoins line and no BuyGems line.
  header()->AddCoins(100, "win", 0.f, false, nullptr, true);
  header()->AddDiamonds(7, "lootbox", false, 0.f, false, nullptr);

  // 500 + 100 coins and 200 + 7 gems. The events carry these new balances beside the amounts.
  EXPECT_EQ(header()->CurrentCoins(), 600);
  EXPECT_EQ(header()->CurrentDiamonds(), 207);
  // ASSERT and not EXPECT: the lines below index the vector and must not run if an event is
  // absent.
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].name, "qv_earn_virtual_currency");
  // Values is a map, so this comparison ignores the order in which parameters were sent; the last
  // test of the file checks that order.
  EXPECT_EQ(headertest::Params(events()[0]), (Values{{"virtual_currency_name", std::string("coins")},
                                                     {"value", std::int64_t{100}},
                                                     {"coins_balance", std::int64_t{600}},
                                                     {"mechanism", std::string("win")},
                                                     {"season", std::string("S4")},
                                                     {"place", std::string("BaseMenus")}}));
  EXPECT_EQ(headertest::Params(events()[1]), (Values{{"virtual_currency_name", std::string("gems")},
                                                     {"gem_balance", std::int64_t{207}},
                                                     {"value", std::int64_t{7}},
                                                     {"mechanism", std::string("lootbox")},
                                                     {"season", std::string("S4")},
                                                     {"place", std::string("BaseMenus")}}));
  // The label shows the signed change, not the new balance.
  EXPECT_EQ(scene_.coins.label->text(), "+100");
  EXPECT_EQ(scene_.gems.label->text(), "+7");
  EXPECT_EQ(headertest::Plays(scene_.coins.animator.get(), "Add"), 1);
  EXPECT_EQ(headertest::Plays(scene_.gems.animator.get(), "Add"), 1);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: BuyCoins"), 1u);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: BuyGems"), 0u);

  // Before the end of the tutorial the wallet and the counter change all the same, but nothing is sent.
  tutorialFinished_ = false;
  services().analytics().ClearRecords();
  header()->AddCoins(100, "win", 0.f, false, nullptr, true);
  // Adds to the 600 from above. The log was not cleared, so the animation and sound counts go from
  // 1 to 2.
  EXPECT_EQ(header()->CurrentCoins(), 700);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(headertest::Plays(scene_.coins.animator.get(), "Add"), 2);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: BuyCoins"), 2u);
}

TEST_F(HeaderControllerTest, SpendingSetsTheWalletAndSendsTheSpendEvent) {
  // An open pop-up changes the "place" parameter: the events below report "SurrenderPopup" where
  // the earning test got "BaseMenus".
  scene_.menus.manager->OpenPopUpMenu("SurrenderPopup");
  Step(3);
  header()->RemoveCoins(650, "match_fee", "Court 2", true);  // more than the 500 held: refused
  EXPECT_EQ(header()->CurrentCoins(), 500);
  EXPECT_TRUE(events().empty());
  // Drops the lines of the refused spend, so the sound counts below belong to the two accepted
  // ones.
  log().Clear();
  // 500 - 350 leaves 150 coins, and 200 - 30 leaves 170 gems. The last argument is the sound flag
  // in both calls, set for the coins and not for the gems.
  header()->RemoveCoins(350, "match_fee", "Court 2", true);
  header()->RemoveDiamonds(30, "unlock_lootbox", "unlock_lootbox", false);

  EXPECT_EQ(header()->CurrentCoins(), 150);
  EXPECT_EQ(header()->CurrentDiamonds(), 170);
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].name, "qv_spend_virtual_currency");
  // A spend carries two parameters that a coin or gem earn lacks: product_name, the third argument
  // of the call, and item_combination, taken from the fixture's hook. The value is the positive
  // amount spent; the event's name tells the direction.
  EXPECT_EQ(headertest::Params(events()[0]), (Values{{"virtual_currency_name", std::string("coins")},
                                                     {"coins_balance", std::int64_t{150}},
                                                     {"value", std::int64_t{350}},
                                                     {"product_name", std::string("Court 2")},
                                                     {"mechanism", std::string("match_fee")},
                                                     {"season", std::string("S4")},
                                                     {"place", std::string("SurrenderPopup")},
                                                     {"item_combination", std::string("ball3_shoes1")}}));
  EXPECT_EQ(headertest::Params(events()[1]), (Values{{"virtual_currency_name", std::string("gems")},
                                                     {"value", std::int64_t{30}},
                                                     {"gem_balance", std::int64_t{170}},
                                                     {"product_name", std::string("unlock_lootbox")},
                                                     {"mechanism", std::string("unlock_lootbox")},
                                                     {"season", std::string("S4")},
                                                     {"place", std::string("SurrenderPopup")},
                                                     {"item_combination", std::string("ball3_shoes1")}}));
  EXPECT_EQ(scene_.coins.label->text(), "-350");
  EXPECT_EQ(scene_.gems.label->text(), "-30");
  EXPECT_EQ(headertest::Plays(scene_.coins.animator.get(), "Spend"), 1);
  EXPECT_EQ(headertest::Plays(scene_.gems.animator.get(), "Spend"), 1);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: LoseCoins"), 1u);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: LoseGems"), 0u);

  // This animation plays its sound without being asked by a flag.
  header()->PlayAnimNotEnoughGems();
  EXPECT_EQ(headertest::Plays(scene_.gems.animator.get(), "NotEnough"), 1);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: NoGems"), 1u);
}

// The wallet never goes below zero: a spend above the balance or a negative amount changes nothing and sends
// nothing; a spend of the whole balance or of zero goes through.
TEST_F(HeaderControllerTest, AmountsTheWalletCannotTakeAreRefusedWithAnErrorLine) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and work on the
    // header they are given.
    void (*change)(HeaderController&);
    // Balances expected after the change, starting from 500 coins and 200 gems.
    int coins, gems;
    bool refused;
  };
  // The limits are tested from both sides: spending 200 of 200 gems leaves 0, spending 201 is
  // refused. The last case would make 500 + 2147483647, which does not fit in an int, so the earn
  // is refused and the balance stays at 500.
  const Case cases[] = {
      {"spend of less than the balance", [](HeaderController& h) { h.RemoveCoins(499, "match_fee", "Court 1", false); }, 1, 200, false},
      {"spend of the whole balance", [](HeaderController& h) { h.RemoveDiamonds(200, "shop", "pack", false); }, 500, 0, false},
      {"spend of zero", [](HeaderController& h) { h.RemoveCoins(0, "match_fee", "Court 1", false); }, 500, 200, false},
      {"spend above the balance", [](HeaderController& h) { h.RemoveDiamonds(201, "shop", "pack", false); }, 500, 200, true},
      {"negative spend", [](HeaderController& h) { h.RemoveCoins(-50, "match_fee", "Court 1", false); }, 500, 200, true},
      {"negative earn", [](HeaderController& h) { h.AddDiamonds(-5, "win", false, 0.f, false, nullptr); }, 500, 200, true},
      {"earn past what the wallet holds",
       [](HeaderController& h) { h.AddCoins(std::numeric_limits<int>::max(), "win", 0.f, false, nullptr, false); }, 500,
       200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Accepted cases change the wallet, the first one leaving a single coin, so both balances are
    // put back before the next case.
    engine::Assets::Get<IntVariable>("HeaderCoins")->SetValue(500);
    engine::Assets::Get<IntVariable>("HeaderGems")->SetValue(200);
    services().analytics().ClearRecords();
    log().Clear();
    c.change(*header());
    EXPECT_EQ(header()->CurrentCoins(), c.coins);
    EXPECT_EQ(header()->CurrentDiamonds(), c.gems);
    // A refusal means no event and exactly one error line; an accepted change is the reverse. A
    // spend of zero counts as accepted and still sends its event.
    EXPECT_EQ(events().size(), c.refused ? 0u : 1u);
    EXPECT_EQ(log().errors().size(), c.refused ? 1u : 0u);
  }
}

// The caller gives the new total and the controller works out the change. From 120 to 100 it sends
// a spend of 20, from 100 to 120 an earn of 20; the value stays positive. An equal total sends
// nothing, and neither does the "TEST" mechanism, although that one still moves the balance from
// 120 to 40.
TEST_F(HeaderControllerTest, SetTrophiesSendsTheDifference) {
  struct Case {
    int from, to;
    const char* mechanism;
    const char* event;  // nullptr: nothing sent
    int value;
  } cases[] = {
      {120, 120, "match_win", nullptr, 0},
      {120, 100, "match_lose", "qv_spend_virtual_currency", 20},
      {100, 120, "match_win", "qv_earn_virtual_currency", 20},
      {120, 40, "TEST", nullptr, 0},
  };
  for (const Case& c : cases) {
    // The starting total is written straight to the variable, so SetTrophies is called once per
    // case and its event can be checked alone.
    engine::Assets::Get<IntVariable>("HeaderTrophies")->SetValue(c.from);
    services().analytics().ClearRecords();
    header()->SetTrophies(c.to, c.mechanism, "Court 1");
    EXPECT_EQ(header()->CurrentTrophies(), c.to) << c.from << " to " << c.to;
    if (!c.event) {
      EXPECT_TRUE(events().empty()) << c.from << " to " << c.to;
      continue;
    }
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, c.event);
    // Trophies use one parameter set for both directions: an earn carries product_name and
    // item_combination too, unlike an earn of coins or gems. The balance sent is the new total.
    EXPECT_EQ(headertest::Params(events()[0]), (Values{{"virtual_currency_name", std::string("trophies")},
                                                       {"value", std::int64_t{c.value}},
                                                       {"trophy_balance", std::int64_t{c.to}},
                                                       {"product_name", std::string("Court 1")},
                                                       {"mechanism", std::string(c.mechanism)},
                                                       {"season", std::string("S4")},
                                                       {"place", std::string("BaseMenus")},
                                                       {"item_combination", std::string("ball3_shoes1")}}));
  }
}

TEST_F(HeaderControllerTest, ADelayedAddAnimatesOnlyAfterTheDelay) {
  // The 0.25 is the delay in seconds. It holds back the animation, not the payment.
  header()->AddCoins(50, "lootbox", 0.25f, false, nullptr, false);
  header()->AddDiamonds(5, "lootbox", false, 0.25f, false, nullptr);
  EXPECT_EQ(header()->CurrentCoins(), 550);  // the balance changes at once
  // 0.2 seconds is still short of the delay of 0.25; the further 0.1 below brings the total to 0.3
  // and past it.
  RunFor(0.2);
  EXPECT_EQ(headertest::Plays(scene_.coins.animator.get(), "Add"), 0);
  RunFor(0.1);
  EXPECT_EQ(headertest::Plays(scene_.coins.animator.get(), "Add"), 1);
  EXPECT_EQ(headertest::Plays(scene_.gems.animator.get(), "Add"), 1);
}

TEST_F(HeaderControllerTest, ParticlesFlyFromTheStartOrTheSelectedObject) {
  // Any object's transform will do as a start; the profile button is simply at hand in the scene.
  engine::Transform* start = scene_.profileButton->transform();
  header()->AddCoins(10, "in-app", 0.f, true, start, false);
  ASSERT_EQ(scene_.coinsEffect->starts.size(), 1u);
  EXPECT_EQ(scene_.coinsEffect->starts[0].get(), start);

  // Without a start: nothing selected is an error and no flight, the wallet is still paid.
  header()->AddCoins(10, "in-app", 0.f, true, nullptr, false);
  header()->AddDiamonds(10, "in-app", false, 0.f, true, nullptr);
  EXPECT_TRUE(log().ContainsError("[ADD COINS] Error - "));
  EXPECT_TRUE(log().ContainsError("[ADD DIAMONDS] Error - "));
  // Still the one flight from the first call; the failed one added no start.
  EXPECT_EQ(scene_.coinsEffect->starts.size(), 1u);
  EXPECT_TRUE(scene_.gemsEffect->starts.empty());
  // Both coin calls were paid, 500 + 10 + 10, and so was the gem call, 200 + 10, whether or not
  // particles flew.
  EXPECT_EQ(header()->CurrentCoins(), 520);
  EXPECT_EQ(header()->CurrentDiamonds(), 210);

  // The pressed button is where they fly from.
  engine::ui::EventSystem::current()->SetSelectedGameObject(scene_.gems.plus->gameObject());
  header()->AddDiamonds(10, "in-app", false, 0.f, true, nullptr);
  ASSERT_EQ(scene_.gemsEffect->starts.size(), 1u);
  EXPECT_EQ(scene_.gemsEffect->starts[0].get(), scene_.gems.plus->transform());
}

TEST_F(HeaderControllerTest, TheButtonsOpenTheProfileAndTheShopUnlessClicksAreOff) {
  header()->DisableButtonClicks();
  // With clicks off the buttons still give their click sound, three lines for three presses, but
  // the footer stays on HOME and the profile stays closed.
  for (auto* button : {scene_.coins.plus.get(), scene_.gems.plus.get(), scene_.profileButton.get()}) button->onClick.Invoke();
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: ButtonClick"), 3u);
  EXPECT_EQ(scene_.footer->CurrentState(), FooterController::FooterState::HOME);
  EXPECT_FALSE(scene_.menus.profileMenu->gameObject()->activeSelf());

  // An entry given up turns them on again.
  header()->EnableButtonClicks();
  // Opening the profile also puts the footer into back-button mode, which the coin plus has to
  // undo further down.
  scene_.profileButton->onClick.Invoke();
  EXPECT_EQ(scene_.menus.manager->currentMenu.get(), scene_.menus.profileMenu.get());
  EXPECT_TRUE(scene_.footer->backButtonActive);
  // Lets the change of menu finish before the next button starts another one.
  Step(40);

  // The coin plus leaves the profile (one back step) and shows the shop on the coins; the gem plus on the gems.
  std::vector<FooterController::ShopFocus> asked;
  // The hook writes to a local vector, so it is cleared right after the last press and before the
  // expectations.
  FooterController::setShopFocus = [&asked](FooterController::ShopFocus focus) { asked.push_back(focus); };
  scene_.coins.plus->onClick.Invoke();
  EXPECT_EQ(scene_.footer->CurrentState(), FooterController::FooterState::SHOP);
  EXPECT_FALSE(scene_.footer->backButtonActive);
  EXPECT_EQ(scene_.menus.back->GetStackCount(), 1);
  // The shop tab is already selected here, yet the press must still pass on its own section.
  scene_.gems.plus->onClick.Invoke();
  FooterController::setShopFocus = {};
  using Focus = FooterController::ShopFocus;
  // The tab asks for the top after the section; the shop keeps the first one asked for.
  EXPECT_EQ(asked, (std::vector<Focus>{Focus::GOLD, Focus::TOP, Focus::GEMS, Focus::TOP}));
}

TEST_F(HeaderControllerTest, TheWalletEventsSendTheirParametersInOrder) {
  struct Case {
    const char* what;
    std::function<void(HeaderController*)> change;
    const char* event;
    // Parameter names in the order they must be sent. The place of the amount differs by currency
    // and direction: coins send the value before the balance when earned and after it when spent,
    // while gems do the opposite. Keep these differences when changing the controller.
    std::vector<std::string> order;
  } cases[] = {
      {"coin earn", [](HeaderController* h) { h->AddCoins(5, "win", 0.f, false, nullptr, false); },
       "qv_earn_virtual_currency",
       {"virtual_currency_name", "value", "coins_balance", "mechanism", "season", "place"}},
      {"gem earn", [](HeaderController* h) { h->AddDiamonds(5, "in-app", false, 0.f, false, nullptr); },
       "qv_earn_virtual_currency",
       {"virtual_currency_name", "gem_balance", "value", "mechanism", "season", "place"}},
      {"coin spend", [](HeaderController* h) { h->RemoveCoins(5, "match_fee", "Court 1", false); },
       "qv_spend_virtual_currency",
       {"virtual_currency_name", "coins_balance", "value", "product_name", "mechanism", "season", "place",
        "item_combination"}},
      {"gem spend", [](HeaderController* h) { h->RemoveDiamonds(5, "buy_coins", "coins500", false); },
       "qv_spend_virtual_currency",
       {"virtual_currency_name", "value", "gem_balance", "product_name", "mechanism", "season", "place",
        "item_combination"}},
      {"trophy earn", [](HeaderController* h) { h->SetTrophies(130, "match_win", "Court 1"); },
       "qv_earn_virtual_currency",
       {"virtual_currency_name", "value", "trophy_balance", "product_name", "mechanism", "season", "place",
        "item_combination"}},
  };
  // The cases run in turn on one wallet without a reset. The earns and spends of 5 cancel out, and
  // the trophy case rises from the fixture's 120 to 130, which makes it an earn.
  for (const Case& c : cases) {
    services().analytics().ClearRecords();
    c.change(header());
    ASSERT_EQ(events().size(), 1u) << c.what;
    EXPECT_EQ(events()[0].name, c.event) << c.what;
    std::vector<std::string> order;
    // Names are copied from the event's own list, because the map used by the other tests would
    // sort them and hide a changed order.
    for (const auto& parameter : events()[0].parameters) order.push_back(parameter.name);
    EXPECT_EQ(order, c.order) << c.what;
  }
}

}  // namespace
