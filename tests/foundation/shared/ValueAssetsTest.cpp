/*
 * Covers assets that hold a number and announce it through a GameEvent, the loading of their
 * authored fields, and the component that shows their sum in a label. The fixture connects one
 * listener to a shared event and writes each form it hears into `heard`, so a test can compare
 * both the forms and their order after SetValue. Variables made without the event only store their
 * value, which keeps the sum test free of notifications.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/core/DefaultValues.h"
#include "foundation/events/GameEvent.h"
#include "foundation/events/GameEventListener.h"
#include "foundation/values/FloatVariable.h"
#include "foundation/values/IntVariable.h"
#include "foundation/values/SumVariablesHandler.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"
#include "tests/support/EngineTest.h"

namespace {

// The event is registered as "CoinsChanged" because the loading test refers to it by that name.
// Tests that expect notifications give their variables this same event, so one listener is enough.
class ValueAssetsTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    event = engine::Assets::Add("CoinsChanged", std::make_unique<GameEvent>());
    engine::GameObject* object = engine::GameObject::Create("Wallet");
    // Kept inactive until its event and responses are set, so the listener wakes up with its
    // fields complete.
    object->SetActive(false);
    auto* listener = object->AddComponent<GameEventListener>();
    listener->Event = event;
    listener->ResponseNoParametar.AddPersistentListener([this] { heard.push_back("none"); });
    listener->ResponseWithIntParameter.AddPersistentListener([this](int v) { heard.push_back("int " + std::to_string(v)); });
    listener->ResponseWithFloatParameter.AddPersistentListener(
        [this](float v) { heard.push_back("float " + FloatText(v)); });
    listener->ResponseWithStringParameter.AddPersistentListener(
        [this](const std::string& v) { heard.push_back("text " + v); });
    listener->ResponseWithBoolParameter.AddPersistentListener(
        [this](bool v) { heard.push_back(std::string("bool ") + (v ? "true" : "false")); });
    object->SetActive(true);
  }

  // Gives the float form a fixed text of six significant digits, so 0.1f reads "0.1" and 1e20f
  // reads "1e+20". The variable's own text form arrives through the string response and does not
  // pass through here.
  static std::string FloatText(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
    return buffer;
  }

  // Switches all five forms on, so a test names only the ones it wants off. With withEvent false
  // the forms stay chosen but there is no event to raise.
  template <class Variable>
  Variable* MakeVariable(const std::string& name, bool withEvent = true) {
    auto* variable = engine::Assets::Add(name, std::make_unique<Variable>());
    if (withEvent) variable->gameEvent = event;
    variable->emptyEvent = variable->intEvent = variable->floatEvent = variable->stringEvent = variable->boolEvent =
        true;
    return variable;
  }

  // Hands over what was heard and leaves the list empty, so each comparison covers only what
  // happened since the previous one.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  GameEvent* event = nullptr;
  std::vector<std::string> heard;
};

TEST_F(ValueAssetsTest, IntVariableRaisesEveryChosenFormInOrderOnEverySet) {
  IntVariable* coins = MakeVariable<IntVariable>("Coins");
  coins->SetValue(5);
  EXPECT_EQ(coins->Value(), 5);
  const std::vector<std::string> five{"none", "int 5", "float 5", "text 5", "bool true"};
  EXPECT_EQ(Take(), five);
  coins->SetValue(5);  // the same value is a change all the same
  EXPECT_EQ(Take(), five);
  coins->SetValue(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"none", "int 0", "float 0", "text 0", "bool false"}));

  // Leaving out forms does not disturb the order of the rest: int still comes before float.
  coins->emptyEvent = coins->stringEvent = coins->boolEvent = false;
  coins->SetValue(-3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"int -3", "float -3"}));
}

TEST_F(ValueAssetsTest, FloatVariableCarriesItsValueInEveryForm) {
  FloatVariable* power = MakeVariable<FloatVariable>("Power");
  // The int form drops the fraction toward zero, so 2.75 gives 2 and -2.75 gives -2. The bool form
  // looks at the float and not at that int: 0.1 is sent as int 0 but as true. 1e20 is beyond an
  // int and is held at 2147483647.
  const struct {
    float value;
    std::vector<std::string> heard;
  } cases[] = {
      {0.1f, {"none", "int 0", "float 0.1", "text 0.1", "bool true"}},
      {2.75f, {"none", "int 2", "float 2.75", "text 2.75", "bool true"}},
      {-2.75f, {"none", "int -2", "float -2.75", "text -2.75", "bool true"}},
      {0.f, {"none", "int 0", "float 0", "text 0", "bool false"}},
      {1e20f, {"none", "int 2147483647", "float 1e+20", "text 1e+20", "bool true"}},
  };
  for (const auto& c : cases) {
    power->SetValue(c.value);
    EXPECT_EQ(Take(), c.heard) << c.value;
  }
  // NaN has no nearest int and becomes 0; a value too far below the range stops at the smallest
  // int.
  EXPECT_EQ(FloatVariable::ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(FloatVariable::ToInt(-1e20f), std::numeric_limits<int>::min());
}

TEST_F(ValueAssetsTest, TextFormFollowsTheDeviceNumberFormat) {
  FloatVariable* power = MakeVariable<FloatVariable>("Power");
  // Only the text form stays on, as it is the one that depends on the culture. Under de-DE the
  // decimal point of 1.5 becomes a comma.
  power->emptyEvent = power->intEvent = power->floatEvent = power->boolEvent = false;
  engine::Culture::SetCurrent("de-DE");
  power->SetValue(1.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"text 1,5"}));
}

TEST_F(ValueAssetsTest, WithoutAnEventTheValueIsOnlyStored) {
  // Every form is still switched on here, so the silence comes from the missing event alone.
  IntVariable* coins = MakeVariable<IntVariable>("Coins", false);
  FloatVariable* power = MakeVariable<FloatVariable>("Power", false);
  coins->SetValue(7);
  power->SetValue(0.5f);
  EXPECT_EQ(coins->Value(), 7);
  EXPECT_FLOAT_EQ(power->Value(), 0.5f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ValueAssetsTest, AuthoredFieldsAreReadAndBadOnesKeepTheirDefaults) {
  auto* coins = engine::Assets::Add("Coins", std::make_unique<IntVariable>());
  // The event is given by name and resolved to the asset the fixture registered. Fields left out,
  // such as emptyEvent, keep their defaults.
  coins->Load(nlohmann::json::parse(R"({"gameEvent": "CoinsChanged", "valueInt": 500, "intEvent": true})"));
  EXPECT_EQ(coins->gameEvent.get(), event);
  EXPECT_EQ(coins->Value(), 500);
  EXPECT_TRUE(coins->intEvent);
  EXPECT_FALSE(coins->emptyEvent);

  auto* power = engine::Assets::Add("Power", std::make_unique<FloatVariable>());
  // A bad field does not stop the load: the text in valueFloat and the number in boolEvent are
  // each reported and skipped, and floatEvent is still read. The number 1 does not pass for true.
  power->Load(nlohmann::json::parse(R"({"gameEvent": "", "valueFloat": "fast", "boolEvent": 1, "floatEvent": true})"));
  EXPECT_FALSE(power->gameEvent);
  EXPECT_FLOAT_EQ(power->Value(), 0.f);
  EXPECT_FALSE(power->boolEvent);
  EXPECT_TRUE(power->floatEvent);
  EXPECT_TRUE(log().ContainsError("Asset 'Power': field 'valueFloat' is not a number within range; the default is kept"));
  EXPECT_TRUE(log().ContainsError("Asset 'Power': field 'boolEvent' is not a truth value; the default is kept"));

  auto* defaults = engine::Assets::Add("Defaults", std::make_unique<DefaultValues>());
  // 9999999999 does not fit an int, so maxLootBoxAmountToQueue stays at its default 0 while the
  // fields beside it are taken.
  defaults->Load(nlohmann::json::parse(R"({"maxTimeRewards": 2, "timeRewardDurationInSeconds": 14400,
      "lootBoxSpeedUpTimeInSeconds": 1800, "maxNumberOfActiveLootBoxes": 1, "maxLootBoxAmountToQueue": 9999999999})"));
  EXPECT_EQ(defaults->maxTimeRewards, 2);
  EXPECT_EQ(defaults->timeRewardDurationInSeconds, 14400);
  EXPECT_EQ(defaults->lootBoxSpeedUpTimeInSeconds, 1800);
  EXPECT_EQ(defaults->maxNumberOfActiveLootBoxes, 1);
  EXPECT_EQ(defaults->maxLootBoxAmountToQueue, 0);
}

TEST_F(ValueAssetsTest, SumsGoToTheRichLabelOrElseThePlainOne) {
  auto* gold = MakeVariable<IntVariable>("Gold", false);
  auto* bonus = MakeVariable<IntVariable>("Bonus", false);
  gold->SetValue(1200);
  bonus->SetValue(-200);
  auto* speed = MakeVariable<FloatVariable>("Speed", false);
  auto* extra = MakeVariable<FloatVariable>("Extra", false);
  speed->SetValue(0.25f);
  extra->SetValue(0.5f);

  engine::GameObject* richObject = engine::GameObject::Create("Rich");
  auto* rich = richObject->AddComponent<engine::ui::TextPro>();
  auto* richSum = richObject->AddComponent<SumVariablesHandler>();
  // Despite its name, usingText is true when the rich label is in use and false for the plain one.
  // The label is added before the handler, which looks for it as it is created.
  EXPECT_TRUE(richSum->usingText);
  richSum->SumIntArray();  // no list yet: nothing to show
  EXPECT_EQ(rich->text(), "");
  // An absent list and an empty one differ: without a list the label is left untouched, while an
  // empty list is summed and shown as 0.
  richSum->intArray.emplace();
  richSum->SumIntArray();
  EXPECT_EQ(rich->text(), "0");
  // 1200 and -200 give 1000, so negative values take part in the sum.
  richSum->intArray->push_back(gold);
  richSum->intArray->push_back(bonus);
  richSum->SumIntArray();
  EXPECT_EQ(rich->text(), "1000");

  engine::GameObject* plainObject = engine::GameObject::Create("Plain");
  auto* plain = plainObject->AddComponent<engine::ui::Text>();
  auto* plainSum = plainObject->AddComponent<SumVariablesHandler>();
  EXPECT_FALSE(plainSum->usingText);
  // 0.25 and 0.5 are exact in binary, so their sum is exactly 0.75 and the text has no rounding
  // digits.
  plainSum->floatArray = std::vector<engine::Ref<FloatVariable>>{speed, extra};
  plainSum->SumFloatArray();
  EXPECT_EQ(plain->text(), "0.75");

  // A rich label that went away is looked up again; with none left the plain label takes over.
  engine::DestroyImmediate(rich);
  auto* fallback = richObject->AddComponent<engine::ui::Text>();
  // The list is unchanged, so the same 1000 must appear, now in the plain label on the same
  // object, and usingText changes along with the label.
  richSum->SumIntArray();
  EXPECT_FALSE(richSum->usingText);
  EXPECT_EQ(fallback->text(), "1000");
}

}  // namespace
