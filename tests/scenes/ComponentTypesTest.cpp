// Every component type the game registers, read from an object tree and written back: each field goes both
// ways under its key, and bad fields leave the component out with the reader's error line.

#include <gtest/gtest.h>

#include "platform/engine/objects/ObjectTree.h"
#include "scenes/ComponentTypes.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using nlohmann::json;

// One object per group of types, every field set away from its default and in the form the writer gives.
const char* const kKit = R"({"name": "Kit", "children": [
  {"name": "Menu", "components": [
    {"type": "RectTransform", "anchorMin": [0.25, 0], "anchorMax": [0.75, 1], "pivot": [0, 1],
     "anchoredPosition": [10, -20], "sizeDelta": [300, 120]},
    {"type": "Canvas", "renderMode": "WorldSpace", "overrideSorting": true, "sortingOrder": 3,
     "sortingLayerName": "Popups", "planeDistance": 50},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "scaleFactor": 2,
     "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
     "ignoreParentGroups": true}]},
  {"name": "Badge", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
     "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    {"type": "Image", "color": "#20304080", "raycastTarget": false, "imageType": "Filled",
     "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.25,
     "preserveAspect": true},
    {"type": "Shadow", "effectColor": "#FF000080", "effectDistance": [3, -3], "useGraphicAlpha": false},
    {"type": "Outline", "effectColor": "#00FF00FF", "effectDistance": [1, 1], "useGraphicAlpha": false,
     "enabled": false},
    {"type": "Mask", "showMaskGraphic": false},
    {"type": "LayoutElement", "ignoreLayout": true}]},
  {"name": "Play", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
     "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    {"type": "Button", "interactable": false, "targetGraphic": "Badge"}],
   "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
       "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Text", "color": "#000000FF", "raycastTarget": false, "text": "ROOKIE", "fontSize": 40,
       "richText": false, "alignment": "LowerRight"}]},
    {"name": "Caption", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
       "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
      {"type": "TextPro", "color": "#FFFFFF80", "raycastTarget": true, "text": "<b>GO</b>", "fontSize": 12,
       "richText": true, "alignment": "UpperCenter", "enabled": false}]}]},
  {"name": "Sound", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
     "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    {"type": "Toggle", "interactable": true, "targetGraphic": "Badge", "isOn": false, "graphic": "Sound/Check"}],
   "children": [
    {"name": "Check", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
       "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Image", "color": "#FFFFFFFF", "raycastTarget": true, "imageType": "Sliced",
       "fillMethod": "Horizontal", "fillOrigin": 0, "fillClockwise": true, "fillAmount": 1,
       "preserveAspect": false, "enabled": false}]}]},
  {"name": "Name", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
     "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    {"type": "InputField", "interactable": false, "characterLimit": 8, "text": "ROOKIE",
     "textComponent": "Play/Label", "placeholder": "Play/Caption"}]},
  {"name": "List", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
     "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    {"type": "RectMask2D"},
    {"type": "ScrollRect", "content": "List/View/Rows", "viewport": "List/View", "horizontal": false,
     "vertical": true, "movementType": "Clamped", "elasticity": 0.25, "inertia": false, "decelerationRate": 0.5}],
   "children": [
    {"name": "View", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
       "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Rows", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
        {"type": "VerticalLayoutGroup", "spacing": 8, "reverseArrangement": true,
         "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}},
        {"type": "ContentSizeFitter", "horizontalFit": "Unconstrained", "verticalFit": "Unconstrained"}]},
      {"name": "Columns", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
        {"type": "HorizontalLayoutGroup", "spacing": 2, "reverseArrangement": false,
         "padding": {"left": 0, "right": 0, "top": 5, "bottom": 0}, "enabled": false}]}]}]},
  {"name": "Main Camera", "components": [
    {"type": "Camera", "fieldOfView": 40, "orthographic": true, "orthographicSize": 7, "nearClipPlane": 0.5,
     "farClipPlane": 300, "depth": 2, "aspect": 0.5, "enabled": false},
    {"type": "ManualCameraRenderer", "fps": 12},
    {"type": "NoFogOnCamera", "AllowFog": true}]},
  {"name": "Ball", "components": [
    {"type": "MeshRenderer", "materials": [{"name": "Ball", "shader": "Standard", "color": "#FF8800FF"},
                                           {"name": "Seams", "shader": "Unlit/Color"}]},
    {"type": "ParticleSystem", "playOnAwake": false, "loop": false, "duration": 1.5, "useUnscaledTime": true},
    {"type": "Rigidbody", "mass": 0.5, "drag": 0.25, "angularDrag": 0.125, "useGravity": false,
     "isKinematic": true, "sleepThreshold": 0.25, "maxAngularVelocity": 20},
    {"type": "SphereCollider", "isTrigger": true, "bounciness": 0.5, "friction": 0.25, "radius": 0.125,
     "center": [0, 0.5, 0]}]},
  {"name": "Player", "components": [
    {"type": "SkinnedMeshRenderer", "materials": [{"name": "Jersey", "shader": "Standard"}], "enabled": false},
    {"type": "CapsuleCollider", "isTrigger": false, "bounciness": 0.25, "friction": 0.5, "radius": 0.25,
     "height": 2, "direction": 2, "center": [0, 1, 0]},
    {"type": "Animator", "controller": "ExampleShooter", "updateMode": "UnscaledTime", "applyRootMotion": true,
     "enabled": false},
    {"type": "AudioSource", "clip": "Example_Whistle", "volume": 0.5, "pitch": 2, "loop": true, "mute": true,
     "enabled": false}]},
  {"name": "Zone", "components": [
    {"type": "BoxCollider", "isTrigger": true, "bounciness": 0, "friction": 0, "size": [1, 2, 0.5],
     "center": [0, 0, 1], "enabled": false},
    {"type": "MeshCollider", "isTrigger": false, "bounciness": 0.5, "friction": 0.5}]}]})";

