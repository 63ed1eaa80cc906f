#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/graphics/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/ScreenDriver.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "tests/support/EngineTest.h"

namespace {

using rackshot::testing::EngineTest;
using namespace engine;
using namespace engine::ui;

class UiTest : public EngineTest {
 protected:
  // A centred rectangle with an image, at an offset from its parent's centre.
  static Image* Panel(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* object = UiObjects::Create(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    return object->AddComponent<Image>();
  }
  static Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, const std::string& label,
                            int* clicks) {
    Image* image = Panel(name, parent, position, {300, 120});
    auto* button = image->gameObject()->AddComponent<Button>();
    Text* text = UiObjects::Create("Label", image->transform())->AddComponent<Text>();
    text->setText(label);
    text->setRaycastTarget(false);
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  // What the driver does for "tap <path>".
  void Tap(const std::string& path) {
    ASSERT_TRUE(TapPath(path)) << path;
    Step();
    ReleasePointer();
    Step();
  }
};

TEST_F(UiTest, TapReachesOnlyTheTopInteractableButton) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  int play = 0, shop = 0, locked = 0;
  MakeButton("Play", canvas->transform(), {0, 0}, "PLAY", &play);
  MakeButton("Shop", canvas->transform(), {0, -400}, "SHOP", &shop);
  Button* lockedButton = MakeButton("Locked", canvas->transform(), {0, 400}, "LOCKED", &locked);
  lockedButton->setInteractable(false);
  Step();

  Tap("Canvas/Play");
  EXPECT_EQ(play, 1);
  Tap("Canvas/Locked");
  EXPECT_EQ(locked, 0) << "a button that is not interactable does not fire";
  EXPECT_EQ(play, 1);

  // A panel drawn later covers the play button: the tap stops at the panel.
  Panel("Blocker", canvas->transform(), {0, 0}, {1080, 200});
  Tap("Canvas/Play");
  EXPECT_EQ(play, 1);

  // A panel that lets taps through (no raycast target, or a group that does not block) covers nothing.
  canvas->transform()->Find("Blocker")->gameObject()->GetComponent<Image>()->setRaycastTarget(false);
  Tap("Canvas/Play");
  EXPECT_EQ(play, 2);

  // A canvas group that is not interactable locks the buttons below it.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap("Canvas/Shop");
  EXPECT_EQ(shop, 0);
  group->interactable = true;
  Tap("Canvas/Shop");
  EXPECT_EQ(shop, 1);
}

TEST_F(UiTest, SortingOrderDecidesWhichCanvasTakesTheTap) {
  Canvas* menu = UiObjects::CreateCanvas("Menu", 0);
  int clicks = 0;
  MakeButton("Play", menu->transform(), {0, 0}, "PLAY", &clicks);
  // A popup canvas created first but sorted above the menu.
  Canvas* popup = UiObjects::CreateCanvas("Popup", 5);
  Panel("Dim", popup->transform(), {0, 0}, {1080, 1920});
  Step();

  Tap("Menu/Play");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::current()->lastPressedGameObject()->name(), "Dim");

  popup->setSortingOrder(-1);
  Tap("Menu/Play");
  EXPECT_EQ(clicks, 1);

  // A nested canvas lifted above the dim layer takes taps only with its own raycaster. A higher sorting
  // layer wins over a higher order on a lower layer.
  Canvas::SetSortingLayers({"Default", "Overlay"});
  popup->setSortingOrder(5);
  auto* lifted = menu->transform()->Find("Play")->gameObject()->AddComponent<Canvas>();
  lifted->setOverrideSorting(true);
  lifted->setSortingLayerName("Overlay");
  lifted->setSortingOrder(2);
  Tap("Menu/Play");
  EXPECT_EQ(clicks, 1) << "without a raycaster of its own the lifted button is not hit";
  auto* raycaster = lifted->gameObject()->AddComponent<GraphicRaycaster>();
  Tap("Menu/Play");
  EXPECT_EQ(clicks, 2);

