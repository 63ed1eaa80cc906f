#pragma once
// What the program's text driver needs of the UI.
//
//   screen       -> print ScreenReport().
//   tap <path>   -> if (TapPath(path)) { engine.Step(); ReleasePointer(); engine.Step(); }
//                   The press and the release go through the normal pointer handling at the object's screen
//                   centre, so a button under a covering panel, or one that is not interactable, does not fire.
//                   TapPath answers false (and feeds nothing) when no active object has that path, it has no
//                   rectangle or its centre is off the screen; ScreenPointOf gives the point without pressing.
//   type <text>  -> TypeIntoSelected(text): the selected input field (tap it first) takes the text and ends
//                   the edit; false when nothing selected takes text.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace engine::ui {

// The visible UI, one entry per canvas batch in drawing order (bottom first):
//   [{"canvas": path, "sortingLayer": name, "sortingOrder": n,
//     "items": [{"kind": "text", "path": p, "text": t},
//               {"kind": "image", "path": p, "fill": f},                       (filled images only)
//               {"kind": "button", "path": p, "label": l, "interactable": b},  (label: first text below it)
//               {"kind": "toggle", "path": p, "label": l, "isOn": b, "interactable": b},
//               {"kind": "input", "path": p, "text": t, "focused": b}]}]
// Items are in hierarchy order. Hidden objects, disabled components, empty texts, anything fully transparent
// (its colour or its canvas groups), off the screen or clipped away by a mask (a scroll view's viewport) are
// left out.
nlohmann::json ScreenReport();

// The centre of the object's rectangle in screen pixels; nullopt when no active object has that path.
std::optional<Vector2> ScreenPointOf(const std::string& path);
// Feeds a press of the primary pointer at ScreenPointOf(path); it takes effect at the next frame.
bool TapPath(const std::string& path);
// Feeds the release of the primary pointer; it takes effect at the next frame.
void ReleasePointer();
bool TypeIntoSelected(const std::string& text);

}  // namespace engine::ui
