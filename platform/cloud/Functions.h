#pragma once
// Callable cloud functions: a local registry of handlers by name. A call answers on the main thread in a later
// frame; the handler runs then, on the main thread, and is told who called (the user signed in when the call
// was made). A server handler answers when its work is done (the local cloud's own functions run theirs on the
// database's worker); each call is answered once. An unknown name faults.
//
// Test controls: fail or cancel the next N calls, latency in frames, the calls made.

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/cloud/CloudResults.h"
#include "platform/cloud/Delivery.h"

namespace engine::cloud {

struct FunctionResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  nlohmann::json data;  // the function's answer
};

// Who made a call.
struct CallContext {
  std::string userId;  // empty when nobody was signed in
};

class Functions {
 public:
  using Handler = std::function<FunctionResult(const nlohmann::json& data)>;
  using Callback = std::function<void(const FunctionResult&)>;
  using ServerHandler = std::function<void(const nlohmann::json& data, const CallContext& caller, Callback reply)>;

  // userId answers the signed-in user's id ("" when nobody is signed in); asked on the main thread per call.
  explicit Functions(std::function<std::string()> userId = {}) : userId_(std::move(userId)) {}

  static Functions& DefaultInstance();

  void Register(const std::string& name, Handler handler);
  void RegisterServer(const std::string& name, ServerHandler handler);
  void Unregister(const std::string& name);
  bool IsRegistered(const std::string& name) const { return handlers_.count(name) > 0; }

  void Call(const std::string& name, nlohmann::json data, Callback done);
  // Shut down: answers not delivered yet are dropped and every later call faults.
  void Close();

  // Test controls.
  void FailNext(int count, std::string message = "Scripted function failure");
  void CancelNext(int count);
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::function<std::string()> userId_;
  std::map<std::string, ServerHandler> handlers_;
  std::deque<std::pair<TaskStatus, std::string>> scripted_;
  std::vector<std::string> calls_;
  int latencyFrames_ = 0;
  bool closed_ = false;
  Delivery::Token token_ = Delivery::MakeToken();
};

}  // namespace engine::cloud
