#pragma once
// A picture on the UI: a sprite tinted by the colour, optionally filled only in part (bars, timers).

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown in place of the sprite while set.
  const std::shared_ptr<engine::Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
  void setOverrideSprite(std::shared_ptr<engine::Sprite> sprite) { override_ = std::move(sprite); }

  ImageType type() const { return type_; }
  void setType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Clamped to 0..1 (a value that is not a number reads as 0).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool value) { preserveAspect_ = value; }

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

 private:
  std::shared_ptr<engine::Sprite> sprite_;
  std::shared_ptr<engine::Sprite> override_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
