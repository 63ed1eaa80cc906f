/*
 * Compares each skill bar's image fill with the fill stored last time and stretches a marker over
 * the difference. Awake has to run first, as it looks up the images and takes the measurements
 * that DrawMarker uses for all five bars. Both public methods then walk the views from Bars, whose
 * pointers lead back to the stored fills.
 */
#include "match/lobby/VSMenuSkillDifferenceHelper.h"

#include <cmath>

namespace {

engine::ui::Image* ImageOf(const engine::Ref<engine::ui::RectTransform>& rect) {
  return rect ? rect->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void VSMenuSkillDifferenceHelper::Awake() {
  speedImage = ImageOf(speedProgressBar);
  accuracyImage = ImageOf(accuracyProgressBar);
  coolnessImage = ImageOf(coolnessProgressBar);
  luckImage = ImageOf(luckProgressBar);
  staminaImage = ImageOf(staminaProgressBar);
  if (speedProgressBar) {
    progressBarWidth = speedProgressBar->rect().width;
    farLeftPos = speedProgressBar->anchoredPosition().x + progressBarWidth / 2.f;
  }
  if (speedDifferenceObj) defaultHeight = speedDifferenceObj->rect().height;
}

std::array<VSMenuSkillDifferenceHelper::BarView, 5> VSMenuSkillDifferenceHelper::Bars() {
  return {{{speedImage.get(), speedDifferenceObj.get(), &currentSpeed},
           {accuracyImage.get(), accuracyDifferenceObj.get(), &currentAccuracy},
           {coolnessImage.get(), coolnessDifferenceObj.get(), &currentCoolness},
           {luckImage.get(), luckDifferenceObj.get(), &currentLuck},
           {staminaImage.get(), staminaDifferenceObj.get(), &currentStamina}}};
}

void VSMenuSkillDifferenceHelper::SetInitialBooster() {
  for (const BarView& view : Bars())
    if (view.bar) *view.current = view.bar->fillAmount();
}

void VSMenuSkillDifferenceHelper::RefreshSkillsDifference() {
  for (const BarView& view : Bars()) {
    if (!view.bar || !view.marker) continue;
    const float fill = view.bar->fillAmount();
    if (fill != *view.current) {
      DrawMarker(*view.marker, fill, *view.current);
    } else if (auto* image = view.marker->gameObject()->GetComponent<engine::ui::Image>()) {
      image->setEnabled(false);
    }
  }
  // Must follow the loop: stored earlier, the fills would equal their baselines and no marker
  // would show. A second refresh with unchanged fills hides the markers.
  SetInitialBooster();
}

void VSMenuSkillDifferenceHelper::DrawMarker(engine::ui::RectTransform& marker, float fill, float current) const {
  const float change = fill - current;
  if (auto* image = marker.gameObject()->GetComponent<engine::ui::Image>()) {
    image->setEnabled(true);
    image->setColor(change > 0.f ? engine::Color::green() : engine::Color::red());
  }
  marker.setSizeDelta({std::fabs(change) * progressBarWidth, defaultHeight});
  // Fill grows towards smaller x, and the marker centres between both fills: with farLeftPos 100,
  // width 200, current 0.4 and fill 0.6, it is 40 wide at x 0.
  marker.setAnchoredPosition({farLeftPos - progressBarWidth * current - change * progressBarWidth / 2.f, 0.f});
}
