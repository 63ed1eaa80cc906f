#pragma once
// Tags of the hoop's trigger zones that a ball in flight reports itself against.

namespace ZoneTags {
// Just above the rim: a ball that passed it may score.
inline constexpr const char* AboveHoop = "AboveHoop";
// Inside the net, below the rim: a ball that comes here from above the rim has gone through.
inline constexpr const char* CheckScore = "CheckScore";
// Below the hoop all around it: a ball falling through here without having scored has missed.
inline constexpr const char* PotentialMiss = "PotentialMiss";
}  // namespace ZoneTags
