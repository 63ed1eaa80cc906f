#include "platform/cloud/Functions.h"

#include <optional>

namespace engine::cloud {

void Functions::Register(const std::string& name, Handler handler) {
  if (handler) handlers_[name] = std::move(handler);
}

void Functions::Unregister(const std::string& name) { handlers_.erase(name); }

void Functions::FailNext(int count, std::string message) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(TaskStatus::Faulted, message);
}

void Functions::CancelNext(int count) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(TaskStatus::Cancelled, std::string());
}

void Functions::Close() {
  token_ = Delivery::MakeToken();
  closed_ = true;
}

void Functions::Call(const std::string& name, nlohmann::json data, Callback done) {
  calls_.push_back(name);
  if (closed_) {
    Delivery::Refuse<FunctionResult>(token_, std::move(done));
    return;
  }
  std::optional<std::pair<TaskStatus, std::string>> scripted;
  if (!scripted_.empty()) {
    scripted = scripted_.front();
    scripted_.pop_front();
  }
  Delivery::Post(token_, latencyFrames_, [this, name, data = std::move(data), scripted, done = std::move(done)] {
    FunctionResult result;
    if (scripted) {
      result.status = scripted->first;
      result.error = scripted->second;
    } else if (auto found = handlers_.find(name); found == handlers_.end()) {
      result.status = TaskStatus::Faulted;
      result.error = "NOT_FOUND: no function named \"" + name + "\"";
    } else {
      try {
        result = found->second(data);
      } catch (const std::exception& error) {
        result = FunctionResult{TaskStatus::Faulted, std::string("INTERNAL: ") + error.what(), nullptr};
      }
    }
    if (done) done(result);
  });
}

}  // namespace engine::cloud
