#pragma once
// Social-network SDK stand-in: initialisation with an init and a hide callback, and app activation.

#include <functional>

#include "platform/services/Deferred.h"
#include "platform/services/telemetry/Journal.h"
#include "platform/services/ServiceSettings.h"

namespace engine::services {

class SocialSdk {
 public:
  SocialSdk(Journal& journal, SocialSettings settings);

  bool IsInitialized() const { return initialized_; }
  // onInitialized is called on the main thread on a later frame, whether or not initialisation worked
  // (IsInitialized tells). The hide callback is kept; nothing here ever covers the game.
  void Init(std::function<void()> onInitialized, std::function<void(bool shown)> onHideGame = {});
  void ActivateApp();

  SocialSettings& script() { return settings_; }

 private:
  Journal& journal_;
  SocialSettings settings_;
  bool initialized_ = false;
  std::function<void(bool)> onHideGame_;
  Deferred deferred_;
};

}  // namespace engine::services
