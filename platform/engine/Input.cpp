/*
 * Turns queued input events into a state that holds still while a frame's code reads it. The
 * feeding calls only append to one list; BeginFrame replays it in order into the touches, the
 * primary pointer and the key sets, which the queries read. Down and up flags last until the next
 * BeginFrame, held ones until the release. The state is static and shared by the whole process, so
 * Reset is needed to keep one run's input out of the next.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

std::vector<Input::Feed> Input::feed_;
std::vector<Touch> Input::touches_;
Vector2 Input::pointer_{0.f, 0.f};
bool Input::buttonHeld_ = false;
bool Input::buttonDown_ = false;
bool Input::buttonUp_ = false;
std::set<KeyCode> Input::keysHeld_;
std::set<KeyCode> Input::keysDown_;
std::set<KeyCode> Input::keysUp_;

KeyCode KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    const char letter = name.front();
    // Relies on the letters being consecutive in KeyCode: 'c' is 2 past 'a' and gives A + 2, which
    // is C.
    if (letter >= 'a' && letter <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'a'));
    if (letter >= 'A' && letter <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A'));
    // No named key is one character long, so a digit or sign needs no search.
    return KeyCode::None;
  }
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {{"Escape", KeyCode::Escape},       {"Return", KeyCode::Return},
                                     {"Space", KeyCode::Space},         {"Backspace", KeyCode::Backspace},
                                     {"Tab", KeyCode::Tab},             {"UpArrow", KeyCode::UpArrow},
                                     {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
                                     {"RightArrow", KeyCode::RightArrow}};
  // The names match by exact case: "Escape" is found, "escape" gives None.
  for (const Named& named : kNamed)
    if (named.name == name) return named.key;
  return KeyCode::None;
}

Touch Input::GetTouch(int index) {
  // A bad index answers a default Touch, whose phase is Began, so check touchCount first to tell
  // it from a real one.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

// Finger 0 doubles as mouse button 0; other buttons always read as up.
bool Input::GetMouseButtonDown(int button) { return button == 0 && buttonDown_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && buttonUp_; }
bool Input::GetMouseButton(int button) { return button == 0 && buttonHeld_; }
bool Input::GetKeyDown(KeyCode key) { return keysDown_.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return keysUp_.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return keysHeld_.count(key) > 0; }
bool Input::anyKeyDown() { return !keysDown_.empty() || buttonDown_; }

void Input::PointerDown(Vector2 position, int fingerId) { feed_.push_back({Feed::Kind::Down, position, fingerId, {}}); }
void Input::PointerMove(Vector2 position, int fingerId) { feed_.push_back({Feed::Kind::Move, position, fingerId, {}}); }
// Carries no position, so the touch ends where it was last seen.
void Input::PointerUp(int fingerId) { feed_.push_back({Feed::Kind::Up, {}, fingerId, {}}); }
void Input::KeyDown(KeyCode key) { feed_.push_back({Feed::Kind::KeyDown, {}, 0, key}); }
void Input::KeyUp(KeyCode key) { feed_.push_back({Feed::Kind::KeyUp, {}, 0, key}); }

void Input::Reset() {
  // Events fed but not yet sampled are dropped as well.
  feed_.clear();
  touches_.clear();
  pointer_ = {0.f, 0.f};
  buttonHeld_ = buttonDown_ = buttonUp_ = false;
  keysHeld_.clear();
  keysDown_.clear();
  keysUp_.clear();
}

void Input::BeginFrame() {
  // Touches that ended last frame go; the rest become stationary until moved.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {0.f, 0.f};
  }
  buttonDown_ = buttonUp_ = false;
  keysDown_.clear();
  keysUp_.clear();

  // The two lists trade places and keep their room, so that feeding input allocates nothing.
  static std::vector<Feed> feed;
  feed.swap(feed_);
  feed_.clear();
  for (const auto& event : feed) {
    auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.finger; });
    switch (event.kind) {
      case Feed::Kind::Down:
        // A finger already in the list gets no second entry, which keeps fingerId unique for the
        // search above.
        if (touch == touches_.end()) touches_.push_back({event.finger, event.position, {0.f, 0.f}, TouchPhase::Began});
        if (event.finger == 0) {
          pointer_ = event.position;
          // A Down while the button is still held from an earlier frame is no new press.
          buttonDown_ = !buttonHeld_;
          buttonHeld_ = true;
        }
        break;
      case Feed::Kind::Move:
        if (touch != touches_.end()) {
          touch->deltaPosition = event.position - touch->position;
          touch->position = event.position;
          // A touch that begins and moves within one frame stays Began, so its start isn't hidden
          // by the move.
          if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        }
        // Needs no touch, so the pointer also follows a mouse with no button pressed.
        if (event.finger == 0) pointer_ = event.position;
        break;
      case Feed::Kind::Up:
        // The touch stays listed for this frame, so readers can see it end. After a Down and Up in
        // one batch it reads Ended, with buttonDown_ and buttonUp_ both set and buttonHeld_ false.
        if (touch != touches_.end()) touch->phase = TouchPhase::Ended;
        if (event.finger == 0 && buttonHeld_) {
          buttonHeld_ = false;
          buttonUp_ = true;
        }
        break;
      case Feed::Kind::KeyDown:
        // Repeated KeyDown events for a held key don't count as new presses.
        if (!keysHeld_.count(event.key)) keysDown_.insert(event.key);
        keysHeld_.insert(event.key);
        break;
      case Feed::Kind::KeyUp:
        // erase answers how many keys it removed, so a release without a press before it is
        // ignored.
        if (keysHeld_.erase(event.key)) keysUp_.insert(event.key);
        break;
    }
  }
  feed.clear();
}

}  // namespace engine
