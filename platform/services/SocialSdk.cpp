/*
 * Journals the start and activation of the SDK; Init hands its completion to deferred_, with the
 * outcome already fixed from the settings.
 */
#include "platform/services/SocialSdk.h"

namespace engine::services {

SocialSdk::SocialSdk(Journal& journal, SocialSettings settings) : journal_(journal), settings_(settings) {}

void SocialSdk::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
  journal_.Record("social", "Init");
  onHideGame_ = std::move(onHideGame);
  const bool succeeds = !settings_.initFails;
  deferred_.Post([this, succeeds, onInitialized = std::move(onInitialized)] {
    // Once true it stays true, even if a later Init fails. The callback below runs after a failure
    // too.
    initialized_ = initialized_ || succeeds;
    journal_.Record("social", "Initialized", {{"initialized", initialized_}});
    if (onInitialized) onInitialized();
  });
}

void SocialSdk::ActivateApp() { journal_.Record("social", "ActivateApp", {{"initialized", initialized_}}); }

}  // namespace engine::services
