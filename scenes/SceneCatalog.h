#pragma once
// Every scene and template of the game, registered by the names the game loads them by.

#include <string>

namespace scenes {

inline const std::string kIntroScene = "IntroScene";
inline const std::string kOptimizationTestScene = "OptimizationTest";

// Registers every scene builder and template, the match links and the game's report sections; safe to call
// more than once.
void RegisterAll();

}  // namespace scenes
