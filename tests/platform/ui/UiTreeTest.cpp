// UI components written in object trees: a menu read from JSON is shown, tapped and written back.

#include <gtest/gtest.h>

#include "platform/engine/objects/ObjectTree.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/ScreenDriver.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/UiComponentTypes.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::ui;
using nlohmann::json;

// Builds live UI objects from JSON trees through ObjectTree::ToTemplate and Instantiate, then
// checks their components, the screen report and the logged errors. The first test follows one
// menu all the way round: parse, instantiate, run a frame, inspect, tap, write back with
// ObjectTree::Write and instantiate the written form again. The other two tests give a component a
// value it cannot use, and a reference a path with no target. Paths inside the tree start below
// the root, so "Panel/Name/Text" leaves out "Menu", while the screen report's paths include it.
const char* const kMenu = R"({"name": "Menu", "components": [
    {"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
  "children": [{"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#20304080", "raycastTarget": false},
      {"type": "CanvasGroup", "alpha": 0.9}],
    "children": [
      {"name": "Play", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [300, 120]},
          {"type": "Image", "color": [0.2, 0.6, 1, 1]}, {"type": "Button"},
          {"type": "Outline", "effectColor": "#000000FF", "effectDistance": [2, -2]}],
        "children": [{"name": "Label", "components": [
            {"type": "Text", "text": "PLAY", "fontSize": 40, "raycastTarget": false, "alignment": "MiddleCenter"}]}]},
      {"name": "Timer", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 40]},
          {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]},
      {"name": "Name", "components": [
          {"type": "RectTransform", "sizeDelta": [500, 80]}, {"type": "Image"},
          {"type": "InputField", "characterLimit": 6, "text": "ROOKIE23",
           "textComponent": "Panel/Name/Text", "placeholder": "Panel/Name/Hint"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]},
                     {"name": "Hint", "components": [{"type": "Text", "text": "Your name"}]}]},
      {"name": "Sound", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 500]}, {"type": "Image"},
          {"type": "Toggle", "isOn": false, "graphic": "Panel/SoundCheck"}]},
      {"name": "SoundCheck", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 500]}, {"type": "Image"}]},
      {"name": "List", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [600, 200]},
          {"type": "Image"}, {"type": "RectMask2D"},
          {"type": "ScrollRect", "content": "Panel/List/Rows", "horizontal": false, "movementType": "Clamped"}],
        "children": [{"name": "Rows", "components": [
            {"type": "VerticalLayoutGroup", "spacing": 8, "padding": {"top": 4}},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]}]})";

class UiTreeTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Trees name their components by type string, so the types have to be registered before a test
    // body instantiates one.
    RegisterComponentTypes();
  }
  // The path starts below the given root and has to exist, because the result of Find is
  // dereferenced at once.
  static GameObject* Child(GameObject* root, const std::string& path) {
    return root->transform()->Find(path)->gameObject();
  }
};