  // Taking the lift back (the canvas and raycaster destroyed) puts the button under the dim layer again.
  DestroyImmediate(raycaster);
  DestroyImmediate(lifted);
  Tap("Menu/Play");
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ClickNeedsReleaseOverThePressedButton) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  int clicks = 0;
  MakeButton("Play", canvas->transform(), {0, 0}, "PLAY", &clicks);
  Step();
  const Vector2 centre = *ScreenPointOf("Canvas/Play");
  EXPECT_EQ(centre, Vector2(540, 960));

  Input::PointerDown(centre);
  Step();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name(), "Play");
  Input::PointerMove({540, 200});
  Input::PointerUp();
  Step();
  EXPECT_EQ(clicks, 0) << "released away from the button";
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));

  // Press and release fed in the same frame still click.
  Input::PointerDown(centre);
  Input::PointerUp();
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0)) << "an ended touch lasts its frame";
  Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0)) << "the touch is gone";

  // A press on empty space clears the selection.
  Input::PointerDown({50, 50});
  Input::PointerUp();
  Step();
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, InputFieldEndsEditWithTypedText) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  Image* box = Panel("NameField", canvas->transform(), {0, 300}, {600, 100});
  auto* field = box->gameObject()->AddComponent<InputField>();
  auto* label = UiObjects::Create("Text", box->transform())->AddComponent<TextPro>();
  label->setRaycastTarget(false);
  field->setTextComponent(label);
  field->setCharacterLimit(8);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
  field->onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
  Step();

  EXPECT_FALSE(TypeIntoSelected("Nobody")) << "nothing is selected yet";
  Tap("Canvas/NameField");
  ASSERT_NE(EventSystem::current()->lastPressedGameObject(), nullptr);
  EXPECT_EQ(EventSystem::current()->lastPressedGameObject()->name(), "NameField");
  EXPECT_TRUE(field->isFocused());
  ASSERT_TRUE(TypeIntoSelected("Marko<b>Polo</b>"));
  EXPECT_EQ(field->text(), "Marko<b>") << "cut to the limit, tags kept as text";
  EXPECT_EQ(label->text(), "Marko<b>");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changes, std::vector<std::string>{"Marko<b>"});
  EXPECT_EQ(ends, std::vector<std::string>{"Marko<b>"});

  // Activating in code and then tapping elsewhere also ends the edit, once.
  field->ActivateInputField();
  EXPECT_TRUE(field->isFocused());
  Input::PointerDown({10, 10});
  Input::PointerUp();
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends.back(), "Marko<b>");
  EXPECT_EQ(changes.size(), 1u);

  // A field that is not interactable takes no text.
  field->Select();
  EXPECT_TRUE(field->isFocused()) << "selecting a field activates it";
  field->setInteractable(false);
  EXPECT_FALSE(TypeIntoSelected("Ana"));
  EXPECT_EQ(field->text(), "Marko<b>");
  EventSystem::current()->SetSelectedGameObject(nullptr);
  EXPECT_EQ(ends.size(), 3u);
}

TEST_F(UiTest, ScreenReportListsVisibleWidgetsInDrawingOrder) {
  Canvas* hud = UiObjects::CreateCanvas("Hud", 2);
  Canvas* menu = UiObjects::CreateCanvas("Menu", 0);
  auto* title = UiObjects::Create("Title", menu->transform())->AddComponent<Text>();
  title->setText("<color=red>Court 1</color>");
  auto* hidden = UiObjects::Create("Hidden", menu->transform())->AddComponent<Text>();
  hidden->setText("secret");
  hidden->gameObject()->SetActive(false);
  int clicks = 0;
  MakeButton("Play", menu->transform(), {0, 0}, "PLAY", &clicks)->setInteractable(false);
  Image* bar = Panel("Bar", hud->transform(), {0, 800}, {500, 40});
  bar->setType(ImageType::Filled);
  bar->setFillAmount(1.7f);
  Panel("Plain", hud->transform(), {0, 700}, {100, 40});
  auto* faded = UiObjects::Create("Faded", hud->transform());
  faded->AddComponent<CanvasGroup>()->setAlpha(0.f);
  UiObjects::Create("Tip", faded->transform())->AddComponent<Text>()->setText("tip");
  Step();

  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"canvas": "Menu", "sortingLayer": "Default", "sortingOrder": 0, "items": [
      {"kind": "text", "path": "Menu/Title", "text": "<color=red>Court 1</color>"},
      {"kind": "button", "path": "Menu/Play", "label": "PLAY", "interactable": false},
      {"kind": "text", "path": "Menu/Play/Label", "text": "PLAY"}]},
    {"canvas": "Hud", "sortingLayer": "Default", "sortingOrder": 2, "items": [
      {"kind": "image", "path": "Hud/Bar", "fill": 1.0}]}
  ])");
  EXPECT_EQ(ScreenReport(), expected) << ScreenReport().dump(2);

  // Switching off a nested canvas hides what it holds.
  auto* playCanvas = menu->transform()->Find("Play")->gameObject()->AddComponent<Canvas>();
  playCanvas->setEnabled(false);
  EXPECT_EQ(ScreenReport()[0]["items"].size(), 1u);
  playCanvas->setEnabled(true);
  EXPECT_EQ(ScreenReport()[0]["items"].size(), 3u);

  menu->gameObject()->SetActive(false);
  EXPECT_EQ(ScreenReport().size(), 1u);
  EXPECT_FALSE(TapPath("Menu/Play")) << "no active object at that path";
}

