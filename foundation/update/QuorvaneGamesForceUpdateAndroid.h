#pragma once
// The forced update, decided once per run when the remote values are active: nothing, an update that can be
// put off (flexible) or one that is demanded (immediate), by the gap between the installed version and the
// latest one. With the store's in-app updates (on current systems, unless the remote values switch them off)
// the store says which version is latest and runs the update; otherwise the remote values say it and the
// game's own pop-up sends the player to the store.
//
// Remote values: "ForceUpdateLatestVersion" (a version code), "ForceUpdateUseInappUpdates",
// "ForceUpdateStalenessVersions" (a gap this large is always immediate) and "ForceUpdate" (the type for a
// smaller gap). Kept across scene loads, with its pop-ups.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/update/QuorvaneGamesForceUpdateType.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
}

class QuorvaneGamesForceUpdateAndroid : public engine::Behaviour {
 public:
  static constexpr int kOldSystemLevel = 20;  // at or below: the game's own pop-up

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> forceUpdatePopup;
  engine::Ref<engine::GameObject> flexibleUpdateDownloadedPopup;
  int androidVC = 0;
  int androidSDKLevel = 0;
  bool RCuseInappUpdates = false;
  QuorvaneGamesForceUpdateType RCUpdateType = QuorvaneGamesForceUpdateType::NoPopUp;
  std::string RClatestVersion;
  int RCVersionStaleness = 2;

  void ForceUpdateAndroidInitialize();
  // The remote-value rule, on the values read.
  void CheckForUpdateRemoteConfig();
  // Installs a flexible update that finished downloading (the downloaded pop-up's button).
  void CompleteFlexibleUpdate();

  // A version code as a number; a text that is not one counts as 0 (no update), with an error line unless empty.
  static int ParseVersionCode(std::string_view text);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowPopup();
  engine::Routine CheckForUpdate();
  engine::Routine StartFlexibleUpdate();
  engine::Routine StartImmediateUpdate();
  engine::Routine CompleteFlexibleUpdateRoutine();

  engine::Subscription remoteValuesLoaded_;
};
