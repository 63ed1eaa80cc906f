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
//   MenuManager             the registry and the back stack; the back key steps it, then tells the footer

namespace scenes {

void BuildHomeScene();

}  // namespace scenes
