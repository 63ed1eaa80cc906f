/*
 * Runs one check at a time over the configured endpoints and turns their answers into a single
 * success or failure event. CheckConnection sends out the probes through
 * QuorvaneConnectionCheckMethods, EndpointAnswered stores each result and counts down, and the
 * last answer leads to FinishCheck, which asks HasInternet and raises the event. The flag
 * startedConnectionCheck and the counter remaining_ tie these steps together. The probes borrow
 * their network clients from http() and ping(), which are made on first use. ApplySettings should
 * run before the first probe for its endpoints to take part in that check.
 */
#include "foundation/connection/QuorvaneConnectionCheck.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/connection/QuorvaneConnectionCheckMethods.h"
#include "platform/engine/Input.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/net/HttpClient.h"

namespace Quorvane::ConnectionCheck {

engine::Event<> QuorvaneConnectionCheck::InternetConnectionResolutionSuccess;
engine::Event<> QuorvaneConnectionCheck::InternetConnectionResolutionFailed;
engine::Ref<QuorvaneConnectionCheck> QuorvaneConnectionCheck::instance;

namespace {

const bool registered =
    engine::ProcessState::RegisterReset("QuorvaneConnectionCheck", [] { QuorvaneConnectionCheck::Reset(); });

constexpr const char* kSection = "connection";
constexpr const char* kAnswered = "ConnectionCheckAnswered";

// Writes the refused value as compact JSON with non-ASCII characters escaped, so the error stays
// on one line, followed by what is used instead.
void Refuse(const std::string& what, const nlohmann::json& value, const std::string& used) {
  engine::Debug::LogError(std::string("Settings: ") + kSection + "." + what + " is " + value.dump(-1, ' ', true) +
                          "; " + used);
}

// The match is exact and case-sensitive: "Ping" is known, "ping" gives nullopt and so refuses the
// whole endpoint.
std::optional<EndpointCheckMethod> MethodNamed(const std::string& name) {
  if (name == "Ping") return EndpointCheckMethod::Ping;
  if (name == "GET") return EndpointCheckMethod::GET;
  if (name == "GETCheckReturnData") return EndpointCheckMethod::GETCheckReturnData;
  return std::nullopt;
}

// One entry of the endpoint list: {"endpointUrl", "method", "timeout", "expectedReturnData"}.
std::optional<EndpointCheckDefinition> ReadEndpoint(const nlohmann::json& entry) {
  // Works on all or nothing: a field that is present with the wrong type refuses the entry, while
  // an absent optional field keeps the struct's default. {"endpointUrl": "host"} alone becomes a
  // ping with a time-out of 1 second.
  if (!entry.is_object()) return std::nullopt;
  EndpointCheckDefinition endpoint;
  const auto url = entry.find("endpointUrl");
  if (url == entry.end() || !url->is_string() || url->get<std::string>().empty()) return std::nullopt;
  endpoint.endpointUrl = url->get<std::string>();
  if (const auto method = entry.find("method"); method != entry.end()) {
    const auto named = method->is_string() ? MethodNamed(method->get<std::string>()) : std::nullopt;
    if (!named) return std::nullopt;
    endpoint.method = *named;
  }
  if (const auto timeout = entry.find("timeout"); timeout != entry.end()) {
    if (!timeout->is_number()) return std::nullopt;
    // The range is not tested here. A time-out of 0 or -5 is taken as it is and raised to the
    // minimum when the probe is sent.
    endpoint.timeout = timeout->get<float>();
  }
  if (const auto body = entry.find("expectedReturnData"); body != entry.end()) {
    if (!body->is_string()) return std::nullopt;
    endpoint.expectedReturnData = body->get<std::string>();
  }
  return endpoint;
}

}  // namespace

// Defined here and not in the header, where HttpClient is only declared: destroying the unique_ptr
// needs the complete type.
QuorvaneConnectionCheck::QuorvaneConnectionCheck() = default;
QuorvaneConnectionCheck::~QuorvaneConnectionCheck() = default;

void QuorvaneConnectionCheck::Reset() {
  // Clearing the events drops the subscribers of the previous run along with the instance, so none
  // of them hears a later check.
  instance = nullptr;
  InternetConnectionResolutionSuccess.Clear();
  InternetConnectionResolutionFailed.Clear();
}

QuorvaneConnectionCheck* QuorvaneConnectionCheck::Instance() { return engine::FindCachedObjectOfType(instance); }

void QuorvaneConnectionCheck::ApplySettings(const nlohmann::json& section) {
  if (!section.is_object()) return;
  // An absent key leaves the field alone without a message; a present value that is not a boolean,
  // such as 1 or "true", is reported and the field keeps its value.
  auto flag = [&section](const char* key, bool& field) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    if (found->is_boolean())
      field = found->get<bool>();
    else
      Refuse(key, *found, std::string("it stays ") + (field ? "true" : "false"));
  };
  flag("checkConnectionOnSceneLoad", checkConnectionOnSceneLoad);
  flag("checkConnectionOnAllSceneLoad", checkConnectionOnAllSceneLoad);