// The tests share two tools. Build turns a JSON tree into live objects, and Components flattens a
// tree into a map from object path to component list, so that the tree read and the tree written
// can be compared object by object, with the path naming the one that differs.
class ComponentTypesTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the types are registered, and this is repeated for each
    // test. Every tree below is read with these registrations in place.
    EngineTest::SetUp();
    scenes::RegisterComponentTypes();
  }
  // Goes from JSON to a template and from the template to an object under no given parent. One
  // step runs before the object is handed back, so callers look at it after that step and not in
  // its freshly made state. The caller destroys the object if it builds another one.
  GameObject* Build(const json& tree) {
    GameObject* object = Instantiate(ObjectTree::ToTemplate(tree));
    Step();
    return object;
  }
  // The components of every object, by its path, as a tree lists them.
  static void Components(const json& node, const std::string& path, std::map<std::string, json>& out) {
    // Each level adds a slash and its name: starting from an empty path, the root gives "/Kit" and
    // its grandchild "/Kit/Play/Label". The node must have a name, as indexing a const json by a
    // missing key is undefined. Siblings must have different names too, or the later one would
    // overwrite the earlier one in the map. References inside components, such as "Sound/Check",
    // are written without the root and are not these keys.
    const std::string here = path + "/" + node["name"].get<std::string>();
    // An object without a component list, like the root of the kit, still gets an entry with an
    // empty array. It therefore counts in the size comparison, and a missing list equals an empty
    // one.
    out[here] = node.value("components", json::array());
    // A leaf yields an empty array here, which ends the recursion. The array is a temporary copy,
    // kept alive by the range-for until the loop is done.
    for (const json& child : node.value("children", json::array())) Components(child, here, out);
  }
  static std::map<std::string, json> Components(const json& tree) {
    std::map<std::string, json> out;
    Components(tree, "", out);
    return out;
  }
};

// The round trip is checked twice: first the components written against those in the kit, then a
// second build from the written tree against that same tree. The first pass shows that values
// survive as given, the second that the writer's own output is valid input.
TEST_F(ComponentTypesTest, EveryFieldOfEveryTypeIsWrittenAsItWasRead) {
  const json kit = json::parse(kKit);
  GameObject* built = Build(kit);
  ASSERT_NE(built, nullptr);
  // Stops at the first reader error, since a component left out would only show up later as a
  // confusing difference. The message calls front() only when the assertion fails, which is when
  // the list has an entry.
  ASSERT_TRUE(log().errors().empty()) << log().errors().front();

  const json written = ObjectTree::Write(*built);
  // The maps are sorted by path, so the order of children plays no part in this first comparison.
  // The order of components within one object does, because JSON arrays compare element by
  // element.
  const auto expected = Components(kit);
  const auto actual = Components(written);
  // The kit holds 17 objects, counting the root. With equal sizes, finding every expected path
  // below also proves that no extra object was written. A path that is missing makes at() throw,
  // which fails the test.
  ASSERT_EQ(actual.size(), expected.size());
  // Equality covers extra keys as well as wrong values: the Text on Label has no "enabled" in the
  // kit, so writing one would fail. Integers and floating-point numbers compare by value, so 3
  // equals 3.0. The fractions in the kit, such as 0.125, are exact in binary and pass through a
  // float unchanged; a value like 0.1 would not, so keep to exact ones when adding fields.
  for (const auto& [path, components] : expected) EXPECT_EQ(actual.at(path), components) << path;

  // And what was written reads back to the same tree.
  Destroy(built);
  // The first object gets its step to go before the same tree is built again.
  Step();
  GameObject* again = Build(written);
  // The log was empty after the first build and has not been cleared, so any line found here came
  // from writing, destroying or the second build.
  EXPECT_TRUE(log().errors().empty());
  // This time whole trees are compared, so names, child order and anything else the writer puts on
  // an object count, not just the components.
  EXPECT_EQ(ObjectTree::Write(*again), written);
}

