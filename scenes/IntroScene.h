#pragma once
// The first scene of every run: the intro (the screen kept awake, then the splash scene once the connectivity
// check found the network), the scene switcher with its transition screen and the connectivity check (both kept
// for the whole run), the camera, the cloud start-up (readiness, sign-in, remote values and the store's gate,
// kept for the whole run), the global values, the ads manager and the shared value assets.

namespace scenes {

void BuildIntroScene();

}  // namespace scenes