  if (const auto list = section.find("endpointsToCheck"); list != section.end()) {
    if (!list->is_array()) {
      Refuse("endpointsToCheck", *list, "no endpoint is probed");
    } else {
      // A readable list replaces the endpoints set so far and is not added to them. Refused
      // entries are left out, so later endpoints move up: if entry 0 of three is refused, entries
      // 1 and 2 become endpoints 0 and 1.
      endpointsToCheck.clear();
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "endpointsToCheck[" + std::to_string(i) + "]";
        if (auto endpoint = ReadEndpoint((*list)[i]))
          endpointsToCheck.push_back(std::move(*endpoint));
        else
          Refuse(where, (*list)[i],
                 "an endpoint needs a non-empty endpointUrl, a method of Ping, GET or GETCheckReturnData, a number "
                 "timeout and a text expectedReturnData; it is skipped");
      }
    }
  }
  if (const auto method = section.find("resolutionMethod"); method != section.end()) {
    // Comparing the JSON value directly needs no type test: a number or null equals neither text
    // and ends in the refusal.
    if (*method == "OneUp")
      resolutionMethod = ConnectionResolutionMethod::OneUp;
    else if (*method == "AllUp")
      resolutionMethod = ConnectionResolutionMethod::AllUp;
    else
      Refuse("resolutionMethod", *method, "it is OneUp or AllUp; it stays as it was");
  }
  if (const auto scenes = section.find("specificScenesToCheckConnectionOnLoad"); scenes != section.end()) {
    // Cleared before the type is tested, so a value that is not a list leaves no scene names from
    // earlier settings.
    specificScenesToCheckConnectionOnLoad.clear();
    if (scenes->is_array()) {
      for (const auto& name : *scenes) {
        if (name.is_string())
          specificScenesToCheckConnectionOnLoad.push_back(name.get<std::string>());
        else
          Refuse("specificScenesToCheckConnectionOnLoad", name, "a scene name is a text; it is skipped");
      }
    } else {
      Refuse("specificScenesToCheckConnectionOnLoad", *scenes, "it is a list of scene names; none is used");
    }
  }
  if (const auto answer = section.find("ping"); answer != section.end()) {
    // Text goes to the ping service's own parser; other JSON types count as unreadable without
    // reaching it, and pingAnswer then stays as it was.
    const auto parsed = answer->is_string() ? engine::net::PingService::ParseAnswer(answer->get<std::string>())
                                            : std::nullopt;
    if (parsed)
      pingAnswer = *parsed;
    else
      Refuse("ping", *answer,
             std::string("it is system, answer, refuse or silent; ") + engine::net::PingService::AnswerName(pingAnswer) +
                 " is used");
  }
}

