/*
 * Finds the toast's parts by child position when the object wakes, then moves, fills and replays
 * them on request. The show and text methods check each reference first, so a toast with a part
 * absent quietly skips that step. An enabled toast that finds another one live destroys its own
 * object.
 */
#include "shell/widgets/ToastMessageHandler.h"

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/engine/objects/Objects.h"

engine::Ref<ToastMessageHandler> ToastMessageHandler::instance;

ToastMessageHandler* ToastMessageHandler::Instance() { return engine::FindCachedObjectOfType(instance); }

void ToastMessageHandler::Awake() {
  thisTransform = transform();
  if (transform()->childCount() == 0) return;
  engine::Transform* body = transform()->GetChild(0);
  animationHolder = body->gameObject();
  anim = body->GetComponent<engine::anim::Animator>();
  if (body->childCount() > 1) messageText = body->GetChild(1)->GetComponent<engine::ui::Text>();
}

void ToastMessageHandler::OnEnable() {
  ToastMessageHandler* live = Instance();
  if (live && live != this) engine::Destroy(gameObject());
}

void ToastMessageHandler::OnDisable() { instance = nullptr; }

void ToastMessageHandler::ShowMessage(const engine::Vector3& position) {
  if (thisTransform) thisTransform->setPosition(position);
  ShowMessage();
}

void ToastMessageHandler::ShowMessage() {
  // The body is switched on before Play because an earlier run may have left it hidden.
  if (animationHolder && !animationHolder->activeSelf()) animationHolder->SetActive(true);
  if (anim) anim->Play(kShowState, 0, 0.f);
}

void ToastMessageHandler::SetMessageText(const std::string& message) {
  if (messageText) messageText->setText(GlobalLocalisationManager::GetTranslation(message, message));
}
