#pragma once
// Signs the player in once the cloud client is ready: the device's existing user, or a new anonymous one.
// Readers test User and subscribe to signedInSuccessfulyEvent only while there is none. It also hands the
// analytics instance id to the attribution service.

#include <functional>
#include <optional>

#include "platform/cloud/auth/Auth.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/Event.h"

class QuorvaneGamesCloudAuthentication : public engine::Behaviour {
 public:
  // Taken when sign-in starts.
  static engine::cloud::Auth* AuthInstance;
  // The signed-in user; its id names the user's cloud documents.
  static std::optional<engine::cloud::User> User;
  // Raised each time a user becomes available.
  static engine::Event<> signedInSuccessfulyEvent;

  static void AnonymousSignIn(std::function<void()> onSuccess = {});
  static void CheckAttributionPseudoID();

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;

 private:
  static void StartAuthentication();

  engine::Subscription cloudReady_;
};