TEST_F(UiTreeTest, AMenuReadFromATreeIsShownTappedAndWrittenBack) {
  GameObject* menu = Instantiate(ObjectTree::ToTemplate(json::parse(kMenu)));
  ASSERT_NE(menu, nullptr);
  // A frame runs before the log is checked, so the check covers errors from building the tree and
  // from the first frame alike.
  Step();
  // The message is evaluated only when the assertion fails, and then front() has an entry to
  // return.
  ASSERT_TRUE(log().errors().empty()) << log().errors().front();

  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder(), 3);
  auto* panelRect = Child(menu, "Panel")->GetComponent<RectTransform>();
  EXPECT_EQ(panelRect->anchorMax(), Vector2(1, 1));
  // Panel lists both a RectTransform and an Image, and a graphic adds a rect transform for itself.
  // A count of one shows that the listed one was used and no second one put beside it.
  EXPECT_EQ(Child(menu, "Panel")->GetComponents<RectTransform>().size(), 1u) << "the listed rect transform is the one";
  EXPECT_FALSE(Child(menu, "Panel")->GetComponent<Image>()->raycastTarget());
  // The last pair of "#20304080" is the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_FLOAT_EQ(Child(menu, "Panel")->GetComponent<Image>()->color().a, 128.f / 255.f);
  EXPECT_FLOAT_EQ(Child(menu, "Panel")->GetComponent<CanvasGroup>()->alpha(), 0.9f);
  EXPECT_EQ(Child(menu, "Panel/Play")->GetComponent<Outline>()->effectDistance, Vector2(2, -2));
  auto* label = Child(menu, "Panel/Play/Label")->GetComponent<Text>();
  EXPECT_FLOAT_EQ(label->fontSize(), 40.f);
  // Enum fields stand in the tree by name, so "MiddleCenter" here, and "Filled" and "Horizontal"
  // on the timer, have to arrive as the matching enumerators.
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  auto* timer = Child(menu, "Panel/Timer")->GetComponent<Image>();
  EXPECT_EQ(timer->type(), ImageType::Filled);
  EXPECT_EQ(timer->fillMethod(), FillMethod::Horizontal);

  // References by path are resolved once the tree exists; the text was cut to the limit and shown.
  auto* field = Child(menu, "Panel/Name")->GetComponent<InputField>();
  // "ROOKIE23" has eight characters and characterLimit is 6, so the last two are dropped.
  EXPECT_EQ(field->text(), "ROOKIE");
  ASSERT_EQ(field->textComponent(), Child(menu, "Panel/Name/Text")->GetComponent<Text>());
  EXPECT_EQ(field->textComponent()->text(), "ROOKIE");
  // With text in the field the hint must not show; it is the placeholder component that is
  // disabled, not its object that is deactivated.
  EXPECT_FALSE(field->placeholder()->enabled());
  auto* toggle = Child(menu, "Panel/Sound")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  // The check mark is a later sibling: it did not exist yet when the toggle was read.
  EXPECT_FALSE(Child(menu, "Panel/SoundCheck")->GetComponent<Image>()->enabled()) << "the check follows isOn";
  auto* scroll = Child(menu, "Panel/List")->GetComponent<ScrollRect>();
  // Rows lists no RectTransform in the JSON, just a layout group and a size fitter; content has to
  // be the one found on that object.
  EXPECT_EQ(scroll->content(), Child(menu, "Panel/List/Rows")->GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, MovementType::Clamped);
  EXPECT_EQ(Child(menu, "Panel/List/Rows")->GetComponent<VerticalLayoutGroup>()->padding.top, 4);

  // The tree holds a single Canvas and the report has an entry per canvas, so the size check also
  // guards the report[0] below.
  const json report = ScreenReport();
  ASSERT_EQ(report.size(), 1u);
  bool sawButton = false, sawFill = false;
  for (const auto& item : report[0]["items"]) {
    // The label is no field of the Button: "PLAY" is the text of its child object. The kind is
    // tested first because label and fill are read from a const json, where indexing an absent key
    // is not allowed.
    if (item["kind"] == "button" && item["path"] == "Menu/Panel/Play") sawButton = item["label"] == "PLAY";
    // A quarter has an exact value in float and in double, so plain equality works here, unlike
    // for an alpha of 0.9.
    if (item["kind"] == "image" && item["path"] == "Menu/Panel/Timer") sawFill = item["fill"] == 0.25;
  }
  EXPECT_TRUE(sawButton) << report.dump();
  EXPECT_TRUE(sawFill) << report.dump();

  // Click listeners come from scene code, never from the tree.
  int clicks = 0;
  Child(menu, "Panel/Play")->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  // Press and release fall in separate frames, each followed by a Step that lets the UI handle it,
  // and the count is read after both.
  ASSERT_TRUE(TapPath("Menu/Panel/Play"));
  Step();
  ReleasePointer();
  Step();
  EXPECT_EQ(clicks, 1);

  // Written back and read again, the tree gives the same menu, references included.
  const json written = ObjectTree::Write(*menu);
  // The written json holds its own data and does not need the menu any more. The Step lets the old
  // menu go before the second one is built.
  Destroy(menu);
  Step();
  GameObject* again = Instantiate(ObjectTree::ToTemplate(written));
  ASSERT_NE(again, nullptr);
  Step();
  EXPECT_TRUE(log().errors().empty());
  // The second writing is compared with the first, not with kMenu, because the hand-written tree
  // differs from the state it leads to: the name field, for one, now holds "ROOKIE".
  EXPECT_EQ(ObjectTree::Write(*again), written);
  auto* rereadField = Child(again, "Panel/Name")->GetComponent<InputField>();
  // The expected object is looked up below the new root, so a reference still leading into the
  // destroyed menu would not match.
  EXPECT_EQ(rereadField->textComponent(), Child(again, "Panel/Name/Text")->GetComponent<Text>());
  EXPECT_EQ(rereadField->characterLimit(), 6);
  EXPECT_EQ(Child(again, "Panel/Timer")->GetComponent<Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(Child(again, "Panel/Play")->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -300));
  EXPECT_EQ(Child(again, "Panel/Sound")->GetComponent<Toggle>()->graphic(),
            Child(again, "Panel/SoundCheck")->GetComponent<Image>());
}

