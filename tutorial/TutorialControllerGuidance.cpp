// The controller's guidance: message lines typed out one letter at a time, and the hand pointer.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/logging/DebugColor.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Screen.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"

namespace {

// Object paths for Transform::Find. The two plain names are looked up under tutorialMessageHolder,
// the ones with a slash under tutorialUIObjectsHolder. Renaming or moving one of these objects in
// the scene makes its lookup null, and the code then skips that part.
constexpr const char* kMessageText = "MessageText";
constexpr const char* kTapToContinueText = "TapToContinueText";
constexpr const char* kHandHolder = "AnimationHolder/HandHolder";
constexpr const char* kBlackBg = "AnimationHolder/BlackBg";
constexpr const char* kClickBlocker = "AnimationHolder/ClickBlocker";
constexpr const char* kHandDrawn = "AnimationHolder/HandHolder/AnimationHolder";
// A colour with zero alpha. Letters behind it are invisible but still take up their place, so
// words don't jump to another row while a line is typed.
constexpr const char* kHidden = "<color=#00000000>";
// Marks "the target had no canvas of its own". It must equal the initial value of
// backupOverrideCanvasSortingOrder in the header, or the first PutTargetBack takes the wrong
// branch.
constexpr int kNoBackup = -10;
constexpr float kDefaultHandWidth = 300.f;
constexpr float kOverlayDepartSeconds = 0.3f;
constexpr int kLiftedOrder = 2;
constexpr int kLiftedOrderWithoutClickPriority = 3;

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The carriage return goes before the empty test, so a blank line with a Windows ending is
    // dropped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// A whole number, or nothing (the scene's argument is a configuration, checked once here).
std::optional<int> Number(const std::string& text) {
  // Digits only, so a sign is refused and the result can't be negative. Nine digits at most keep
  // std::stoi inside an int, and also the sum of two such numbers (1999999998 at most).
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(text);
}

// Returns at least one part. Empty parts are kept: "3," gives "3" and "", and Number then refuses
// the second.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Strips the whole run of single quotes at each end and keeps the inner ones: ''it's'' becomes
// it's. A line made only of quotes gives an empty string.
std::string TrimQuotes(const std::string& line) {
  const std::size_t first = line.find_first_not_of('\'');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of('\'') - first + 1);
}

}  // namespace

// An empty txtFile leaves the messages list as it was set. Objects that aren't found leave null
// references, which the guidance methods test before use.
void TutorialController::FindGuidanceObjects() {
  if (!txtFile.empty()) messages = NonEmptyLines(txtFile);
  if (buttonTapToContinue) {
    buttonTapToContinue->gameObject()->SetActive(true);
    buttonTapToContinue->onClick.AddListener(this, [this] { ButtonClicked_TapToContinue(); });
  }
  if (tutorialMessageHolder) {
    engine::Transform* text = tutorialMessageHolder->transform()->Find(kMessageText);
    textObj = text ? text->gameObject()->GetComponent<engine::ui::TextGraphic>() : nullptr;
    engine::Transform* hint = tutorialMessageHolder->transform()->Find(kTapToContinueText);
    tapToContinueText = hint ? hint->gameObject() : nullptr;
  }
  if (tutorialUIObjectsHolder) {
    engine::Transform* hand = tutorialUIObjectsHolder->transform()->Find(kHandHolder);
    handHolder = hand ? hand->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The tap listener sits on the frame around the hand, not on the target. That is what gives
    // the hand click priority while the frame's image takes raycasts.
    if (auto* button = hand ? hand->gameObject()->GetComponent<engine::ui::Button>() : nullptr)
      button->onClick.AddListener(this, [this] { ButtonClicked_HandTarget(); });
  }
}

// Messages.

