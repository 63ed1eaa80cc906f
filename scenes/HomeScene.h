#pragma once
// The home scene, with the menus built so far:
//   Canvas
//     Menus/BaseMenus       the five base panes in the footer's order (Social, Customize, Home, Shop,
//                           Challenges), one shown at a time; the initial menu
//     Menus/ProfileMenu     opened by the header's profile button: its title and Close
//     Header/Bar            coins and gems (each with its plus button, which opens the shop pane), trophies,
//                           Profile
//     Footer/Bar            the five tabs (each shows its pane), Back (instead of the tabs while a menu is open
//                           over a pane)
//     Popups/RatePopup      the rating pop-up with its three choices
//     Popups/ExitPopup      asks to leave the game: Confirm quits, Cancel closes it
//   MenuManager             the registry and the back stack; the back key steps it, then tells the footer
//   HomeController          the start-up, the character and the camera for each tab, the versus screen's
//                           hand-over and the back key at the bottom of the stack
//   CourtCamera             the scene's camera with its sway, at the home pose; the poses courtCameraHomePos
//                           and courtCameraCustomizePos, the character's slots playerSlotHomeMenu (where the
//                           character's holder starts), playerSlotCustomizeMenu and the versus screens'
//                           playerSlotVSMenu and playerSlotVSMenuTournaments (each with its stand at child 0),
//                           placed by content/scenes/HomeScene.json

namespace scenes {

void BuildHomeScene();

}  // namespace scenes