// The first check is the instance for the whole run; a later one neither replaces it nor goes away.
void QuorvaneConnectionCheck::Awake() {
  // Subscribed before the instance test below, so a later component also reacts to scene loads, by
  // its own settings. The flags are read at each load, which lets ApplySettings change them
  // afterwards.
  sceneLoaded_ = engine::SceneManager::sceneLoaded.Subscribe([this](const std::string& scene) {
    // This is the main switch: while it is false, neither the all-scenes flag nor the list of
    // names has an effect. With it true, one of the two must still match the scene.
    if (!checkConnectionOnSceneLoad) return;
    const auto& named = specificScenesToCheckConnectionOnLoad;
    if (checkConnectionOnAllSceneLoad || std::find(named.begin(), named.end(), scene) != named.end())
      CheckConnection();
  });
  if (instance) return;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void QuorvaneConnectionCheck::Start() {
  // Both log subscriptions are in place before the first check starts, so its verdict is logged
  // too.
  failedLine_ = InternetConnectionResolutionFailed.Subscribe([] { engine::Debug::Log("REZOLUCIJA INTERNETA PALA"); });
  successLine_ =
      InternetConnectionResolutionSuccess.Subscribe([] { engine::Debug::Log("REZOLUCIJA INTERNETA USPELA"); });
  CheckConnection();
}

void QuorvaneConnectionCheck::Update() {
  // Flipping the switch starts no check and raises no event; it shows in the next verdict.
  if (developmentKey && engine::Input::GetKeyUp(engine::KeyCode::O)) toggleInternet = !toggleInternet;
}

void QuorvaneConnectionCheck::OnApplicationFocus(bool focused) {
  // Gaining focus while a check runs starts no second one, because CheckConnection turns the
  // request away.
  if (focused) CheckConnection();
}

void QuorvaneConnectionCheck::OnDestroy() {
  // Only the instance clears the static reference; a later component that goes must leave the
  // first one in place.
  if (instance.get() == this) instance = nullptr;
  http_.reset();  // answers still on their way are dropped
  ping_.reset();
}

bool QuorvaneConnectionCheck::HasInternet() const {
  // The development switch comes before the results, so it forces offline under both methods, even
  // with an empty list under AllUp.
  if (toggleInternet) {
    engine::Debug::Log("TOGGLED INTERNET");
    return false;
  }
  auto up = [](const EndpointCheckDefinition& endpoint) { return endpoint.isSuccess; };
  // With two endpoints of which one answered, AllUp gives false and OneUp gives true. An endpoint
  // that has not been probed yet counts as down, since isSuccess starts as false.
  if (resolutionMethod == ConnectionResolutionMethod::AllUp)
    return std::all_of(endpointsToCheck.begin(), endpointsToCheck.end(), up);
  return std::any_of(endpointsToCheck.begin(), endpointsToCheck.end(), up);
}

void QuorvaneConnectionCheck::CheckConnection() {
  // The flag covers the time from here to FinishCheck. Without this test a second round would
  // reset remaining_ while answers of the first were still due, and the count would no longer fit.
  if (startedConnectionCheck) return;
  if (clickBlocker) clickBlocker->SetActive(true);
  startedConnectionCheck = true;
  // Set to the full number before the first probe goes out, so an answer can't bring it to zero
  // while others are still to be sent.
  remaining_ = endpointsToCheck.size();
  if (remaining_ == 0) {
    // Nothing to wait for: the verdict of the empty list, on the next frame as a probe would answer.
    Invoke(kAnswered, 0.f, [this] { FinishCheck(); });
    return;
  }
  // All at once: no probe waits for another. Copies go out, so the list may change while they run.
  for (std::size_t i = 0; i < endpointsToCheck.size(); ++i) {
    // The callback carries the index and not a pointer to the element, since changing the vector
    // could move or remove the element before the answer comes.
    QuorvaneConnectionCheckMethods::Check(*this, endpointsToCheck[i],
                                          [this, i](const EndpointCheckDefinition& answered) { EndpointAnswered(i, answered); });
  }
}

void QuorvaneConnectionCheck::EndpointAnswered(std::size_t index, const EndpointCheckDefinition& answered) {
  // remaining_ is unsigned, so counting down from zero would wrap to a huge number; an answer
  // outside a running check is ignored before it gets that far.
  if (!startedConnectionCheck || remaining_ == 0) return;
  // If the list shrank meanwhile, a result without a place is not stored, but it still counts
  // below, so the check can end.
  if (index < endpointsToCheck.size()) endpointsToCheck[index].isSuccess = answered.isSuccess;
  if (!answered.isSuccess) engine::Debug::Log(answered.endpointUrl + " FAILED!!!");
  if (--remaining_ == 0) FinishCheck();
}

void QuorvaneConnectionCheck::FinishCheck() {
  // Cleared before the event is raised, so a subscriber can call CheckConnection from its handler
  // and get a new check.
  startedConnectionCheck = false;
  if (HasInternet())
    InternetConnectionResolutionSuccess.Raise();
  else
    InternetConnectionResolutionFailed.Raise();
}

engine::net::HttpClient& QuorvaneConnectionCheck::http() {
  if (!http_) {
    engine::net::NetConfig config = net;
    // One worker per endpoint, within 1 to 4: an empty list gives 1, three endpoints give 3, nine
    // give 4. The number is taken when the client is made and stays for its lifetime, as do the
    // settings copied from net.
    config.workerThreads = std::clamp(static_cast<int>(endpointsToCheck.size()), 1, 4);
    http_ = std::make_unique<engine::net::HttpClient>(config);
  }
  return *http_;
}

engine::net::PingService& QuorvaneConnectionCheck::ping() {
  if (!ping_) ping_ = std::make_unique<engine::net::PingService>(net, pingAnswer);
  // Set on each call, so a pingAnswer changed after the service was made still applies to the next
  // ping.
  ping_->SetAnswer(pingAnswer);
  return *ping_;
}

}  // namespace Quorvane::ConnectionCheck
