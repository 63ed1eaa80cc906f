#pragma once
// The store's gate. Once remote values are active it reads whether progress is mirrored to the cloud, waits for
// the signed-in user, opens the store and (when mirroring) loads the user's cloud documents, then announces it:
// InitializedAndLoaded becomes true and OnInitializedAndDataLoaded is raised.
//
// Three paths: mirroring off (the store opens local-only), mirroring switched on again after a run with it off
// (every filed document is pushed, nothing is loaded) and mirroring on (the cloud copy is loaded and wins).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

class QuorvaneGamesCloudPrefsInitializer : public engine::Behaviour {
 public:
  static constexpr const char* kMirrorFlagKey = "FirestorePlayerPrefsActive";
  // Local key: the mirror flag as last seen ("false", or "true" once it came back on).
  static constexpr const char* kLastFlagKey = "LastValueForFirestoreActive";

  static bool dataLoaded;
  static engine::Event<> OnInitializedAndDataLoaded;
  static bool InitializedAndLoaded();

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  void OnRemoteDataLoaded();
  void WaitForUser();
  void InitializeAndLoad();
  void PushAfterMirrorSwitchedOn(bool raiseWhenDone);

  bool flag_ = false;
  engine::Subscription remoteValues_;
  engine::Subscription storeInitialized_;
  engine::Subscription signedIn_;
};
