#pragma once
// The connectivity check: probes every configured endpoint at once and, when the last one has answered, raises
// InternetConnectionResolutionSuccess or InternetConnectionResolutionFailed by the verdict over all of them;
// never before the next frame. A check runs when the component starts, whenever the app regains focus and,
// as configured, after scene loads; a request while one runs is dropped (the running one covers it).
//
// The first component is the instance and survives scene loads; a later one neither replaces it nor goes
// away. Every probe has a time-out, so every check ends. An empty endpoint list ends on the next frame with
// its verdict (online for AllUp, offline for OneUp).
//
// Scene set-up: ApplySettings (the "connection" section of the settings), or the fields one by one.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/connection/EndpointCheckDefinition.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/net/NetConfig.h"
#include "platform/net/PingService.h"

namespace engine::net {
class HttpClient;
}

namespace Quorvane::ConnectionCheck {

class QuorvaneConnectionCheck : public engine::Behaviour {
 public:
  static engine::Event<> InternetConnectionResolutionSuccess;
  static engine::Event<> InternetConnectionResolutionFailed;

  static QuorvaneConnectionCheck* Instance();

  engine::Ref<engine::GameObject> clickBlocker;  // shown when a check starts; may be absent
  std::vector<EndpointCheckDefinition> endpointsToCheck;
  ConnectionResolutionMethod resolutionMethod = ConnectionResolutionMethod::OneUp;
  bool checkConnectionOnSceneLoad = false;
  bool checkConnectionOnAllSceneLoad = false;
  std::vector<std::string> specificScenesToCheckConnectionOnLoad;
  bool startedConnectionCheck = false;
  // Development switch: the device counts as offline. Releasing the key O flips it while developmentKey is set.
  bool toggleInternet = false;
  bool developmentKey = true;
  // How pings are answered (the system's echo or the stand-in) and the network clients' settings.
  engine::net::PingAnswer pingAnswer = engine::net::PingAnswer::Answer;
  engine::net::NetConfig net;

  QuorvaneConnectionCheck();
  ~QuorvaneConnectionCheck() override;

  // Reads the endpoints, the resolution method, the scene-load checks and the ping answer from a "connection"
  // settings section; entries that cannot be read are skipped with an error line, the rest kept.
  void ApplySettings(const nlohmann::json& section);

  // The verdict over the latest results of all endpoints.
  bool HasInternet() const;
  bool CheckRunning() const { return startedConnectionCheck; }

  // Starts a check unless one runs; its answer comes on a later frame.
  void CheckConnection();

  // The probes' clients, made on first use; they go with the component, and answers still on their way with them.
  engine::net::HttpClient& http();
  engine::net::PingService& ping();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  void EndpointAnswered(std::size_t index, const EndpointCheckDefinition& answered);
  void FinishCheck();

  static engine::Ref<QuorvaneConnectionCheck> instance;
  std::size_t remaining_ = 0;
  std::unique_ptr<engine::net::HttpClient> http_;
  std::unique_ptr<engine::net::PingService> ping_;
  engine::Subscription sceneLoaded_;
  engine::Subscription failedLine_;
  engine::Subscription successLine_;
};

}  // namespace Quorvane::ConnectionCheck
