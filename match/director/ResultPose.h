#pragma once
// The result screen's poses, the same for the versus match and the tutorial's: each character stands where the
// match tuning puts it, turned about the vertical axis and at the result's scale, and its animator (root motion
// on) plays the state of the outcome ("Win", "Lose", or the draw of its side).

class ShooterBase;

namespace engine {
class Component;
class Transform;
}  // namespace engine

// The character a shooter sits on: its rig's parent. None without a shooter.
engine::Transform* CharacterOf(const engine::Component* shooter);

// Stages both characters for the outcome of the points' difference (the player's minus the opponent's).
// A side without a shooter or a character is left as it is.
void StageResultPoses(ShooterBase* player, ShooterBase* opponent, int difference);
