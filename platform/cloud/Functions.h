#pragma once
// Callable cloud functions: a local registry of handlers by name. A call answers on the main thread in a later
// frame; the handler runs then, on the main thread. An unknown name faults.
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

class Functions {
 public:
  using Handler = std::function<FunctionResult(const nlohmann::json& data)>;
  using Callback = std::function<void(const FunctionResult&)>;

  static Functions& DefaultInstance();

  void Register(const std::string& name, Handler handler);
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
  std::map<std::string, Handler> handlers_;
  std::deque<std::pair<TaskStatus, std::string>> scripted_;
  std::vector<std::string> calls_;
  int latencyFrames_ = 0;
  bool closed_ = false;
  Delivery::Token token_ = Delivery::MakeToken();
};

}  // namespace engine::cloud
