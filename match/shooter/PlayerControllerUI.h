#pragma once
// The player's bars on the match screen: the power bar (fill, picture and arrows) and the stamina bar. It
// also starts the player's shooter once the character exists.

#include <memory>

#include "match/launch/IPowerBarView.h"
#include "match/shooter/ShooterBars.h"
#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"

class PlayerController;

class PlayerControllerUI : public ShooterBars, public IPowerBarView {
 public:
  // Picture codes: 1 the normal bar, 2 descending, 3 perfect, 4 air ball.
  engine::Ref<engine::ui::Image> power;
  std::shared_ptr<engine::Sprite> normalBar;
  std::shared_ptr<engine::Sprite> descendingBar;
  std::shared_ptr<engine::Sprite> perfectBar;
  std::shared_ptr<engine::Sprite> airBallBar;
  engine::Ref<PlayerController> playerController;
  int arrows_up_hash = 0;
  int arrows_down_hash = 0;
  int default_hash = 0;
  // The arrows' animator, on the power image's grandparent.
  engine::Ref<engine::anim::Animator> powerBarAnimator;

  // The character holder calls this once the player's character exists.
  void Initialize();
  void UpdateProgressBar(int spriteCode) override;
  void PlayAnimArrowsUp();
  void PlayAnimArrowsDown();
  // Empty bar, arrows at rest.
  void ResetProgressBar();
  void SetupPreferredHand(bool chosenHandIsLeft);

 protected:
  void OnEnable() override;
  void TraceStaminaEnd(float to) const override;
};
