#pragma once
// The versus lobby's skill bars with what the booster pick changed: each of the five bars (speed, accuracy,
// coolness, luck, stamina) shows the player's skill total by its image's fill, and its marker covers the part
// of the bar between the fill compared last and the fill now, green for a gain and red for a loss.
//
//   helper->SetInitialBooster();        // the fills now are what later picks are compared against
//   helper->RefreshSkillsDifference();  // after a pick: markers for the change, then compare against it
//
// Scene set-up: the five bars and their markers (each marker with an image). All bars share the speed bar's
// geometry, measured when the helper is created.

#include <array>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/RectTransform.h"

class VSMenuSkillDifferenceHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> speedProgressBar;
  engine::Ref<engine::ui::RectTransform> accuracyProgressBar;
  engine::Ref<engine::ui::RectTransform> coolnessProgressBar;
  engine::Ref<engine::ui::RectTransform> luckProgressBar;
  engine::Ref<engine::ui::RectTransform> staminaProgressBar;
  engine::Ref<engine::ui::RectTransform> speedDifferenceObj;
  engine::Ref<engine::ui::RectTransform> accuracyDifferenceObj;
  engine::Ref<engine::ui::RectTransform> coolnessDifferenceObj;
  engine::Ref<engine::ui::RectTransform> luckDifferenceObj;
  engine::Ref<engine::ui::RectTransform> staminaDifferenceObj;

  // The fills last compared against.
  float currentSpeed = 0.f;
  float currentAccuracy = 0.f;
  float currentCoolness = 0.f;
  float currentLuck = 0.f;
  float currentStamina = 0.f;

  // The bars' images, looked up when the helper is created.
  engine::Ref<engine::ui::Image> speedImage;
  engine::Ref<engine::ui::Image> accuracyImage;
  engine::Ref<engine::ui::Image> coolnessImage;
  engine::Ref<engine::ui::Image> luckImage;
  engine::Ref<engine::ui::Image> staminaImage;

  // The speed bar's geometry: the x of its far left end, its width, and the markers' height.
  float farLeftPos = 0.f;
  float progressBarWidth = 0.f;
  float defaultHeight = 0.f;

  void SetInitialBooster();
  void RefreshSkillsDifference();

 protected:
  void Awake() override;

 private:
  struct BarView {
    engine::ui::Image* bar;
    engine::ui::RectTransform* marker;
    float* current;
  };
  std::array<BarView, 5> Bars();
  void DrawMarker(engine::ui::RectTransform& marker, float fill, float current) const;
};