// Each case puts a single faulty component on a fresh object and expects three things: the object
// is still built, exactly one error line is logged, and the component is absent when the object is
// written back.
TEST_F(ComponentTypesTest, ABadFieldLeavesTheComponentOutAndSaysWhy) {
  // The component is JSON text, parsed when its case runs. The error names 'Widget' because that
  // is the name the loop gives every object.
  struct Case {
    const char* component;
    const char* error;  // the whole line
  };
  // The cases cover unknown names, wrong JSON types, arrays of the wrong length, unreadable
  // colours and a missing nested key. Where the reason starts with "[json.exception", it is the
  // JSON library's own text passed on by the reader, so a library with other wording would change
  // those lines. In the last case the torus has a minorRadius only, and the line names the absent
  // majorRadius.
  const Case cases[] = {
      {R"({"type": "Canvas", "renderMode": "Sideways"})",
       "Object tree: bad fields for 'Canvas' on 'Widget': renderMode: unknown value 'Sideways'"},
      {R"({"type": "ScrollRect", "movementType": 2})",
       "Object tree: bad fields for 'ScrollRect' on 'Widget': [json.exception.type_error.302] type must be string, "
       "but is number"},
      {R"({"type": "RectTransform", "sizeDelta": [1, 2, 3]})",
       "Object tree: bad fields for 'RectTransform' on 'Widget': sizeDelta must be two numbers"},
      {R"({"type": "BoxCollider", "center": [1, 2]})",
       "Object tree: bad fields for 'BoxCollider' on 'Widget': center must be three numbers"},
      {R"({"type": "Shadow", "effectColor": "#nothex"})",
       "Object tree: bad fields for 'Shadow' on 'Widget': effectColor is not a colour: #nothex"},
      {R"({"type": "Image", "color": {"r": 1}})",
       "Object tree: bad fields for 'Image' on 'Widget': color must be a colour text or [r, g, b(, a)]"},
      {R"({"type": "Rigidbody", "useGravity": "yes"})",
       "Object tree: bad fields for 'Rigidbody' on 'Widget': [json.exception.type_error.302] type must be boolean, "
       "but is string"},
      {R"({"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4]})",
       "Object tree: bad fields for 'VerticalLayoutGroup' on 'Widget': padding must be {left, right, top, bottom}"},
      {R"({"type": "MeshRenderer", "materials": "Ball"})",
       "Object tree: bad fields for 'MeshRenderer' on 'Widget': materials must be an array"},
      {R"({"type": "AudioSource", "clip": 7})",
       "Object tree: bad fields for 'AudioSource' on 'Widget': [json.exception.type_error.302] type must be string, "
       "but is number"},
      {R"({"type": "Button", "targetGraphic": true})",
       "Object tree: bad fields for 'Button' on 'Widget': [json.exception.type_error.302] type must be string, but "
       "is boolean"},
      {R"({"type": "MeshCollider", "torus": {"minorRadius": 0.01}})",
       "Object tree: bad fields for 'MeshCollider' on 'Widget': [json.exception.out_of_range.403] key "
       "'majorRadius' not found"},
  };
  for (const Case& c : cases) {
    // All cases share one engine and one log. Without this the second case would find two lines
    // and fail the exact comparison.
    log().Clear();
    const json component = json::parse(c.component);
    // Braced pairs that start with a string become a JSON object. The list needs the explicit
    // json::array, because plain braces around a single json value can be taken as a copy of that
    // value instead of an array of one.
    GameObject* widget = Build({{"name", "Widget"}, {"components", json::array({component})}});
    ASSERT_NE(widget, nullptr) << c.component;
    // Comparing the whole list catches a second, unexpected line as well as wrong wording.
    EXPECT_EQ(log().errors(), std::vector<std::string>{c.error}) << c.component;
    const json written = ObjectTree::Write(*widget);
    // Only the rect transform a UI component adds for itself may be there.
    for (const json& entry : written.value("components", json::array()))
      EXPECT_EQ(entry["type"], "RectTransform") << c.component;
    // Cleared away before the next case, which builds another object of the same name.
    Destroy(widget);
    Step();
  }
}

// Unlike the render mode of a Canvas, where an unknown name costs the whole component, an unknown
// update mode here is replaced without an error line.
TEST_F(ComponentTypesTest, AnAnimatorTakesAnUpdateModeItDoesNotKnowAsTheNormalOne) {
  GameObject* player = Build(json::parse(R"({"name": "Player", "components": [
      {"type": "Animator", "updateMode": "Sideways", "applyRootMotion": true}]})"));
  EXPECT_TRUE(log().errors().empty());
  // Only the bad field falls back: applyRootMotion stays true as given. The exact comparison also
  // shows that a controller that was never set, and an enabled state left alone, are not written.
  EXPECT_EQ(ObjectTree::Write(*player)["components"][0],
            json::parse(R"({"type": "Animator", "updateMode": "Normal", "applyRootMotion": true})"));
}

}  // namespace
