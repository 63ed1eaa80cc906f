#pragma once
// The five running skill totals of the player's equipped items and the booster chosen for the next match.
//
// Each total is a FloatVariable asset, so it lives for the whole process and every set raises that asset's
// event. A total the scene leaves unassigned is taken from the asset registry by its name below on first use.
// The customization screen zeroes and rebuilds the totals, upgrades and the lobby's booster change them, and a
// match reads them once when it starts.

#include <vector>

#include "foundation/core/SingletonPattern.h"
#include "foundation/values/FloatVariable.h"
#include "match/skills/ItemSkill.h"
#include "platform/engine/objects/Ref.h"

class SkillsController : public SingletonPattern<SkillsController> {
 public:
  static constexpr const char* kSpeedAsset = "SkillSpeed";
  static constexpr const char* kAccuracyAsset = "SkillAccuracy";
  static constexpr const char* kCoolnessAsset = "SkillCoolness";
  static constexpr const char* kLuckAsset = "SkillLuck";
  static constexpr const char* kStaminaAsset = "SkillStamina";

  engine::Ref<FloatVariable> speed;
  engine::Ref<FloatVariable> accuracy;
  engine::Ref<FloatVariable> coolness;
  engine::Ref<FloatVariable> luck;
  engine::Ref<FloatVariable> stamina;

  float GetSpeed();
  float GetAccuracy();
  float GetCoolness();
  float GetLuck();
  float GetStamina();

  // total += additionalValue; returns the new total.
  float UpdateSpeed(float additionalValue);
  float UpdateAccuracy(float additionalValue);
  float UpdateCoolness(float additionalValue);
  float UpdateLuck(float additionalValue);
  float UpdateStamina(float additionalValue);

  // Adds (removes) each skill's value to (from) the total of its key, in list order. A key outside the five is
  // reported with an error line and the rest of the list still counts.
  void AddSkills(const std::vector<ItemSkill>& skills);
  void RemoveSkills(const std::vector<ItemSkill>& skills);

  // Sets every total to 0: stamina, luck, coolness, accuracy, speed, in that order.
  void ResetSkills();

 private:
  // The asset of a total, looked up by name while the slot is empty; null only when that name is taken by an
  // asset of another type (the registry says so).
  static FloatVariable* Total(engine::Ref<FloatVariable>& slot, const char* assetName);
  static float Get(engine::Ref<FloatVariable>& slot, const char* assetName);
  static float Update(engine::Ref<FloatVariable>& slot, const char* assetName, float additionalValue);
  static void Set(engine::Ref<FloatVariable>& slot, const char* assetName, float value);
  void ApplySkills(const std::vector<ItemSkill>& skills, bool remove);
};
