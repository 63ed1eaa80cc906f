#pragma once
// The tutorial in the home scene, from the played tutorial match to its end:
//   TutorialController              the chain: the pack in the first slot unlocks and opens, the first equip
//                                   and upgrade on the customization screen, the name, Play and the courts
//   TutorialCanvas                  the guidance, above the rest of the UI:
//     TutorialUI/AnimationHolder    the overlay: BlackBg, ClickBlocker, HandHolder (the hand's frame, a button;
//                                   its AnimationHolder/Hand is the hand drawn)
//     TapToContinue                 the whole screen as one button while a message waits for a tap
//     TutorialMessage               the message panel: MessageText, TapToContinueText
//   Canvas/Popups/TutorialNamePopup the name pop-up: NameField, OK
// It is built only while the checkpoint is one of the home scene's (GAMEPLAY_FINISHED to COMPLETED); at
// COMPLETED the controller removes itself and its guidance when it starts.

#include <string>

namespace engine {
class Transform;
}

class CourtsController;
class TutorialController;

namespace scenes {

// The guidance objects of a tutorial scene around its controller, with the message lines of the text resource.
void BuildTutorialGuidance(TutorialController* controller, const std::string& messagesResource);

void BuildHomeTutorial(engine::Transform* menus, engine::Transform* popups, CourtsController* courts);

// The report's "tutorial" section: the checkpoint (number and name), whether the tutorial is finished, and
// while a chain runs its current step's name, the message shown, whether a tap on tap-to-continue is taken and
// the path of the hand's target; in the tutorial court also the picked character ("pick": its object's name,
// null before the pick) and, while the drill counts, its balls ("drill": "scored" and "shots").
void WireTutorialReportSection();

}  // namespace scenes
