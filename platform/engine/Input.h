#pragma once
// Touches, mouse buttons and keys, fed by the driver or a window and sampled once a frame.
// The first touch is the primary pointer; the back key is KeyCode::Escape.

#include <set>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f, 0.f};
  Vector2 deltaPosition{0.f, 0.f};
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow,
  // The letter keys, in alphabetical order (development switches use them).
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

// A key by the name a driver types: a letter (either case) or Escape, Return, Space, Backspace, Tab, UpArrow,
// DownArrow, LeftArrow, RightArrow. KeyCode::None for anything else.
KeyCode KeyCodeFromName(std::string_view name);

class Input {
 public:
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector2 mousePosition() { return pointer_; }
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool anyKeyDown();

  // Feeding side: changes take effect at the next frame's sample.
  static void PointerDown(Vector2 position, int fingerId = 0);
  static void PointerMove(Vector2 position, int fingerId = 0);
  static void PointerUp(int fingerId = 0);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void Reset();

  // Engine side: applies what was fed since the last frame.
  static void BeginFrame();

 private:
  struct Feed {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Vector2 position;
    int finger;
    KeyCode key;
  };
  static std::vector<Feed> feed_;
  static std::vector<Touch> touches_;
  static Vector2 pointer_;
  static bool buttonHeld_, buttonDown_, buttonUp_;
  static std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