TEST_F(UiTest, ToggleFlipsOnTapAndShowsItsCheck) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  // Widgets on plain objects get their rect transform when they wake.
  GameObject* object = GameObject::Create("Sound", canvas->transform());
  object->AddComponent<Image>();
  ASSERT_NE(object->GetComponent<RectTransform>(), nullptr);
  auto* toggle = object->AddComponent<Toggle>();
  auto* check = GameObject::Create("Check", object->transform())->AddComponent<Image>();
  check->setRaycastTarget(false);
  toggle->setGraphic(check);
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
  Step();

  Tap("Canvas/Sound");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  toggle->setIsOn(true);
  EXPECT_EQ(states, std::vector<bool>{false}) << "only real changes are told";
  EXPECT_EQ(ScreenReport()[0]["items"][0]["isOn"], true);
}

TEST_F(UiTest, WidgetsBuiltWithASceneWorkAfterLoad) {
  int clicks = 0;
  LoadScene("MenuScene", [&] {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* play = GameObject::Create("Play", root->transform());
    play->AddComponent<Image>();
    play->AddComponent<Button>()->onClick.AddPersistentListener([&] { ++clicks; });
    auto* rect = RectTransform::Ensure(play);
    rect->setAnchorMin({0.5f, 0});
    rect->setAnchorMax({0.5f, 0});
    rect->setAnchoredPosition({0, 200});
  });
  Step();
  EXPECT_EQ(ScreenPointOf("Canvas/Play"), std::optional<Vector2>(Vector2(540, 200)));
  Tap("Canvas/Play");
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ActionKeepsPersistentListenersAndSnapshotsCalls) {
  Action<int> action;
  std::vector<std::string> calls;
  Action<int>::ListenerId doomed = 0;
  bool first = true;
  action.AddListener([&](int v) {
    calls.push_back("runtime" + std::to_string(v));
    if (!first) return;
    first = false;
    action.RemoveListener(doomed);
    action.AddListener([&](int later) { calls.push_back("added" + std::to_string(later)); });
  });
  doomed = action.AddListener([&](int) { calls.push_back("doomed"); });
  action.AddPersistentListener([&](int v) { calls.push_back("scene" + std::to_string(v)); });

  // Scene listeners first; one removed during the call is skipped, one added during it waits.
  action.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene1", "runtime1"}));
  calls.clear();
  action.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene2", "runtime2", "added2"}));

  // Code cannot remove what the scene configured.
  calls.clear();
  action.RemoveAllListeners();
  action.Invoke(3);
  EXPECT_EQ(calls, std::vector<std::string>{"scene3"});
  EXPECT_EQ(action.GetPersistentEventCount(), 1u);

  // A listener with an owner goes quiet once the owner is destroyed.
  GameObject* owner = GameObject::Create("Listener");
  action.AddListener(owner, [&](int) { calls.push_back("owned"); });
  calls.clear();
  action.Invoke(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene4", "owned"}));
  DestroyImmediate(owner);
  calls.clear();
  action.Invoke(5);
  EXPECT_EQ(calls, std::vector<std::string>{"scene5"});
}

// The pass before a hit test is left out only when nothing it reads changed since the last pass; a change deep
// in the tree, or of what sizes the root, still reaches the rects below.
TEST_F(UiTest, LayoutPassBeforeAHitTestFollowsEveryChange) {
  Canvas* canvas = UiObjects::CreateCanvas("Canvas");
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  GameObject* panel = UiObjects::Create("Panel", canvas->transform());
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->setAnchorMin({0, 0});
  panelRect->setAnchorMax({1, 1});
  panelRect->setSizeDelta({0, 0});
  GameObject* corner = UiObjects::Create("Corner", panel->transform());
  auto* cornerRect = corner->GetComponent<RectTransform>();
  cornerRect->setAnchorMin({1, 1});
  cornerRect->setAnchorMax({1, 1});
  GameObject* late = UiObjects::Create("Late", corner->transform());
  late->SetActive(false);
  Canvas::ForceUpdateCanvases();

  // Nothing changed: the pass is left out and writes nothing.
  const std::uint64_t before = corner->transform()->ownStamp();
  Canvas::UpdateCanvasesIfChanged();
  EXPECT_EQ(corner->transform()->ownStamp(), before);

  const int width = Screen::width(), height = Screen::height();
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"screen size", [] { Screen::SetResolution(720, 1280); }},
      {"scaler field", [scaler] { scaler->scaleFactor = 2.f; }},
      {"deep transform write", [corner] { corner->transform()->setLocalPosition({10.f, 20.f, 0.f}); }},
      {"activation", [late] { late->SetActive(true); }},
      {"canvas scale", [canvas] { canvas->setScaleFactor(0.5f); }},
  };
  for (const Case& c : cases) {
    c.apply();
    Canvas::UpdateCanvasesIfChanged();
    const Vector3 seen = corner->transform()->position();
    const Vector2 anchored = cornerRect->anchoredPosition();
    const Vector3 lateSeen = late->transform()->position();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(seen, corner->transform()->position()) << c.change;
    EXPECT_EQ(anchored, cornerRect->anchoredPosition()) << c.change;
    EXPECT_EQ(lateSeen, late->transform()->position()) << c.change;
  }
  Screen::SetResolution(width, height);
}

