#pragma once
// The scenes between the intro and the game's own:
//   "__SplashScene"    the splash: starts the content loader (the items finish themselves once it succeeded)
//                      and asks for the tutorial court or the home scene by the stored checkpoint
//   "LoadingScene"     loads the destination of a switch in the background behind its bar (Canvas/LoadingBar)
//   "OptimizationTest" the frame-rate benchmark, which stores a quality class and goes home (nothing of the
//                      game enters it)

namespace scenes {

// The splash's reading of the stored checkpoint goes into the tutorial's checkpoint.
void WireSplash();
void BuildSplashScene();
void BuildLoadingScene();
void BuildOptimizationTestScene();

}  // namespace scenes
