#pragma once
// The embedded sign-in: the current user lives in a small file in the data folder; anonymous ids are drawn
// from the system's cryptographic random source on a worker thread.
//
// Test controls: fail or cancel the next N sign-ins, latency in frames, the id the next new user gets, and a
// user signed in "from an earlier run".

#include <deque>
#include <memory>

#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/Delivery.h"

namespace engine::cloud {

class WorkerThread;

class LocalAuth : public Auth {
 public:
  static constexpr std::size_t kUserIdLength = 28;

  explicit LocalAuth(CloudConfig config);
  ~LocalAuth() override;

  std::optional<User> currentUser() const override { return user_; }
  void SignInAnonymously(SignInCallback done) override;
  void SignOut() override;
  // Shut down: answers not delivered yet are dropped, and every later sign-in or sign-out is refused.
  void Close();

  // Test controls.
  void FailNext(int count, std::string message = "Scripted sign-in failure");
  void CancelNext(int count);
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  void SetNextUserId(std::string id) { nextUserId_ = std::move(id); }
  void SetSignedInUser(User user);  // persisted, as if signed in by an earlier run
  int signInCalls() const { return signInCalls_; }

  // A user id is 1 to 128 letters, digits, '-' or '_' (it becomes a document path segment).
  static bool IsValidUserId(const std::string& id);

 private:
  enum class Scripted { None, Fail, Cancel };
  void Persist() const;
  void Load();

  CloudConfig config_;
  std::optional<User> user_;
  std::string nextUserId_;
  std::deque<std::pair<Scripted, std::string>> scripted_;
  int latencyFrames_ = 0;
  int signInCalls_ = 0;
  bool closed_ = false;
  Delivery::Token token_ = Delivery::MakeToken();
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace engine::cloud