void TutorialController::SetupMessages(const std::string& initialIndexWithDuration) {
  if (tutorialMessageHolder && !tutorialMessageHolder->activeSelf()) tutorialMessageHolder->SetActive(true);
  usingTextMessages = true;
  std::string argument = initialIndexWithDuration;
  argument.erase(std::remove_if(argument.begin(), argument.end(), [](unsigned char c) { return std::isspace(c); }),
                 argument.end());
  const std::vector<std::string> parts = SplitAtCommas(argument);
  const std::optional<int> index = parts.empty() ? std::nullopt : Number(parts[0]);
  const std::optional<int> count = parts.size() == 2 ? Number(parts[1]) : std::optional<int>(1);
  if (!index || !count || *count < 1 || *index + *count > static_cast<int>(messages.size())) {
    engine::Debug::LogError("[TUTC] Message lines \"" + initialIndexWithDuration + "\" are not among the " +
                            std::to_string(messages.size()) + " lines of the tutorial's text");
    // With this off, an enabled tap goes straight to the step's exit list instead of looking for
    // another line.
    usingTextMessages = false;
    return;
  }
  // Set only after the range check, because ShowMessage indexes the list without checking again.
  messageInitialIndex = *index;
  numberOfMessages = *count;
  messageCounter = 0;
  engine::Debug::Log("INITIAL INDEX: " + std::to_string(messageInitialIndex) +
                     ", number of messages: " + std::to_string(numberOfMessages));
  ShowMessage();
}

// messageCounter is the number of lines already typed out, so it is also the offset of the line to
// show now. The hint stays hidden until the typing ends.
void TutorialController::ShowMessage() {
  if (tapToContinueText) tapToContinueText->SetActive(false);
  const std::string& line = messages[static_cast<std::size_t>(messageInitialIndex + messageCounter)];
  // The whole text is set first because AnimateTextRoutine reads it back from the text object. The
  // line without its outer quotes is what gets looked up.
  if (textObj) textObj->setText(GlobalLocalisationManager::GetTranslation(TrimQuotes(line), line));
  AnimateText();
}

// Stops a routine still at work, so that two never write to the same text and the abandoned one
// doesn't count its line as shown.
void TutorialController::AnimateText() {
  if (typing_) typing_.Stop();
  typing_ = StartCoroutine(AnimateTextRoutine());
}

engine::Routine TutorialController::AnimateTextRoutine() {
  // Read once, so the pace stays the same for the whole line and follows the length of the frame
  // in which typing began.
  const double wait = engine::Time::deltaTime();
  const std::string full = textObj ? textObj->text() : std::string();
  if (textObj) textObj->setText("");
  // Moves the hidden part along by one each round: "Hey" starts as "H", then kHidden, "ey" and the
  // closing tag. There is no wait after the last round, and an empty text skips the loop and
  // accepts the tap at once.
  for (std::size_t shown = 1; shown <= full.size(); ++shown) {
    if (textObj) textObj->setText(full.substr(0, shown) + kHidden + full.substr(shown) + "</color>");
    if (shown < full.size()) co_await engine::WaitForSeconds{wait};
  }
  if (textObj) textObj->setText(full);
  // Counted only when the line is complete. With two lines the counter is 2 after the second, so
  // the next tap finds 2 < 2 false and leaves the step.
  ++messageCounter;
  if (tapToContinueText) tapToContinueText->SetActive(true);
  clickEnabled = true;
}

void TutorialController::EnableClick() { clickEnabled = true; }

void TutorialController::DisableClick() { clickEnabled = false; }

void TutorialController::EnableClickAfterDelay(float delay) {
  Invoke("EnableClick", delay, [this] { EnableClick(); });
}

// A tap counts only once clickEnabled is set, by the end of typing or by EnableClick. A step that
// shows no lines is left by its first enabled tap.
void TutorialController::ButtonClicked_TapToContinue() {
  if (!clickEnabled) return;
  if (usingTextMessages && messageCounter < numberOfMessages) {
    // Off until the next line is typed out, so quick taps can't skip a line.
    clickEnabled = false;
    ShowMessage();
    return;
  }
  if (currentPhase) currentPhase->ExitPhase();
  usingTextMessages = false;
  clickEnabled = false;
}

const std::string& TutorialController::MessageShown() const {
  // Static, so the returned reference stays valid when there is no text object.
  static const std::string none;
  return textObj ? textObj->text() : none;
}

// The hand.

