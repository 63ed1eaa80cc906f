/*
 * Keeps handlers by name and answers calls to them through Delivery, so a reply comes in a later
 * frame than the call. Call settles at once whether the registry is closed, which scripted outcome
 * applies and who is calling; the handler is looked up only when the posted work runs. Scripted
 * outcomes, failures and handler answers all leave through the same reply guard.
 */
#include "platform/cloud/Functions.h"

#include <memory>
#include <optional>

namespace engine::cloud {

// Wraps the handler in the ServerHandler shape, so Call deals with one kind only. A name
// registered before is replaced; an empty handler changes nothing.
void Functions::Register(const std::string& name, Handler handler) {
  if (!handler) return;
  handlers_[name] = [handler = std::move(handler)](const nlohmann::json& data, const CallContext&, Callback reply) {
    reply(handler(data));
  };
}

void Functions::RegisterServer(const std::string& name, ServerHandler handler) {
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
  // Replacing the token expires the weak references held by pending work. A live token must
  // remain, because Refuse posts its fault under it.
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
  // Taken before the name is looked up, so a call to an unknown name uses up a scripted outcome
  // too.
  if (!scripted_.empty()) {
    scripted = scripted_.front();
    scripted_.pop_front();
  }
  CallContext caller{userId_ ? userId_() : std::string()};
  Delivery::Post(token_, latencyFrames_, [this, name, data = std::move(data), scripted, caller = std::move(caller),
                                          done = std::move(done), owner = std::weak_ptr<int>(token_)] {
    // One answer per call, and none once this registry was closed or destroyed.
    auto answered = std::make_shared<bool>(false);
    Callback reply = [answered, owner, done](const FunctionResult& result) {
      if (*answered || owner.expired()) return;
      *answered = true;
      if (done) done(result);
    };
    if (scripted) {
      reply(FunctionResult{scripted->first, scripted->second, nullptr});
      return;
    }
    auto found = handlers_.find(name);
    if (found == handlers_.end()) {
      reply(FunctionResult{TaskStatus::Faulted, "NOT_FOUND: no function named \"" + name + "\"", nullptr});
      return;
    }
    // If the handler has replied before it throws, the guard drops this second answer.
    try {
      found->second(data, caller, reply);
    } catch (const std::exception& error) {
      reply(FunctionResult{TaskStatus::Faulted, std::string("INTERNAL: ") + error.what(), nullptr});
    }
  });
}

}  // namespace engine::cloud