// Each root canvas's tree is laid out again only when something it reads changed: a write in one tree leaves
// the other alone, and changes below a skipped pass (a write above the canvas, a parent's size, a layout group
// child activated or added) still reach the rects of the children, as a full pass puts them.
TEST_F(UiTest, LayoutPassRedoesOnlyTheTreesThatChanged) {
  GameObject* holder = GameObject::Create("Holder");
  Canvas* plain = UiObjects::CreateCanvas("Plain", 0, holder->transform());
  GameObject* badge = UiObjects::Create("Badge", plain->transform());
  Canvas* listed = UiObjects::CreateCanvas("Listed", 1);
  GameObject* frame = UiObjects::Create("Frame", listed->transform());
  auto* frameRect = frame->GetComponent<RectTransform>();
  frameRect->setSizeDelta({400, 400});
  GameObject* list = UiObjects::Create("List", frame->transform());
  UiObjects::Stretch(list->GetComponent<RectTransform>());
  list->AddComponent<VerticalLayoutGroup>()->spacing = 10.f;
  GameObject* row = UiObjects::Create("Row", list->transform());
  auto* rowChild = UiObjects::Create("Dot", row->transform())->GetComponent<RectTransform>();
  rowChild->setAnchorMin({0, 0});
  rowChild->setAnchorMax({1, 1});
  GameObject* hidden = UiObjects::Create("Hidden", list->transform());
  hidden->SetActive(false);
  Canvas::ForceUpdateCanvases();
  Canvas::UpdateCanvasesIfChanged();

  // A write in the listed tree leaves the plain one unwritten.
  const std::uint64_t badgeStamp = badge->transform()->ownStamp();
  row->transform()->setLocalPosition({5.f, 5.f, 0.f});
  Canvas::UpdateCanvasesIfChanged();
  EXPECT_EQ(badge->transform()->ownStamp(), badgeStamp);
  const std::uint64_t rowStamp = row->transform()->ownStamp();
  badge->transform()->setLocalPosition({7.f, 7.f, 0.f});
  Canvas::UpdateCanvasesIfChanged();
  EXPECT_EQ(badge->GetComponent<RectTransform>()->anchoredPosition(), Vector2(7.f, 7.f));
  EXPECT_GT(row->transform()->ownStamp(), rowStamp);  // a tree with a layout group is laid out at every pass

  // A write above a canvas is a change of its tree: the canvas goes back over the screen.
  const Vector3 badgeAt = badge->transform()->position();
  holder->transform()->setPosition({30.f, 0.f, 0.f});
  Canvas::UpdateCanvasesIfChanged();
  EXPECT_EQ(badge->transform()->position(), badgeAt);

  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"parent size", [frameRect] { frameRect->setSizeDelta({300, 200}); }},
      {"layout child activated", [hidden] { hidden->SetActive(true); }},
      {"layout child added", [list] { UiObjects::Create("Added", list->transform()); }},
      {"write deep in the tree", [rowChild] { rowChild->transform()->setLocalPosition({1.f, 2.f, 0.f}); }},
  };
  for (const Case& c : cases) {
    c.apply();
    Canvas::UpdateCanvasesIfChanged();
    std::vector<Vector3> seen;
    std::vector<Vector2> sizes;
    for (Transform* t : list->transform()->children()) {
      seen.push_back(t->position());
      sizes.push_back(t->GetComponent<RectTransform>()->rect().size());
    }
    seen.push_back(rowChild->transform()->position());
    sizes.push_back(rowChild->rect().size());
    Canvas::ForceUpdateCanvases();
    std::size_t i = 0;
    for (Transform* t : list->transform()->children()) {
      EXPECT_EQ(seen[i], t->position()) << c.change << " " << t->gameObject()->name();
      EXPECT_EQ(sizes[i++], t->GetComponent<RectTransform>()->rect().size()) << c.change;
    }
    EXPECT_EQ(seen[i], rowChild->transform()->position()) << c.change;
    EXPECT_EQ(sizes[i], rowChild->rect().size()) << c.change;
  }
  // The activated row sits below the first, from the top of the frame's new height.
  EXPECT_EQ(row->transform()->localPosition().y, 100.f - 50.f);
  EXPECT_EQ(hidden->transform()->localPosition().y, 100.f - (100.f + 10.f + 50.f));

  // In a tree without layout groups a pass redoes only the rects written and those below them; a change of
  // a rect's fields is no change of structure. Each change gives the rects a full pass gives.
  GameObject* panel = UiObjects::Create("Panel", plain->transform());
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->setSizeDelta({300, 200});
  auto* left = UiObjects::Create("Left", panel->transform())->GetComponent<RectTransform>();
  left->setAnchorMin({0, 0});
  left->setAnchorMax({0.5f, 1});
  left->setSizeDelta({-10, -10});
  auto* leaf = UiObjects::Create("Leaf", left->transform())->GetComponent<RectTransform>();
  UiObjects::Stretch(leaf);
  auto* deep = UiObjects::Create("Deep", leaf->transform())->GetComponent<RectTransform>();
  deep->setAnchorMin({1, 1});
  deep->setAnchorMax({1, 1});
  auto* right = UiObjects::Create("Right", panel->transform())->GetComponent<RectTransform>();
  right->setAnchorMin({0.5f, 0});
  right->setAnchorMax({1, 0.5f});
  const RectTransform* plainRects[] = {panelRect, left, leaf, deep, right, badge->GetComponent<RectTransform>()};
  Canvas::ForceUpdateCanvases();
  const Case plainCases[] = {
      {"deep size", [deep] { deep->setSizeDelta({20, 30}); }},
      {"deep write", [deep] { deep->transform()->setLocalPosition({-4.f, -6.f, 1.f}); }},
      {"sibling anchors", [right] { right->setAnchorMax({0.9f, 0.7f}); }},
      {"sibling write", [right] { right->transform()->setLocalPosition({12.f, 3.f, 0.f}); }},
      {"middle pivot", [leaf] { leaf->setPivot({0, 1}); }},
      {"parent size", [panelRect] { panelRect->setSizeDelta({500, 120}); }},
      {"parent position", [panelRect] { panelRect->setAnchoredPosition({40, -20}); }},
  };
  for (const Case& c : plainCases) {
    const std::uint64_t structure = Transform::structureStamp();
    const std::uint64_t rightStamp = right->transform()->ownStamp();
    c.apply();
    Canvas::UpdateCanvasesIfChanged();
    EXPECT_EQ(Transform::structureStamp(), structure) << c.change;
    if (std::string_view(c.change).starts_with("deep")) {
      EXPECT_EQ(right->transform()->ownStamp(), rightStamp) << c.change;  // the sibling's subtree is left alone
    }
    std::vector<Vector3> seen;
    std::vector<engine::Rect> rects;
    std::vector<Vector2> anchored;
    for (const RectTransform* rt : plainRects) {
      seen.push_back(rt->transform()->position());
      rects.push_back(rt->rect());
      anchored.push_back(rt->anchoredPosition());
    }
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < std::size(plainRects); ++i) {
      const RectTransform* rt = plainRects[i];
      const std::string name = rt->gameObject()->name();
      EXPECT_EQ(seen[i], rt->transform()->position()) << c.change << " " << name;
      EXPECT_EQ(rects[i].min(), rt->rect().min()) << c.change << " " << name;
      EXPECT_EQ(rects[i].size(), rt->rect().size()) << c.change << " " << name;
      EXPECT_EQ(anchored[i], rt->anchoredPosition()) << c.change << " " << name;
    }
  }
}

}  // namespace
