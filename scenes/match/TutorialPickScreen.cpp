/*
 * Builds the tutorial's character pick and wires it to one TutorialPlayerSelector, which is added
 * to the controller's object. BuildTutorialPickScreen creates the widgets in order and stores each
 * one in the selector's fields, so the selector can show, hide and fill them later; no pick logic
 * runs here. Clicks travel from the buttons through Bind to the selector's handlers. A resume from
 * a checkpoint reaches the same selector through a hook on the TutorialController, if the object
 * has one. The helpers lay out the skill rows and switch the models to the pick's animations.
 */
#include "scenes/match/TutorialPickScreen.h"

#include "foundation/values/FloatVariable.h"
#include "match/screen/VSUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPlayerSelector.h"

namespace scenes {

namespace {

// The models' animation set while the pick shows (the match gives them their gameplay set when it places them).
constexpr const char* kPickController = "CharacterTutorialPick";
// Where the selector rests under the characters.
constexpr float kSelectorRestY = -180.f;

using StartingData = TutorialPlayerSelector::PlayerStartingData;

// One skill's bar (a frame with the filled image "Fill") and its text, in the set's row from the top.
void SkillRow(engine::Transform* set, const std::string& skill, int row, engine::Ref<engine::ui::Image>& bar,
              engine::Ref<engine::ui::TextGraphic>& text) {
  // Each row takes a fifth of the set's height, with the bar 0.18 high and a gap of 0.02 below it.
  // Row 1, for example, spans 0.62 to 0.8, and row 4 ends at 0.02, so a sixth row would fall
  // outside the set.
  const float top = 1.f - 0.2f * static_cast<float>(row);
  engine::ui::Image* frame = Picture(skill + "Bar", set, {0.f, top - 0.18f}, {0.75f, top});
  bar = FilledPicture("Fill", frame->transform(), {0.f, 0.f}, {1.f, 1.f}, 0.f);
  text = Label(skill + "Text", set, "0", {0.78f, top - 0.18f}, {1.f, top});
}

// The references are written straight into the caller's data, so it has to be the selector's own
// field and not a copy. The row numbers fix the order from top to bottom.
void SkillDisplay(const std::string& name, engine::Transform* screen, engine::Vector2 anchorMin,
                  engine::Vector2 anchorMax, StartingData& data) {
  engine::Transform* set = Place(name, screen, anchorMin, anchorMax)->transform();
  SkillRow(set, "Speed", 0, data.speedBar, data.speedText);
  SkillRow(set, "Accuracy", 1, data.accuracyBar, data.accuracyText);
  SkillRow(set, "Coolness", 2, data.coolnessBar, data.coolnessText);
  SkillRow(set, "Luck", 3, data.luckBar, data.luckText);
  SkillRow(set, "Stamina", 4, data.staminaBar, data.staminaText);
}

// The animator is looked for on the first child only, where the model sits. A null character, one
// without children or one whose model has no animator is left as it is.
void UsePickAnimations(engine::GameObject* character) {
  if (!character || character->transform()->childCount() == 0) return;
  auto* animator = character->transform()->GetChild(0)->gameObject()->GetComponent<engine::anim::Animator>();
  if (animator) animator->SetController(kPickController);
}

// The handler is a template argument, so the listener needs to capture only the reference to the
// selector. It tests that reference at the click, not at the binding, and does nothing when it is
// empty by then.
template <void (TutorialPlayerSelector::*Handler)()>
void Bind(engine::ui::Button* button, TutorialPlayerSelector* selector) {
  engine::Ref<TutorialPlayerSelector> target = selector;
  button->onClick.AddPersistentListener(selector, [target] {
    if (target) (target.get()->*Handler)();
  });
}

}  // namespace

// Both the canvas and the controller's object must exist, while either character may be null.
// Every call adds another selector and another screen, so it is meant to run once for each court.
TutorialPlayerSelector* BuildTutorialPickScreen(engine::Transform* canvas, engine::GameObject* controllerObject,
                                                const TutorialPickCharacters& characters, VSUIManager* matchScreen) {
  auto* selector = controllerObject->AddComponent<TutorialPlayerSelector>();
  selector->character0 = characters.character0;
  selector->character1 = characters.character1;
  selector->vSUIManager = matchScreen;
  selector->maxSpeed = engine::Assets::Get<FloatVariable>(kTutorialMaxSpeed);
  selector->maxAcc = engine::Assets::Get<FloatVariable>(kTutorialMaxAccuracy);
  selector->maxCoolness = engine::Assets::Get<FloatVariable>(kTutorialMaxCoolness);
  selector->maxLuck = engine::Assets::Get<FloatVariable>(kTutorialMaxLuck);
  selector->maxStamina = engine::Assets::Get<FloatVariable>(kTutorialMaxStamina);
  UsePickAnimations(characters.character0);
  UsePickAnimations(characters.character1);

  engine::Transform* screen = Place(kTutorialPickScreen, canvas, {0.f, 0.f}, {1.f, 1.f})->transform();
  selector->pickScreen = screen->gameObject();

  // The prompt and the arrows are kept as two holders, so the selector can hide each group through
  // one object.
  engine::GameObject* prompt = Place("Prompt", screen, {0.2f, 0.82f}, {0.8f, 0.95f});
  Label("Text", prompt->transform(), "CHOOSE YOUR PLAYER");
  selector->messageHolder = prompt;
  engine::GameObject* arrows = Place("Arrows", screen, {0.f, 0.45f}, {1.f, 0.6f});
  Picture("ArrowLeft", arrows->transform(), {0.05f, 0.f}, {0.15f, 1.f});
  Picture("ArrowRight", arrows->transform(), {0.85f, 0.f}, {0.95f, 1.f});
  selector->arrowsHolder = arrows;

  // The two sets mirror each other about the middle: 0.02 to 0.3 on the left, 0.7 to 0.98 on the
  // right. The index in the name, the data and the button must stay matched to character0 and
  // character1.
  SkillDisplay("Set0", screen, {0.02f, 0.05f}, {0.3f, 0.4f}, selector->startingDataPlayer0);
  SkillDisplay("Set1", screen, {0.7f, 0.05f}, {0.98f, 0.4f}, selector->startingDataPlayer1);

  engine::ui::Button* select0 = ButtonAt("SelectPlayer0", screen, "", {0.15f, 0.4f}, {0.45f, 0.8f});
  engine::ui::Button* select1 = ButtonAt("SelectPlayer1", screen, "", {0.55f, 0.4f}, {0.85f, 0.8f});
  Bind<&TutorialPlayerSelector::ButtonClicked_SelectPlayer0>(select0, selector);
  Bind<&TutorialPlayerSelector::ButtonClicked_SelectPlayer1>(select1, selector);
  selector->buttonSelectPlayer0 = select0;
  selector->buttonSelectPlayer1 = select1;

  // Both anchors are the centre point, so the marker does not stretch with the screen and its
  // local position is an offset that can be moved between the characters.
  engine::ui::Image* marker = Picture("Selector", screen, {0.5f, 0.5f}, {0.5f, 0.5f});
  marker->transform()->setLocalPosition({0.f, kSelectorRestY, 0.f});
  marker->gameObject()->SetActive(false);
  selector->selector = marker->transform();

  engine::ui::Button* confirm = ButtonAt("Confirm", screen, "CONFIRM", {0.38f, 0.05f}, {0.62f, 0.17f});
  Bind<&TutorialPlayerSelector::ButtonClicked_Confirm>(confirm, selector);
  confirm->gameObject()->SetActive(false);
  selector->buttonConfirm = confirm;

  // The hand's box lies over the middle of the confirm button: 0.46 to 0.54 across falls within
  // the button's 0.38 to 0.62. Move the two together.
  engine::ui::Image* hand = Picture("Hand", screen, {0.46f, 0.1f}, {0.54f, 0.2f});
  hand->gameObject()->SetActive(false);
  selector->tutorialHand = hand->gameObject();

  selector->ballObject0 = Picture("Ball0", screen, {0.25f, 0.4f}, {0.3f, 0.45f})->gameObject();
  selector->ballObject1 = Picture("Ball1", screen, {0.7f, 0.4f}, {0.75f, 0.45f})->gameObject();

  // The controller must already be on the object when this runs, otherwise the hook is not set.
  // The hook outlives this call, so it holds its own reference to the selector and checks it when
  // the resume comes.
  if (auto* controller = controllerObject->GetComponent<TutorialController>()) {
    engine::Ref<TutorialPlayerSelector> target = selector;
    controller->setupPlayersOnLoadFromCheckpoint = [target] {
      if (target) target->SetupPlayersOnLoadFromCheckpoint();
    };
  }
  return selector;
}

}  // namespace scenes
