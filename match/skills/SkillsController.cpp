/*
 * Keeps five running float totals, each held in a shared variable asset, and adds item skills to
 * them or takes them off. The public getters and updaters hand their own slot and asset name to
 * Get or Update, and these, like Set, reach the asset through Total. AddSkills and RemoveSkills
 * share one loop that differs only in the sign of the change. No record is kept of which skills
 * were added, so a removal must be given the same skills again, and ResetSkills is the way back to
 * a known state.
 */
#include "match/skills/SkillsController.h"

#include "platform/engine/objects/Assets.h"
#include "platform/engine/runtime/Debug.h"

// The asset found is stored in the caller's slot, so later calls skip the lookup; while nothing is
// found the slot stays empty and the next call looks again.
FloatVariable* SkillsController::Total(engine::Ref<FloatVariable>& slot, const char* assetName) {
  if (!slot) slot = engine::Assets::Get<FloatVariable>(assetName);
  return slot.get();
}

float SkillsController::Get(engine::Ref<FloatVariable>& slot, const char* assetName) {
  FloatVariable* total = Total(slot, assetName);
  return total ? total->Value() : 0.f;
}

float SkillsController::Update(engine::Ref<FloatVariable>& slot, const char* assetName, float additionalValue) {
  FloatVariable* total = Total(slot, assetName);
  // A missing asset drops the change, and the 0 returned looks the same as a real total of 0.
  if (!total) return 0.f;
  total->SetValue(total->Value() + additionalValue);
  return total->Value();
}

void SkillsController::Set(engine::Ref<FloatVariable>& slot, const char* assetName, float value) {
  if (FloatVariable* total = Total(slot, assetName)) total->SetValue(value);
}

float SkillsController::GetSpeed() { return Get(speed, kSpeedAsset); }
float SkillsController::GetAccuracy() { return Get(accuracy, kAccuracyAsset); }
float SkillsController::GetCoolness() { return Get(coolness, kCoolnessAsset); }
float SkillsController::GetLuck() { return Get(luck, kLuckAsset); }
float SkillsController::GetStamina() { return Get(stamina, kStaminaAsset); }

float SkillsController::UpdateSpeed(float additionalValue) { return Update(speed, kSpeedAsset, additionalValue); }
float SkillsController::UpdateAccuracy(float additionalValue) {
  return Update(accuracy, kAccuracyAsset, additionalValue);
}
float SkillsController::UpdateCoolness(float additionalValue) {
  return Update(coolness, kCoolnessAsset, additionalValue);
}
float SkillsController::UpdateLuck(float additionalValue) { return Update(luck, kLuckAsset, additionalValue); }
float SkillsController::UpdateStamina(float additionalValue) {
  return Update(stamina, kStaminaAsset, additionalValue);
}

void SkillsController::AddSkills(const std::vector<ItemSkill>& skills) { ApplySkills(skills, false); }

void SkillsController::RemoveSkills(const std::vector<ItemSkill>& skills) { ApplySkills(skills, true); }

void SkillsController::ApplySkills(const std::vector<ItemSkill>& skills, bool remove) {
  for (const ItemSkill& skill : skills) {
    // Negated as a float: the int's own negation overflows for its smallest value.
    const float value = static_cast<float>(skill.SkillValue());
    // A skill value of 3 takes a total of 10 to 13 when added and back to 10 when removed.
    const float change = remove ? -value : value;
    switch (skill.SkillKey()) {
      case SkillKey::Accuracy: UpdateAccuracy(change); break;
      case SkillKey::Speed: UpdateSpeed(change); break;
      case SkillKey::Stamina: UpdateStamina(change); break;
      case SkillKey::Coolness: UpdateCoolness(change); break;
      case SkillKey::Luck: UpdateLuck(change); break;
      default: engine::Debug::LogError("There is no skill for key: " + ToString(skill.SkillKey())); break;
    }
  }
}

void SkillsController::ResetSkills() {
  // These are five separate sets, so code that reacts to the change of stamina still reads the old
  // values of the other four.
  Set(stamina, kStaminaAsset, 0.f);
  Set(luck, kLuckAsset, 0.f);
  Set(coolness, kCoolnessAsset, 0.f);
  Set(accuracy, kAccuracyAsset, 0.f);
  Set(speed, kSpeedAsset, 0.f);
}
