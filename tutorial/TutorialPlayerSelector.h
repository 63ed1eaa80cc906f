#pragma once
// The tutorial court's first step: the new player picks one of two starting characters, each shown with its
// outfit and the skill totals of its starting items. Confirming gives the six starting items, stores the
// choice and the checkpoint, and places the two characters for the tutorial match 3.5 s later.
//
// The component sits on the court's "TutorialController" object; its operations are step actions and button
// handlers bound by the scene (scenes/match/TutorialPickScreen). A character's animated model is its first child.
//
// A stored choice that is neither character id (a resume after the store was edited or damaged) is taken as
// character 0, with an error line, so that the tutorial match can still be played.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"

namespace engine::ui {
class Button;
class Image;
class TextGraphic;
}  // namespace engine::ui

class FloatVariable;
class VSUIManager;

class TutorialPlayerSelector : public engine::Behaviour {
 public:
  // Stored choice: document "customization", key "TutorialSelectedPlayerID".
  static constexpr const char* kDocument = "customization";
  static constexpr const char* kSelectedPlayerKey = "TutorialSelectedPlayerID";
  // The two characters on offer.
  static constexpr const char* kCharacter0 = "Characters#0";
  static constexpr const char* kCharacter1 = "Characters#1";
  // Animation states and trigger of the two models.
  static constexpr const char* kIdleState0 = "IdlePlayer0";
  static constexpr const char* kIdleState1 = "IdlePlayer1";
  static constexpr const char* kSelectedTrigger = "PlayerSelected";
  // The selector's local x over character 0 (character 1: the opposite).
  static constexpr float kSelectorOffsetX = 253.f;
  // Seconds of game time from the first selection to the hint, and from Confirm to the placement.
  static constexpr float kHintDelay = 5.f;
  static constexpr float kPlacementDelay = 3.5f;
  static constexpr const char* kAnalyticsEvent = "qv_tutorial_player_picked";
  static constexpr const char* kAnalyticsParameter = "player_id";

  // One starting set and its skill display.
  class PlayerStartingData {
   public:
    // The display, set on the scene: bars (fill = sum / maximum) and texts (the sum).
    engine::Ref<engine::ui::Image> speedBar;
    engine::Ref<engine::ui::Image> accuracyBar;
    engine::Ref<engine::ui::Image> coolnessBar;
    engine::Ref<engine::ui::Image> luckBar;
    engine::Ref<engine::ui::Image> staminaBar;
    engine::Ref<engine::ui::TextGraphic> speedText;
    engine::Ref<engine::ui::TextGraphic> accuracyText;
    engine::Ref<engine::ui::TextGraphic> coolnessText;
    engine::Ref<engine::ui::TextGraphic> luckText;
    engine::Ref<engine::ui::TextGraphic> staminaText;

    float maxSpeed = 0.f;
    float maxAcc = 0.f;
    float maxCoolness = 0.f;
    float maxLuck = 0.f;
    float maxStamina = 0.f;
    // Sums of the set's level-0 skills.
    int currentSpeed = 0;
    int currentAcc = 0;
    int currentCoolness = 0;
    int currentLuck = 0;
    int currentStamina = 0;
    // Cleared when an item of the set cannot be read: the display then keeps its scene values.
    bool updateVisuals = true;

    // The set's items; the ball and the booster are always "Balls#0" and "Boosters#0".
    void SetPlayerStartingData(const std::string& characterID, const std::string& shirtID, const std::string& shortsID,
                               const std::string& sneakersID);
    void RefreshMaxSkills(float speed, float accuracy, float coolness, float luck, float stamina);
    // Sums the six items' level-0 skills (character, shirt, shorts, sneakers, ball, booster), then shows them
    // unless an item could not be read.
    void SetupPlayerData();
    // Adds one item's level-0 skills to the sums.
    void GetItemDataForID(const std::string& itemID);
    void UpdateSkillVisuals();

    const std::string& CharacterID() const { return characterID_; }
    const std::string& ShirtID() const { return shirtID_; }
    const std::string& ShortsID() const { return shortsID_; }
    const std::string& SneakersID() const { return sneakersID_; }
    const std::string& BallID() const { return ballID_; }
    const std::string& BoosterID() const { return boosterID_; }

   private:
    std::string characterID_;
    std::string shirtID_;
    std::string shortsID_;
    std::string sneakersID_;
    std::string ballID_;
    std::string boosterID_;
  };

  // Scene fields.
  engine::Ref<engine::GameObject> character0;
  engine::Ref<engine::GameObject> character1;
  engine::Ref<engine::ui::Button> buttonSelectPlayer0;
  engine::Ref<engine::ui::Button> buttonSelectPlayer1;
  engine::Ref<engine::ui::Button> buttonConfirm;
  engine::Ref<engine::Transform> selector;
  engine::Ref<engine::GameObject> ballObject0;
  engine::Ref<engine::GameObject> ballObject1;
  engine::Ref<engine::GameObject> messageHolder;
  engine::Ref<engine::GameObject> arrowsHolder;
  engine::Ref<engine::GameObject> tutorialHand;
  engine::Ref<FloatVariable> maxSpeed;
  engine::Ref<FloatVariable> maxAcc;
  engine::Ref<FloatVariable> maxCoolness;
  engine::Ref<FloatVariable> maxLuck;
  engine::Ref<FloatVariable> maxStamina;
  engine::Ref<VSUIManager> vSUIManager;
  // The pick's own screen: hidden once the characters are placed (and at a restore), so that none of it covers
  // the court.
  engine::Ref<engine::GameObject> pickScreen;
  PlayerStartingData startingDataPlayer0;
  PlayerStartingData startingDataPlayer1;

  // Run-time state.
  engine::Ref<engine::GameObject> selectedPlayer;
  engine::Ref<engine::GameObject> otherPlayer;
  engine::Ref<engine::GameObject> selectedBall;
  engine::Ref<engine::GameObject> otherBall;
  const PlayerStartingData* selectedPlayerData = nullptr;  // one of the two sets above
  engine::Vector3 selectorInitialPosition;
  bool firstClick = true;
  bool playerSelected = false;

  // Step action: prepares the two sets and their displays.
  void InitializePlayerSelect();
  void ButtonClicked_SelectPlayer0();
  void ButtonClicked_SelectPlayer1();
  void ButtonClicked_Confirm();
  // Delayed calls.
  void ShowTutorialHandAfterInactivity();
  void ExecuteNextStepsAfterDelay();
  // A resume at PLAYER_SELECTED or INITIAL_SHOTS_DONE: the stored choice's placement.
  void SetupPlayersOnLoadFromCheckpoint();

 private:
  void Select(int index);
  // Character `index` (0 or 1) is the selected one: its set, and the icons of the match screen.
  void Choose(int index);
  void PlacePlayers();
};
