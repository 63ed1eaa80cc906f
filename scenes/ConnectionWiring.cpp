#include "scenes/ConnectionWiring.h"

#include <algorithm>

#include "foundation/connection/ConnectionCheckIntegration.h"
#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"

namespace scenes {

namespace {

using Quorvane::ConnectionCheck::ConnectionCheckIntegration;
using Quorvane::ConnectionCheck::EndpointCheckMethod;
using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;

// Over the intro's screen, under the transition screen.
constexpr int kIntroSortingOrder = 50;

const char* MethodName(EndpointCheckMethod method) {
  switch (method) {
    case EndpointCheckMethod::Ping: return "Ping";
    case EndpointCheckMethod::GET: return "GET";
    case EndpointCheckMethod::GETCheckReturnData: return "GETCheckReturnData";
  }
  return "?";
}

nlohmann::json ConnectionReport() {
  const QuorvaneConnectionCheck* check = QuorvaneConnectionCheck::Instance();
  if (!check) return nullptr;
  nlohmann::json endpoints = nlohmann::json::array();
  for (const auto& endpoint : check->endpointsToCheck)
    endpoints.push_back(
        {{"endpointUrl", endpoint.endpointUrl}, {"method", MethodName(endpoint.method)}, {"isSuccess", endpoint.isSuccess}});
  return {{"hasInternet", check->HasInternet()},
          {"checking", check->startedConnectionCheck},
          {"toggleInternet", check->toggleInternet},
          {"endpoints", std::move(endpoints)}};
}

// The pop-up goes through the scene's menus when they know it: on the back stack while it shows.
void LinkPopUpToMenus() {
  ConnectionCheckIntegration::globalBackButtonLock = &BackButtonLogic::disableGlobalBackButton;
  ConnectionCheckIntegration::showPopUp = [](engine::GameObject& popUp) {
    MenuManager* menus = MenuManager::Instance();
    if (menus && menus->MenuExists(popUp.name()))
      menus->OpenPopUpMenu(popUp.name());
    else
      popUp.SetActive(true);
  };
  ConnectionCheckIntegration::hidePopUp = [](engine::GameObject& popUp) {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !menus->MenuExists(popUp.name())) {
      popUp.SetActive(false);
      return;
    }
    if (BackButtonLogic* back = BackButtonLogic::Instance())
      std::erase_if(back->st, [&popUp](const BackButtonLogic::BackMenu& entry) { return entry.name == popUp.name(); });
    menus->ClosePopUpMenu(popUp.name());
  };
}

}  // namespace

void BuildNoInternetPopUp(engine::Transform* popups) {
  LinkPopUpToMenus();
  engine::Transform* content = Panel(kNoInternetPopUp, popups, true);
  engine::GameObject* panel = content->parent()->gameObject();
  // The whole screen behind it catches taps: nothing of the game is reached while it shows.
  panel->AddComponent<engine::ui::Image>()->setRaycastTarget(true);
  // The back key does not close it; only a successful check does.
  panel->GetComponent<Menu>()->ignoreSystemBack = true;
  Label("Title", content, "No internet connection", {0.f, 0.7f}, {1.f, 0.9f});
  Label("Message", content, "Check your connection and try again.", {0.f, 0.4f}, {1.f, 0.7f});
  engine::ui::Button* reconnect = ButtonAt("Reconnect", content, "Reconnect", {0.3f, 0.1f}, {0.7f, 0.3f});

  auto* integration = engine::GameObject::Create("ConnectionCheckIntegration")->AddComponent<ConnectionCheckIntegration>();
  integration->globalHolder = panel;
  engine::Ref<ConnectionCheckIntegration> asked = integration;
  reconnect->onClick.AddPersistentListener(integration, [asked] {
    if (asked) asked->CheckConnection();
  });
}

void BuildConnectionCheck() {
  // Kept for the whole run: the first one is the instance.
  auto* check = engine::GameObject::Create("QuorvaneConnectionCheck")->AddComponent<QuorvaneConnectionCheck>();
  check->net = engine::net::NetConfig::FromJson(engine::Settings::Section("net"));
  check->ApplySettings(engine::Settings::Section("connection"));
  check->developmentKey = engine::Settings::GetBool("development.enabled", false);
  engine::ReportSections::Add("connection", ConnectionReport);

  // The intro has no menus of its own: the pop-up gets a screen and a registry of its own.
  engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("ConnectionCanvas", kIntroSortingOrder);
  engine::Transform* menus = Place("Menus", canvas->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  engine::Transform* popups = Place("Popups", canvas->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  BuildNoInternetPopUp(popups);
  MenuRegistry(menus, popups, "");
}

}  // namespace scenes
