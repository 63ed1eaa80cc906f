#include "shell/scenes/TransitionTips.h"

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "platform/engine/runtime/ProcessState.h"

std::string TransitionTips::currentTip;
bool TransitionTips::showSameTipOnEnable = false;

namespace {
const bool registered = engine::ProcessState::RegisterReset("TransitionTips", [] { TransitionTips::Reset(); });

// A tip's text id doubles as its default text.
void Show(engine::ui::TextGraphic* text, const std::string& tip) {
  if (text) text->setText(GlobalLocalisationManager::GetTranslation(tip, tip));
}
}  // namespace

void TransitionTips::Reset() {
  currentTip.clear();
  showSameTipOnEnable = false;
}

void TransitionTips::DrawNextTransitionTip() {
  if (!tipsDataScriptableObj) return;
  currentTip = tipsDataScriptableObj->GetNextTip();
  Show(tipsTextRef.get(), currentTip);
  showSameTipOnEnable = true;
}

// The next tips view to show up repeats the tip just drawn, once.
void TransitionTips::OnEnable() {
  if (!showSameTipOnEnable) return;
  Show(tipsTextRef.get(), currentTip);
  showSameTipOnEnable = false;
}
