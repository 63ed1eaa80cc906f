/*
 * Keeps the current user in memory and in a JSON file, and signs in in two hops: a worker job
 * makes the result, then work posted to the main thread applies it. SignInAnonymously copies what
 * the job needs before queueing it, so the worker does not touch user_ or the scripted outcomes. A
 * change of user is written to the file before stateChanged is raised. Pending answers hang on
 * token_, which Close replaces and the destructor drops.
 */
#include "platform/cloud/auth/LocalAuth.h"

#include "platform/engine/text/JsonFile.h"
#include "platform/cloud/auth/SecureRandom.h"
#include "platform/cloud/WorkerThread.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

// The later members read config_, which is declared before them; the parameter has been moved from
// by then.
LocalAuth::LocalAuth(CloudConfig config)
    : config_(std::move(config)),
      latencyFrames_(config_.signInLatencyFrames),
      worker_(std::make_unique<WorkerThread>("cloud sign-in", config_.waitForWorkers)) {
  Load();
}

LocalAuth::~LocalAuth() {
  // The token goes first: Stop still runs the queued jobs, and they must find their owner expired
  // and post nothing.
  token_.reset();
  worker_->Stop();
}

bool LocalAuth::IsValidUserId(const std::string& id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

// A bad id discards the whole stored user, while a display name or anonymous flag that is absent
// or of the wrong type just keeps the default from User.
void LocalAuth::Load() {
  const auto file = config_.DataFile(config_.authFile, "cloud-user.json");
  auto json = JsonFile::Read(file);
  if (!json) return;
  std::string id;
  if (json->is_object() && json->contains("userId") && (*json)["userId"].is_string())
    id = (*json)["userId"].get<std::string>();
  if (!IsValidUserId(id)) {
    Debug::LogError("cloud sign-in: ignored the stored user in " + file.string() + ": bad user id");
    return;
  }
  User user;
  user.userId = id;
  if (json->contains("displayName") && (*json)["displayName"].is_string())
    user.displayName = (*json)["displayName"].get<std::string>();
  if (json->contains("isAnonymous") && (*json)["isAnonymous"].is_boolean())
    user.isAnonymous = (*json)["isAnonymous"].get<bool>();
  user_ = std::move(user);
}

void LocalAuth::Persist() const {
  const auto file = config_.DataFile(config_.authFile, "cloud-user.json");
  if (!user_) {
    // The error code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return;
  }
  JsonFile::Write(file, {{"userId", user_->userId}, {"displayName", user_->displayName},
                         {"isAnonymous", user_->isAnonymous}});
}

void LocalAuth::FailNext(int count, std::string message) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(Scripted::Fail, message);
}

void LocalAuth::CancelNext(int count) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(Scripted::Cancel, std::string());
}

// Raises stateChanged even when the id is the one already signed in, since the other fields may
// differ.
void LocalAuth::SetSignedInUser(User user) {
  if (!IsValidUserId(user.userId)) {
    Debug::LogError("cloud sign-in: refused user id \"" + user.userId + "\"");
    return;
  }
  user_ = std::move(user);
  Persist();
  stateChanged.Raise();
}

void LocalAuth::Close() {
  // Answers still pending expire here, before Stop lets the worker finish its queue. The new token
  // lets later sign-ins be refused through Delivery. The stored user stays in place.
  token_ = Delivery::MakeToken();
  worker_->Stop();
  closed_ = true;
}

void LocalAuth::SignOut() {
  if (closed_) {
    Debug::LogError(std::string("cloud sign-in: sign-out refused: ") + kClientShutDown);
    return;
  }
  if (!user_) return;
  user_.reset();
  Persist();
  stateChanged.Raise();
}

void LocalAuth::SignInAnonymously(SignInCallback done) {
  ++signInCalls_;
  if (closed_) {
    Delivery::Refuse<SignInResult>(token_, std::move(done));
    return;
  }
  auto scripted = std::make_pair(Scripted::None, std::string());
  // Failures set in the configuration come first and leave the scripted queue as it is, so
  // scripted outcomes wait for a sign-in that gets past them.
  if (config_.failSignIn || config_.offline) {
    scripted = {Scripted::Fail, config_.failSignIn ? "Sign-in refused (auth.failSignIn)"
                                                   : "The sign-in server cannot be reached (cloud.offline)"};
  } else if (!scripted_.empty()) {
    scripted = scripted_.front();
    scripted_.pop_front();
  }
  // The chosen id is used up by this sign-in even if it fails or answers the existing user. The
  // explicit clear is needed because a moved-from string has no guaranteed content.
  std::string chosenId = std::move(nextUserId_);
  nextUserId_.clear();
  const std::optional<User> existing = user_;
  const int frames = latencyFrames_;
  worker_->Run([this, scripted, chosenId, existing, frames, done = std::move(done),
                owner = std::weak_ptr<int>(token_)]() mutable {
    SignInResult result;
    if (scripted.first == Scripted::Fail) {
      result.status = TaskStatus::Faulted;
      result.error = scripted.second;
    } else if (scripted.first == Scripted::Cancel) {
      result.status = TaskStatus::Cancelled;
    } else if (existing) {
      result.user = *existing;
    } else {
      auto id = chosenId.empty() ? SecureRandom::AlphanumericId(kUserIdLength) : std::optional<std::string>(chosenId);
      // An id given through SetNextUserId is checked only here, so a bad one shows up as a faulted
      // sign-in.
      if (!id || !IsValidUserId(*id)) {
        result.status = TaskStatus::Faulted;
        result.error = id ? "Refused user id" : "The random source cannot be read";
      } else {
        result.user.userId = *id;
        result.user.isAnonymous = true;
      }
    }
    // Once the owner is gone the callback is not called at all.
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [this, result = std::move(result), done = std::move(done)] {
      // State changes on the main thread only; the token guarantees this object is still alive.
      if (result.status == TaskStatus::Completed && (!user_ || user_->userId != result.user.userId)) {
        user_ = result.user;
        Persist();
        stateChanged.Raise();
      }
      // Called last, so the callback already sees the new current user.
      if (done) done(result);
    });
  });
}

}  // namespace engine::cloud
