#pragma once
// Sign-in as game code sees it: the current user (kept across runs) and anonymous sign-in. Answers arrive on
// the main thread in a later frame; the work itself runs on a worker thread.

#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/CloudResults.h"
#include "platform/engine/Event.h"

namespace engine::cloud {

struct User {
  std::string userId;
  std::string displayName;
  bool isAnonymous = true;
};

struct SignInResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  User user;  // for Completed
};

class Auth {
 public:
  using SignInCallback = std::function<void(const SignInResult&)>;

  virtual ~Auth() = default;

  static Auth& DefaultInstance();

  virtual std::optional<User> currentUser() const = 0;
  // Signs in with a new anonymous user, or answers the current user when someone is signed in already.
  virtual void SignInAnonymously(SignInCallback done) = 0;
  virtual void SignOut() = 0;

  // Raised on the main thread whenever the current user changes.
  Event<> stateChanged;
};

}  // namespace engine::cloud
