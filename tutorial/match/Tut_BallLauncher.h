#pragma once
// The tutorial's player launcher: the match launcher without the perfect sound's pitch, with its own shot
// events, and with the drill's rules while the solo drill runs (no luck shot for an ordinary miss, the drill's
// toast and status for every miss; every drill ball is put back into the drill rack when it resets).
//
// Its court layout (gameplayMode) must be the tutorial layout (Tut_RegularGameplayMode).

#include "match/launch/BallLauncher.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

class BallData;

class Tut_BallLauncher : public BallLauncher {
 public:
  // The tutorial's own events (the match screen, the drill's screen and the scripted opponent listen to them).
  static ShootTaken OnPerfectScored;
  static ShootTaken OnBrickBall;
  static ShootTaken OnAirBall;
  static PlayerShootEvent OnPlayerShouldHit;
  static PlayerShootEvent OnPlayerShouldMiss;
  static ShootTaken OnLuckScored;

  // The drill's screen (an IDrillShotFeedback).
  engine::Ref<engine::Component> tut_UIManager;
  // Where a drill ball is put back when its flight ends.
  engine::Ref<engine::Transform> ballSpawnPosition;

  // The tutorial scene's launcher (found on first use, kept until it is destroyed); an error line when the
  // scene has none.
  static Tut_BallLauncher* Instance();

  // A drill ball's reset: back to the spawn position and into the drill rack's ball holder.
  void Tut_RepositionBall(BallData& ball);

  static void ResetStatics();

 protected:
  ShotEvents Events() const override;
  void ResetPitch() override {}
  void RaisePitch() override {}
  bool LuckMaySaveBandMiss() const override;
  void OnBandMiss(bool isDescendingBar, bool isSlightly) override;
  void OnBadMiss(bool isDescendingBar) override;

 private:
  static engine::Ref<Tut_BallLauncher> instance_;
};
