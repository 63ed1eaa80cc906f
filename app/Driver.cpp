/*
 * Turns one command at a time into input events, scene and application calls or printed text, and
 * has Game run the frames in which the effect shows. Screen-dependent work goes through the hooks
 * that Game fills in during its start; where a hook is missing, the command falls back to a direct
 * lookup, warns, or does without it. A press and its release are parted by at least one frame, so
 * the game can see both states. Frames run inside Execute, so a command has finished its own steps
 * when the call returns.
 */
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ScreenText.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/text/Strings.h"
#include "platform/engine/time/Time.h"
#include "platform/services/Services.h"
#include "platform/settings/LocalSettings.h"

namespace app {

namespace {
// A limit in game time: when it runs out, Back presses the key anyway.
constexpr double kSettleSeconds = 3.0;

engine::Vector2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
}

// "x,y" in screen pixels.
std::optional<engine::Vector2> PixelPoint(const std::string& text) {
  // Text without a comma gives nothing, which lets Drag try it as an object path; "120,80" gives
  // the point (120, 80).
  const auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<double> x = engine::Strings::ParseFloat(text.substr(0, comma));
  const std::optional<double> y = engine::Strings::ParseFloat(text.substr(comma + 1));
  // A NaN or infinite coordinate would spread into every interpolated step of a drag, so it counts
  // as no point.
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
  return engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}
}  // namespace

void Driver::Drag(const Command& command) {
  // Pixels are tried before the hook, so text that reads as a number pair is never looked up as an
  // object.
  auto point = [this](const std::string& where) -> std::optional<engine::Vector2> {
    if (std::optional<engine::Vector2> pixels = PixelPoint(where)) return pixels;
    return game_.hooks().pointOf ? game_.hooks().pointOf(where) : std::nullopt;
  };
  const std::optional<engine::Vector2> from = point(command.text);
  const std::optional<engine::Vector2> to = point(command.to);
  // Both ends are resolved before the pointer goes down, so a failed drag leaves the input
  // untouched and runs no frame. When both are missing, the warning names the start.
  if (!from || !to) {
    engine::Debug::LogWarning("drag: no place on the screen for '" + (from ? command.to : command.text) + "'");
    return;
  }
  // The length of the latest frame sets the number of moves, with 1/60 s standing in while no
  // frame time is known. At 1/60 s a drag of 0.5 s makes 30 moves; one of 0 s still makes a single
  // move, so the pointer reaches the end.
  const double frame = engine::Time::unscaledDeltaTime() > 0.f ? engine::Time::unscaledDeltaTime() : 1.0 / 60.0;
  const int steps = std::max(1, static_cast<int>(std::lround(command.seconds / frame)));
  engine::Input::PointerDown(*from);
  game_.AdvanceFrames(1);
  for (int step = 1; step <= steps; ++step) {
    // Counting from 1 makes the last t exactly 1: four steps give 0.25, 0.5, 0.75 and 1. The start
    // itself already had its frame after PointerDown.
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    engine::Input::PointerMove(*from + (*to - *from) * t);
    game_.AdvanceFrames(1);
  }
  engine::Input::PointerUp();
  game_.AdvanceFrames(1);
}

void Driver::Tap(const std::string& path) {
  // The hook that Game installs runs a frame between press and release, and the frame here follows
  // the release. It runs after a miss too, whereas a miss in the lookup below returns without a
  // frame.
  if (game_.hooks().tap) {
    if (!game_.hooks().tap(path)) engine::Debug::LogWarning("tap: nothing to tap at '" + path + "'");
    game_.AdvanceFrames(1);
    return;
  }
  engine::GameObject* target = engine::GameObject::Find(path);
  if (!target) {
    engine::Debug::LogWarning("tap: no active object at '" + path + "'");
    return;
  }
  // Without the hook the click message goes straight to the object, with no pointer input
  // involved.
  target->SendMessage("OnPointerClick");
  game_.AdvanceFrames(1);
}