// Each case holds one component with one unusable value: an unknown enum name, a vector with too
// few numbers, a malformed colour, a string for a number, a number for an object. The object is
// still created, without that component.
TEST_F(UiTreeTest, BadFieldsLeaveTheComponentOutWithAnErrorLine) {
  struct Case {
    const char* component;
    // A fragment the logged error has to contain: the bad value for the enum, the component type
    // for the alpha, the field name for the other three.
    const char* error;
  };
  const Case cases[] = {
      {R"({"type": "Image", "imageType": "Round"})", "Round"},
      {R"({"type": "RectTransform", "pivot": [1]})", "pivot"},
      {R"({"type": "Text", "color": "#nothex"})", "color"},
      {R"({"type": "CanvasGroup", "alpha": "half"})", "CanvasGroup"},
      {R"({"type": "HorizontalLayoutGroup", "padding": 4})", "padding"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an error left by the case before cannot satisfy the check.
    log().Clear();
    // json::array keeps the single component wrapped in a list, which is the shape "components"
    // has in a tree.
    json tree = {{"name", "Widget"}, {"components", json::array({json::parse(c.component)})}};
    GameObject* widget = Instantiate(ObjectTree::ToTemplate(tree));
    ASSERT_NE(widget, nullptr) << c.component;
    EXPECT_TRUE(log().ContainsError(c.error)) << c.component;
    // Only the rect transform a graphic adds for itself may be there.
    for (const auto& component : widget->components())
      EXPECT_TRUE(component.get() == widget->transform() || dynamic_cast<RectTransform*>(component.get()))
          << c.component;
    // The widget is removed and a frame run, so the next case starts without it.
    Destroy(widget);
    Step();
  }
}

// A dead path costs less than a bad field: the component stays with its text, the reference is
// null and the error names the path.
TEST_F(UiTreeTest, APathThatLeadsNowhereLeavesTheReferenceUnset) {
  const auto tree = json::parse(R"({"name": "Field", "components": [
      {"type": "InputField", "text": "hi", "textComponent": "Missing/Label"}]})");
  GameObject* object = Instantiate(ObjectTree::ToTemplate(tree));
  auto* field = object->GetComponent<InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "hi");
  EXPECT_EQ(field->textComponent(), nullptr);
  // No Step has run in this test, so the path was already looked up and reported by the time
  // Instantiate returned.
  EXPECT_TRUE(log().ContainsError("Missing/Label"));
}

}  // namespace
