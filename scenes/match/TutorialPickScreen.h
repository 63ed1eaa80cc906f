#pragma once
// The starting character pick of the tutorial court, under the given canvas:
//   TutorialPick                  the pick's screen; it hides once the characters are placed (or restored)
//     Prompt                      the opening prompt (its text "Text"), shown until the first selection
//     Arrows                      the prompt's arrows (ArrowLeft, ArrowRight), hidden with the prompt
//     Set0, Set1                  each set's skill display: SpeedBar, AccuracyBar, CoolnessBar, LuckBar,
//                                 StaminaBar (each a frame whose child "Fill" is the filled image) and SpeedText,
//                                 AccuracyText, CoolnessText, LuckText, StaminaText
//     SelectPlayer0, SelectPlayer1   the two select buttons, over the left and the right character
//     Selector                    the marker of the chosen character, hidden until the first selection; local x
//                                 -253 over character 0, +253 over character 1
//     Confirm                     the confirm button, hidden until the first selection
//     Hand                        the hint hand, hidden; shown 5 s after the first selection until Confirm
//     Ball0, Ball1                the ball props shown with each character
// The TutorialPlayerSelector goes on the given object (the court's "TutorialController" object) with the two
// characters, the match screen (its versus icons show the two characters) and the five bar maxima (the
// FloatVariable assets TutorialMaxSpeed, TutorialMaxAccuracy, TutorialMaxCoolness, TutorialMaxLuck,
// TutorialMaxStamina). The buttons call the selector's handlers; the step that runs the pick binds
// InitializePlayerSelect and the controller's resume hook SetupPlayersOnLoadFromCheckpoint.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TutorialPlayerSelector;
class VSUIManager;

namespace scenes {

inline const std::string kTutorialPickScreen = "TutorialPick";
// The content names of the bar maxima.
inline const std::string kTutorialMaxSpeed = "TutorialMaxSpeed";
inline const std::string kTutorialMaxAccuracy = "TutorialMaxAccuracy";
inline const std::string kTutorialMaxCoolness = "TutorialMaxCoolness";
inline const std::string kTutorialMaxLuck = "TutorialMaxLuck";
inline const std::string kTutorialMaxStamina = "TutorialMaxStamina";

struct TutorialPickCharacters {
  engine::GameObject* character0 = nullptr;  // shown on the left; its first child is the animated model
  engine::GameObject* character1 = nullptr;  // shown on the right
};

// Builds the pick's screen under the canvas and its selector on the controller's object; answers the selector.
TutorialPlayerSelector* BuildTutorialPickScreen(engine::Transform* canvas, engine::GameObject* controllerObject,
                                                const TutorialPickCharacters& characters, VSUIManager* matchScreen);

}  // namespace scenes