engine::GameObject* TutorialController::Overlay(const char* path) const {
  engine::Transform* found = tutorialUIObjectsHolder ? tutorialUIObjectsHolder->transform()->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

// Finds the pointer by position, not by name: the first child of the frame's first child. Putting
// another object first at either level changes what gets moved.
engine::ui::RectTransform* TutorialController::HandPointer() const {
  engine::Transform* frame = handHolder ? handHolder->transform() : nullptr;
  engine::Transform* first = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
  engine::Transform* pointer = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
  return pointer ? pointer->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void TutorialController::SetHandTarget(engine::Transform* target) {
  if (!target || !handHolder) {
    engine::Debug::LogError(std::string("[TUTC] No ") + (target ? "hand to point with" : "target for the hand"));
    return;
  }
  handHolderTarget = target;
  // The frame takes the target's size, so that the tap area matches the control.
  auto* targetRect = target->gameObject()->GetComponent<engine::ui::RectTransform>();
  engine::Vector2 size = targetRect ? targetRect->rect().size() : engine::Vector2{0.f, 0.f};
  handHolder->setSizeDelta(size);
  engine::Debug::Log("size delta: " + std::to_string(size.x) + ", screen width: " + std::to_string(engine::Screen::width()) +
                     ", rect: " + std::to_string(handHolder->rect().width));
  // A target without width would leave nothing to tap across: a size of 0 by 80 becomes 300 by 80.
  // The height is kept.
  if (size.x == 0.f) handHolder->setSizeDelta({kDefaultHandWidth, size.y});

  engine::Transform* frame = handHolder->transform();
  // A centred pivot means the position is already the middle. Otherwise the middle comes from the
  // corners: left 100, right 300, bottom 40 and top 100 give (200, 70), and the frame keeps its
  // own depth.
  if (!targetRect || targetRect->pivot() == engine::Vector2{0.5f, 0.5f}) {
    frame->setPosition(target->position());
  } else {
    const auto corners = targetRect->GetWorldCorners();  // bottom left, top left, top right, bottom right
    frame->setPosition({(corners[0].x + corners[3].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f, frame->position().z});
  }
  LiftTarget(target);
  if (tutorialUIObjectsHolder && !tutorialUIObjectsHolder->activeSelf()) tutorialUIObjectsHolder->SetActive(true);
  handActive = true;
}

// Raises the target by a canvas with its own sorting. An existing canvas has its layer and order
// noted for the way back; a new one leaves the backup at kNoBackup, which tells PutTargetBack to
// remove it. There is room for one backup, so a target should be put back before the next is
// lifted.
void TutorialController::LiftTarget(engine::Transform* target) {
  engine::GameObject* object = target->gameObject();
  auto* canvas = object->GetComponent<engine::ui::Canvas>();
  if (canvas) {
    backupOverrideCanvasSortingLayerName = canvas->sortingLayerName();
    backupOverrideCanvasSortingOrder = canvas->sortingOrder();
  } else {
    canvas = object->AddComponent<engine::ui::Canvas>();
  }
  // A nested canvas follows its parent's sorting unless this is on, so the layer and order below
  // need it.
  canvas->setOverrideSorting(true);
  canvas->setSortingLayerName(kAboveOtherUI);
  canvas->setSortingOrder(kLiftedOrder);
  if (!noClickPriority) return;
  canvas->setSortingOrder(kLiftedOrderWithoutClickPriority);
  // A nested canvas needs a raycaster of its own to receive taps. The frame's image stops taking
  // them below, so that the tap reaches the target.
  if (!object->GetComponent<engine::ui::GraphicRaycaster>()) object->AddComponent<engine::ui::GraphicRaycaster>();
  if (auto* hand = handHolder->gameObject()->GetComponent<engine::ui::Image>()) hand->setRaycastTarget(false);
}

void TutorialController::PutTargetBack() {
  // The mode lasts for one target: the frame takes taps again for the next one.
  if (noClickPriority) {
    noClickPriority = false;
    if (auto* hand = handHolder ? handHolder->gameObject()->GetComponent<engine::ui::Image>() : nullptr)
      hand->setRaycastTarget(true);
  }
  engine::GameObject* object = handHolderTarget ? handHolderTarget->gameObject() : nullptr;
  if (object && backupOverrideCanvasSortingOrder == kNoBackup) {
    // The raycaster depends on the canvas, so it goes first. Both go immediately, so a lift later
    // in the same frame doesn't mistake the added canvas for the target's own.
    if (auto* raycaster = object->GetComponent<engine::ui::GraphicRaycaster>()) engine::DestroyImmediate(raycaster);
    if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) engine::DestroyImmediate(canvas);
  } else if (object) {
    if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) {
      canvas->setSortingLayerName(backupOverrideCanvasSortingLayerName);
      canvas->setSortingOrder(backupOverrideCanvasSortingOrder);
    }
    // Back to the marker. A leftover order would make the next target without a canvas look as if
    // it had one, and its added canvas would stay.
    backupOverrideCanvasSortingOrder = kNoBackup;
  }
  handActive = false;
  // Undoes MoveHandPointerUp for the next target.
  if (engine::ui::RectTransform* pointer = HandPointer()) pointer->setAnchoredPosition({0.f, 0.f});
}

void TutorialController::SetHandTargetWithoutClickPriority(engine::Transform* target) {
  // Set before the call, because LiftTarget reads it on the way.
  noClickPriority = true;
  SetHandTarget(target);
}

// Hides only the dark background and the drawn hand. The frame stays active and still takes the
// tap; ActivateHandOnly can bring the hand back later.
void TutorialController::SetHandTargetInvisible(engine::Transform* target) {
  if (engine::GameObject* background = Overlay(kBlackBg)) background->SetActive(false);
  if (engine::GameObject* hand = Overlay(kHandDrawn)) hand->SetActive(false);
  SetHandTarget(target);
}

// Call this before SetParentForSearchHandTarget. The value is kept between calls and starts at -1,
// which is refused there.
void TutorialController::SetIndexToSearchHandTargetInParent(int value) { indexOfHandTargetInParent = value; }

void TutorialController::SetParentForSearchHandTarget(engine::Transform* parentObj) {
  // The null test comes first because the child count is read from the parent. With 3 children, 0
  // to 2 are accepted.
  if (!parentObj || indexOfHandTargetInParent < 0 || indexOfHandTargetInParent >= parentObj->childCount()) {
    engine::Debug::LogError("[TUTC] No child " + std::to_string(indexOfHandTargetInParent) +
                            " to point the hand at" + (parentObj ? " under " + parentObj->name() : std::string()));
    return;
  }
  SetHandTarget(parentObj->GetChild(indexOfHandTargetInParent));
}

void TutorialController::MoveHandPointerUp() {
  if (engine::ui::RectTransform* pointer = HandPointer()) pointer->setAnchoredPosition({0.f, 100.f});
}

void TutorialController::ResetHandPointerPosition() {
  if (engine::ui::RectTransform* pointer = HandPointer()) pointer->setAnchoredPosition({0.f, 0.f});
}

void TutorialController::ActivateHandOnly() {
  if (engine::GameObject* hand = Overlay(kHandDrawn)) hand->SetActive(true);
}

void TutorialController::DisableUIObjects() {
  if (tutorialUIObjectsHolder) tutorialUIObjectsHolder->SetActive(false);
}

// No target is lifted and handActive stays as it was. The frame goes to a fixed place, 200 above
// its anchor.
void TutorialController::DisableEverythingExceptHandAndShowHand() {
  if (engine::GameObject* blocker = Overlay(kClickBlocker)) blocker->SetActive(false);
  if (engine::GameObject* background = Overlay(kBlackBg)) background->SetActive(false);
  if (handHolder) handHolder->setAnchoredPosition({0.f, 200.f});
  if (tutorialUIObjectsHolder) tutorialUIObjectsHolder->SetActive(true);
}

// Both parts are switched on again before the overlay is hidden, since SetHandTarget activates
// only the holder and would otherwise show it without them.
void TutorialController::ResetDisabledObjects() {
  if (engine::GameObject* blocker = Overlay(kClickBlocker)) blocker->SetActive(true);
  if (engine::GameObject* background = Overlay(kBlackBg)) background->SetActive(true);
  DisableUIObjects();
}

void TutorialController::ButtonClicked_HandTarget() {
  DebugColor::Log("[TUTC] MORA BRE DA UDJE OVDE", DebugColor::Colors::magenta);
  // The animator is expected on the overlay's first child, so the child order matters here too.
  engine::Transform* root = tutorialUIObjectsHolder && tutorialUIObjectsHolder->transform()->childCount() > 0
                                ? tutorialUIObjectsHolder->transform()->GetChild(0)
                                : nullptr;
  if (auto* animator = root ? root->gameObject()->GetComponent<engine::anim::Animator>() : nullptr)
    animator->Play("Departing");
  // The overlay stays active for 0.3 seconds so that "Departing" can be seen, while the step's
  // exit below runs at once.
  Invoke("DisableUIObjects", kOverlayDepartSeconds, [this] { DisableUIObjects(); });
  InvokeOnExitPhase();
}
