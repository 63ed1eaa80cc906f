/*
 * Checks that SkillsController adds and removes item skills on five running totals, and that
 * ItemSkill survives the trip through JSON. The totals are kept in FloatVariable assets rather
 * than in the component, and each change raises an event that the fixture's listeners write into a
 * shared list. Tests change totals through the controller, then compare Totals for the values and
 * Take for the order of the events. SetUp must have built the controller and the listeners before
 * a test acts, or early events would go unheard.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/events/GameEvent.h"
#include "foundation/events/GameEventListener.h"
#include "foundation/values/FloatVariable.h"
#include "match/skills/ItemSkill.h"
#include "match/skills/ItemSkillList.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/objects/Assets.h"
#include "tests/support/EngineTest.h"

namespace {

// A controller in a scene of its own, with its totals taken from the shipped value assets, and a listener on
// each total's event that writes down what it hears.
class SkillsControllerTest : public rackshot::testing::EngineTest {
 protected:
  // The base fixture is set up first, then the scene is filled and one step is run before any test
  // body. If the controller is missing, the fatal check at the end makes the framework skip the
  // body, so tests can use it without a check.
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene("Skills", [this] {
      controller = engine::GameObject::Create("Skills")->AddComponent<SkillsController>();
      for (const char* kind : {"Speed", "Accuracy", "Coolness", "Luck", "Stamina"}) {
        auto* listener = engine::GameObject::Create(std::string("Listen") + kind)->AddComponent<GameEventListener>();
        listener->Event = engine::Assets::Get<GameEvent>(std::string("Skill") + kind + "Changed");
        // The kind pointer is captured by value and points to a string literal, so it stays valid
        // after the loop has ended.
        listener->ResponseWithFloatParameter.AddPersistentListener([this, kind](float value) {
          // The cast drops the fraction to keep the text short: a total of 3.5 is noted as 3, and
          // the exact value has to be checked through Totals.
          heard.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(value)));
        });
      }
    });
    Step();
    ASSERT_TRUE(controller);
  }

  // Expected lists must follow this order: accuracy, speed, stamina, coolness, luck. It differs
  // from the order in which SetUp creates the listeners.
  std::vector<float> Totals() {
    return {controller->GetAccuracy(), controller->GetSpeed(), controller->GetStamina(), controller->GetCoolness(),
            controller->GetLuck()};
  }

  // Hands over what was heard and leaves the list empty, so the next call reports only later
  // events.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  engine::Ref<SkillsController> controller;
  std::vector<std::string> heard;
};

TEST_F(SkillsControllerTest, TotalsAreTheShippedValueAssetsAndStartAtZero) {
  EXPECT_EQ(SkillsController::Instance(), controller.get());
  EXPECT_EQ(Totals(), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(controller->speed.get(), engine::Assets::Get<FloatVariable>("SkillSpeed"));
  EXPECT_EQ(controller->accuracy.get(), engine::Assets::Get<FloatVariable>("SkillAccuracy"));
  EXPECT_EQ(controller->coolness.get(), engine::Assets::Get<FloatVariable>("SkillCoolness"));
  EXPECT_EQ(controller->luck.get(), engine::Assets::Get<FloatVariable>("SkillLuck"));
  EXPECT_EQ(controller->stamina.get(), engine::Assets::Get<FloatVariable>("SkillStamina"));
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(SkillsControllerTest, UpdatesAddToTheirOwnTotalAndReturnIt) {
  // The argument is an amount to add, not a new total: 1.5 and then 2 give 3.5. The events carry
  // the new total, so the second one is heard as 3 and not as 2.
  EXPECT_FLOAT_EQ(controller->UpdateAccuracy(1.5f), 1.5f);
  EXPECT_FLOAT_EQ(controller->UpdateAccuracy(2.f), 3.5f);
  EXPECT_FLOAT_EQ(controller->UpdateSpeed(4.f), 4.f);
  EXPECT_FLOAT_EQ(controller->UpdateStamina(-2.f), -2.f);
  EXPECT_FLOAT_EQ(controller->UpdateCoolness(6.f), 6.f);
  EXPECT_FLOAT_EQ(controller->UpdateLuck(7.f), 7.f);
  EXPECT_EQ(Totals(), (std::vector<float>{3.5f, 4, -2, 6, 7}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Accuracy 1", "Accuracy 3", "Speed 4", "Stamina -2", "Coolness 6",
                                              "Luck 7"}));
}

TEST_F(SkillsControllerTest, AddAndRemoveApplyEachSkillToItsKeyInListOrder) {
  // Speed appears twice and the entries are not merged: it is heard first as 3 and then as 5, with
  // accuracy in between.
  const std::vector<ItemSkill> ball{{SkillKey::Speed, 3}, {SkillKey::Accuracy, 5}, {SkillKey::Speed, 2}};
  const std::vector<ItemSkill> shirt{{SkillKey::Stamina, 4}, {SkillKey::Coolness, 8}, {SkillKey::Luck, 1}};
  controller->AddSkills(ball);
  controller->AddSkills(shirt);
  EXPECT_EQ(Totals(), (std::vector<float>{5, 5, 4, 8, 1}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Speed 3", "Accuracy 5", "Speed 5", "Stamina 4", "Coolness 8",
                                              "Luck 1"}));

  controller->RemoveSkills(ball);
  EXPECT_EQ(Totals(), (std::vector<float>{0, 0, 4, 8, 1}));
  // Taking off what was never put on drives the totals below zero.
  controller->RemoveSkills(ball);
  EXPECT_EQ(Totals(), (std::vector<float>{-5, -5, 4, 8, 1}));
  EXPECT_TRUE(log().errors().empty());

  // ... and the tier lookups then fall back to their defaults.
  const auto* config = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
  // The accuracy total is -5 after the second removal, and no shipped row holds a negative level,
  // so the lookup answers 1 and logs the level.
  EXPECT_EQ(config->GetAccuracyRefValueForScoreChances(SkillsConfigSO::LevelOf(controller->GetAccuracy())), 1);
  EXPECT_EQ(log().errors(), std::vector<std::string>{"[SKILLS CONFIG] Error - No config for accuracy level: -5"});
}

TEST_F(SkillsControllerTest, AnUnknownKeyIsReportedAndTheRestOfTheListStillCounts) {
  // The casts make keys that name no skill. They are placed in the middle and at the end, so
  // stopping at the first bad key would lose the luck entry.
  const std::vector<ItemSkill> skills{
      {SkillKey::Speed, 3}, {static_cast<SkillKey>(7), 5}, {SkillKey::Luck, 2}, {static_cast<SkillKey>(-1), 1}};
  controller->AddSkills(skills);
  EXPECT_EQ(Totals(), (std::vector<float>{0, 3, 0, 0, 2}));
  controller->RemoveSkills(skills);
  EXPECT_EQ(Totals(), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(log().errors(),
            (std::vector<std::string>{"There is no skill for key: 7", "There is no skill for key: -1",
                                      "There is no skill for key: 7", "There is no skill for key: -1"}));
}

TEST_F(SkillsControllerTest, RemovingTheSmallestValueAddsItsMagnitude) {
  // Negating the smallest int would overflow in int arithmetic. The expected result is 2^31, which
  // a float holds exactly, so the sign has to be changed after widening.
  controller->RemoveSkills({{SkillKey::Luck, std::numeric_limits<int>::min()}});
  EXPECT_FLOAT_EQ(controller->GetLuck(), 2147483648.f);
}

TEST_F(SkillsControllerTest, ResetZeroesStaminaLuckCoolnessAccuracySpeedInThatOrder) {
  controller->AddSkills({{SkillKey::Accuracy, 1}, {SkillKey::Speed, 2}, {SkillKey::Stamina, 3},
                         {SkillKey::Coolness, 4}, {SkillKey::Luck, 5}});
  // Throws away the five events of the additions, so that only those of the reset are compared.
  Take();
  controller->ResetSkills();
  EXPECT_EQ(Totals(), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Stamina 0", "Luck 0", "Coolness 0", "Accuracy 0", "Speed 0"}));
  // Already zero: every total is set, and heard, all the same.
  controller->ResetSkills();
  EXPECT_EQ(Take().size(), 5u);
}

TEST_F(SkillsControllerTest, TotalsOutliveTheComponentWithTheirAssets) {
  controller->AddSkills({{SkillKey::Speed, 9}, {SkillKey::Coolness, 12}});
  engine::Ref<SkillsController> next;
  LoadScene("SkillsAgain", [&] {
    // The old controller is destroyed before its successor is created, so Instance has to move to
    // the new one. Speed 9 and coolness 12 carry over because the new controller picks up the same
    // value assets.
    engine::DestroyImmediate(controller->gameObject());
    next = engine::GameObject::Create("Skills")->AddComponent<SkillsController>();
  });
  Step();
  ASSERT_TRUE(next);
  EXPECT_EQ(SkillsController::Instance(), next.get());
  EXPECT_FLOAT_EQ(next->GetSpeed(), 9.f);
  EXPECT_FLOAT_EQ(next->GetCoolness(), 12.f);
}

TEST_F(SkillsControllerTest, TotalsAssignedByTheSceneAreKept) {
  // The asset store owns the variable and the test keeps a plain pointer. The update must write to
  // the assigned variable and leave the shared SkillSpeed at 0.
  auto* own = engine::Assets::Add("OpponentSpeed", std::make_unique<FloatVariable>());
  controller->speed = own;
  controller->UpdateSpeed(2.f);
  EXPECT_FLOAT_EQ(own->Value(), 2.f);
  EXPECT_FLOAT_EQ(engine::Assets::Get<FloatVariable>("SkillSpeed")->Value(), 0.f);
}

TEST(ItemSkillTest, JsonRoundTripsAndRefusesMalformedData) {
  ItemSkill luck(SkillKey::Luck, 3);
  EXPECT_EQ(luck.ToJson(), nlohmann::json::parse(R"({"skillKey": 4, "skillValue": 3})"));
  luck.ReplaceValue(11);
  EXPECT_EQ(luck.ToJson(), nlohmann::json::parse(R"({"skillKey": 4, "skillValue": 11})"));
  // Key 9 names no skill and still makes the round trip. Reading checks the type and range of the
  // numbers, not whether the key is known.
  for (const ItemSkill& skill : {ItemSkill(SkillKey::Accuracy, 0), ItemSkill(SkillKey::Stamina, -7),
                                 ItemSkill(static_cast<SkillKey>(9), 2)})
    EXPECT_EQ(ItemSkill::FromJson(skill.ToJson()), skill);

  // The two large numbers guard against narrowing: cut to 32 bits, 4294967296 would become 0 and
  // 18446744073709551615 would become -1, both of which would pass as ordinary ints.
  for (const char* bad : {R"([1, 2])", R"("Speed")", R"({"skillKey": 1})", R"({"skillValue": 1})",
                          R"({"skillKey": "Speed", "skillValue": 1})", R"({"skillKey": 1, "skillValue": 1.5})",
                          R"({"skillKey": 1, "skillValue": 4294967296})",
                          R"({"skillKey": 18446744073709551615, "skillValue": 1})",
                          R"({"skillKey": 1, "skillValue": null})"})
    EXPECT_FALSE(ItemSkill::FromJson(nlohmann::json::parse(bad))) << bad;
}

TEST(ItemSkillTest, KeyNamesAreTheEnumeratorsAndUnknownKeysTheirNumber) {
  EXPECT_EQ(ToString(SkillKey::Accuracy), "Accuracy");
  EXPECT_EQ(ToString(SkillKey::Luck), "Luck");
  EXPECT_EQ(ToString(static_cast<SkillKey>(12)), "12");
  // The JSON form stores these numbers, so renumbering the enumerators would change the meaning of
  // data already written.
  EXPECT_EQ(static_cast<int>(SkillKey::Speed), 1);
  EXPECT_EQ(static_cast<int>(SkillKey::Stamina), 2);
  EXPECT_EQ(static_cast<int>(SkillKey::Coolness), 3);
}

}  // namespace
