#pragma once
// The base object of every downloaded city scene. When its scene is built it puts the court in place: the city's
// objects with the match rig of the current game mode at the origin (the built-in city's BuildCourtScene), after
// taking away any camera of its own object (the rig brings the match camera). With overrideCameraFarDistance
// the main camera's far distance becomes farDistanceNewValue.
//
// A city package's scene needs only this object: {"name": "CityBase", "components": [{"type": "CreateBaseScene"}]}.

#include "platform/engine/objects/Behaviour.h"

class CreateBaseScene : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "CreateBaseScene";
  // Registers the type for object trees.
  static void RegisterType();

  bool overrideCameraFarDistance = false;
  float farDistanceNewValue = 1000.f;

 private:
  void PlaceCourt();
};
