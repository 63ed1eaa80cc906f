#pragma once
// The connectivity check and its no-internet pop-up in the scenes.
//
// BuildConnectionCheck (the intro): the check, kept for the whole run and set up from the "connection" and
// "net" settings, the intro's own pop-up over a canvas of its own, and the report's "connection" section:
//   {"hasInternet", "checking", "toggleInternet", "endpoints": [{"endpointUrl", "method", "isSuccess"}]}.
// BuildNoInternetPopUp (a scene with menus): the pop-up "NoInternetPopUp" under the scene's pop-up holder,
// opened and closed through the scene's menus, with its Reconnect control.

namespace engine {
class Transform;
}

namespace scenes {

inline constexpr const char* kNoInternetPopUp = "NoInternetPopUp";

void BuildConnectionCheck();
void BuildNoInternetPopUp(engine::Transform* popups);

}  // namespace scenes