bool Driver::Execute(const Command& command, std::ostream& out) {
  using Kind = Command::Kind;
  switch (command.kind) {
    case Kind::Wait:
      game_.Advance(command.seconds);
      break;
    case Kind::Frames:
      game_.AdvanceFrames(command.frames);
      break;
    case Kind::Tap:
      Tap(command.text);
      break;
    case Kind::Drag:
      Drag(command);
      break;
    // The pointer stays down across the commands that follow, until a Release or another command
    // lifts it.
    case Kind::Press:
      engine::Input::PointerDown(ScreenCentre());
      game_.AdvanceFrames(1);
      break;
    case Kind::Release:
      engine::Input::PointerUp();
      game_.AdvanceFrames(1);
      break;
    // The press has a frame of its own before the timed part, so even a hold of 0 seconds is down
    // for one frame.
    case Kind::Hold:
      engine::Input::PointerDown(ScreenCentre());
      game_.AdvanceFrames(1);
      game_.Advance(command.seconds);
      engine::Input::PointerUp();
      game_.AdvanceFrames(1);
      break;
    case Kind::Back:
      // As a player does, the key is pressed once the screen stands still (a key pressed while a panel moves
      // or a transition covers the screen does nothing), waiting no longer than kSettleSeconds.
      if (game_.hooks().settled) game_.AdvanceUntil(game_.hooks().settled, kSettleSeconds);
      engine::Input::KeyDown(engine::KeyCode::Escape);
      game_.AdvanceFrames(1);
      engine::Input::KeyUp(engine::KeyCode::Escape);
      game_.AdvanceFrames(1);
      break;
    case Kind::Key:
      // Pressed on one frame and released on the next, as a tap of the key.
      engine::Input::KeyDown(engine::KeyCodeFromName(command.text));
      game_.AdvanceFrames(1);
      engine::Input::KeyUp(engine::KeyCodeFromName(command.text));
      game_.AdvanceFrames(1);
      break;
    case Kind::Type:
      // A missing hook and a hook that finds no selected field end in the same warning.
      if (!game_.hooks().type || !game_.hooks().type(command.text))
        engine::Debug::LogWarning("type: no input field is selected");
      game_.AdvanceFrames(1);
      break;
    case Kind::Link:
      if (game_.hooks().link) game_.hooks().link(command.text);
      game_.AdvanceFrames(1);
      break;
    case Kind::Scene:
      // As the engine's development entry does: the scene is built at the end of the next frame.
      if (engine::SceneManager::HasScene(command.text)) {
        engine::SceneManager::LoadScene(command.text);
      } else {
        engine::Debug::LogError("scene: there is no scene named '" + command.text + "'");
      }
      game_.AdvanceFrames(1);
      break;
    // Resume undoes these two calls in reverse order. Neither command runs a frame, and while the
    // game is paused the waiting commands only let time pass.
    case Kind::Pause:
      engine::Application::SetFocused(false);
      engine::Application::SetPaused(true);
      engine::LocalSettings::Flush();  // the system may end a paused game without a word
      break;
    case Kind::Resume:
      engine::Application::SetPaused(false);
      engine::Application::SetFocused(true);
      break;
    case Kind::State:
      out << game_.Report().dump(2) << '\n';
      break;
    case Kind::Screen:
      // The text view, as after every command in play; the report carries the screen as JSON.
      out << FormatScreen(game_.hooks().screen ? game_.hooks().screen() : nlohmann::json::object());
      break;
    case Kind::Quit:
      engine::Application::Quit();
      return false;
    case Kind::Notification: {
      // The player taps a notification the device shows, or one of its action buttons.
      auto* services = engine::services::Services::TryCurrent();
      const bool tapped = services && (command.button == 0
                                           ? services->notifications().Tap(command.notification)
                                           : services->notifications().PressAction(command.notification, command.button));
      if (!tapped)
        engine::Debug::LogWarning("notification: no notification " + std::to_string(command.notification) +
                                  (command.button == 0 ? "" : " with button " + std::to_string(command.button)) +
                                  " is shown");
      game_.AdvanceFrames(1);
      break;
    }
  }
  // The game may also have asked to quit during the frames of an ordinary command, which stops the
  // run just as Quit does.
  return !game_.quitRequested();
}

}  // namespace app
