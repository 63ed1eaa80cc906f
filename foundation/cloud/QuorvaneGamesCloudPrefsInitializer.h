#pragma once
// The store's gate. Once remote values are active it reads whether progress is mirrored to the cloud, waits for
// the signed-in user, opens the store and (when mirroring) loads the user's cloud documents, then announces it:
// InitializedAndLoaded becomes true and OnInitializedAndDataLoaded is raised.
//
// Three paths: mirroring off (the store opens local-only), mirroring switched on again after a run with it off
// (every filed document is pushed, nothing is loaded) and mirroring on (the cloud copy is loaded and wins).

#include <memory>

#include "foundation/cloud/CloudRetry.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"

class QuorvaneGamesCloudPrefsInitializer : public engine::Behaviour {
 public:
  static constexpr const char* kMirrorFlagKey = "FirestorePlayerPrefsActive";
  // Local key: the mirror flag as last seen ("false", or "true" once it came back on).
  static constexpr const char* kLastFlagKey = "LastValueForFirestoreActive";

  static bool dataLoaded;
  static engine::Event<> OnInitializedAndDataLoaded;
  static bool InitializedAndLoaded();

  // The connectivity check calls this when the network answers again: waiting cloud retries (the store's
  // load, the remote-values fetch) run at once.
  static void ConnectivityRestored();

  // The load's retry while one waits (for the program's report and tests).
  const CloudRetry* loadRetry() const { return loadRetry_.get(); }

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  void OnRemoteDataLoaded();
  void WaitForUser();
  void InitializeAndLoad();
  void LoadFromCloud();
  void PushAfterMirrorSwitchedOn(bool raiseWhenDone);

  bool flag_ = false;
  engine::Subscription remoteValues_;
  engine::Subscription storeInitialized_;
  engine::Subscription signedIn_;
  std::unique_ptr<CloudRetry> loadRetry_;
};
