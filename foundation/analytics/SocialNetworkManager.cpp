/*
 * Creating the component activates the app if the social service is already initialised, and
 * otherwise starts the initialisation, whose answer arrives in InitCallback.
 */
#include "foundation/analytics/SocialNetworkManager.h"

#include "platform/engine/runtime/Debug.h"
#include "platform/services/Services.h"

void SocialNetworkManager::OnCreated() {
  if (auto* services = engine::services::Services::TryCurrent()) {
    auto& social = services->social();
    if (social.IsInitialized()) {
      social.ActivateApp();
    } else {
      // Both callbacks are static, so they carry no pointer to this component.
      social.Init(InitCallback, OnHideEngine);
    }
  }
  SingletonPattern::OnCreated();
}

void SocialNetworkManager::InitCallback() {
  auto* services = engine::services::Services::TryCurrent();
  if (services && services->social().IsInitialized()) {
    services->social().ActivateApp();
  } else {
    engine::Debug::LogError("Failed to initialize the social network SDK");
  }
}

void SocialNetworkManager::OnHideEngine(bool /*shown*/) {}
