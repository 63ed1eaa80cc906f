#pragma once
// The courts menu's controller ("LeaguesMenu"), its data half: it loads the court list (the cloud document named
// by the remote value "CourtsDataActiveVariant", else the built-in text resource, else the asset's own list),
// builds one card per court, decides in the unlock walk which courts are open, keeps the per-court lock states
// across runs, and enters a court: the fee through the header, the opponent's set-up, the versus menu.
//
// What the rest of the game reads lives in the statics: how many courts there are, the highest court unlocked,
// and the merge of a stored per-court list into the current one.
//
// A court c >= 1 unlocks for the first time when the trophies counted on the courts before it plus its own
// reach its unlocksAt; its card stays locked until the unlock animation (CourtUnlockedAnimationEvent). Once
// unlocked it stays open while the trophies before it are at least unlocksAt - 2 x the previous court's
// trophiesLose, and relocks below that; the trophies of a relocked court and of every court after it are not
// counted, and the header shows the counted total.
//
// Stored in document "global" (uploaded after each write): "TrophiesByCourt" (TrophiesProgress),
// "CourtsNotYetUnlocked" (1: never unlocked) and "CourtsState" (0 unlocked, 1 initial, 2 locked again), each the
// per-court numbers joined by '#'; written when the controller is deactivated.
//
// Scene set-up: allCourtsData (the asset "AllCourtsData" when left unset), courtsAssetDownloaderSO,
// cpuVisualConfig (the versus menu's opponent generator), content (the list the cards go under), courtTemplate
// (a card: its root carries CourtTemplateSetup; its child 0 carries CourtAnimEvents with the unlock animation).
// The versus menu's close hook calls OnVSMenuClosed.
//
// The list's screen: content is the content of a horizontal scroll view (its parent) with a horizontal layout
// group (its spacing is read) and a ScrollSnapHelper; the list rests centred on one card. On release, once the
// list moves at kSnapSpeed or slower, it glides to the nearest card in a quarter of a second (the routine
// "ScrollMoving"); a press stops the glide where it is. The development controls are two buttons under a
// sibling "TEMP" of the scroll view ("ButtonMinusTrophies", "ButtonPlusTrophies", each with a child "Text"),
// which the scene builds only when development features are on; without them nothing changes.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "shell/courts/AllCourtsData.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"
#include "shell/courts/TrophiesProgress.h"

class CourtsController : public engine::Behaviour {
 public:
  // The built-in court list (a text resource).
  static constexpr const char* kCourtsDataPath = "Courts/CourtsData_Default";
  // The remote values: the number of courts shown and the cloud document of the court list.
  static constexpr const char* kNumberOfVisibleCourtsKey = "NumberOfVisibleCourts";
  static constexpr const char* kVariantRemoteKey = "CourtsDataActiveVariant";
  // Stored keys (document "global").
  static constexpr const char* kDocument = "global";
  static constexpr const char* kNotYetUnlockedKey = "CourtsNotYetUnlocked";
  static constexpr const char* kCourtStateKey = "CourtsState";
  // courtState values.
  static constexpr int kUnlocked = 0;
  static constexpr int kInitial = 1;
  static constexpr int kLocked = 2;
  // From this share of a court's trophy cap on, entering it fetches the next court's city ahead.
  static constexpr double kPreDownloadRatio = 0.8;
  static constexpr const char* kVersusMenu = "VSMenu";
  static constexpr const char* kLeaguesMenu = "LeaguesMenu";
  static constexpr const char* kCourtLockedEvent = "qv_court_locked";
  static constexpr const char* kCourtUnlockedEvent = "qv_court_unlocked";
  // The court offers: the offer at position c + 1 of the offer list belongs to court c (c = 1 to 5).
  static constexpr int kLastCourtWithOffer = 5;
  // The list snaps once it moves at this speed or slower (UI units per second).
  static constexpr float kSnapSpeed = 160.f;
  // A snap glides for 1 / kSnapRate seconds; the tutorial's scroll across the list takes kTutorialScrollSeconds.
  static constexpr float kSnapRate = 4.f;
  static constexpr float kTutorialScrollSeconds = 3.f;
  static constexpr const char* kSnapRoutine = "ScrollMoving";
  static constexpr const char* kDevelopmentPanel = "TEMP";

  // The number of courts shown (6 until the remote value says otherwise); lasts for the process.
  static int courtsCount;
  // The ID (1-based) of the highest unlocked court; walked again each time the list is built.
  static int highestUnlockedCourtID;

  // The money offer shown when the fee is out of reach; answers whether one was shown. Filled in by the
  // special offers. Unset: none, so the shop opens at its coins.
  static std::function<bool()> showMoneySpecialOffer;
  // Activates the offer at that position of the offer list (a court's unlock). Filled in by the special
  // offers. Unset: nothing.
  static std::function<void(int position)> activateSpecialOffer;

  static int GetHighestUnlockedCourtID() { return highestUnlockedCourtID; }

  // Merges a loaded list into the current one. A shorter loaded list fills the current list from the front and
  // the rest of it takes the default value (courts added since the save); otherwise the loaded list replaces
  // the current one whole, even when it is longer.
  template <class T>
  static void InitializeFromLoadedArray(std::vector<T>& current, const std::vector<T>& loaded, const T& defaultValue) {
    if (loaded.size() < current.size()) {
      for (std::size_t i = 0; i < current.size(); ++i) current[i] = i < loaded.size() ? loaded[i] : defaultValue;
    } else {
      current = loaded;
    }
  }

  // The whole numbers of a stored "a#b#c"; nothing when any part is not one.
  static std::optional<std::vector<int>> ParseStoredArray(const std::string& text);
  // The numbers joined by '#'.
  static std::string JoinArray(const std::vector<int>& values);

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

  engine::Ref<AllCourtsData> allCourtsData;
  engine::Ref<CourtsAssetDownloaderSO> courtsAssetDownloaderSO;
  // The opponent generator (a component implementing IOpponentSetup).
  engine::Ref<engine::Component> cpuVisualConfig;
  engine::Ref<engine::Transform> content;
  engine::Template courtTemplate;
  // Found on content and its parent.
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> contentRectTransform;
  // Per card: the content's horizontal anchored position at which that card is centred.
  std::vector<float> scrollPositions;
  // The card the development controls act on.
  int TEMP_prevPosIndex = 0;
  int TEMP_CurrentPosIndex = 0;

  // The list has been built in this scene.
  bool isInitialized = false;
  // The trophy records; none before the list is built.
  std::optional<TrophiesProgress> trophiesProgress;
  // An entry is under way (set by a paid entry, cleared by OnVSMenuClosed).
  bool courtSelected = false;
  // The stored form of notYetUnlockedArray, as read.
  std::string notYetUnlocked;
  // Per court: 1 never unlocked, 0 unlocked at least once. None before the list is built.
  std::optional<std::vector<int>> notYetUnlockedArray;
  std::vector<int> courtState;
  std::string courtStateString;
  // The court that has just unlocked for the first time and waits for its animation; -1: none.
  int indexOfUnlockedCourtToAnimate = -1;

  // The court position the list comes to rest on.
  int CurrentPosIndex() const { return currentPosIndex; }
  // The cards, by court position.
  const std::vector<engine::Ref<CourtTemplateSetup>>& Cards() const { return cards; }
  // The court list in use.
  const CourtsData& Courts() const;

  // Builds the list once per scene: the court list is loaded, then ContinueInitialization runs (at once, or
  // when the cloud read answers). A call while a load is under way does nothing.
  void Initialize();
  void ContinueInitialization();
  // Ends the building: the list rests on CurrentPosIndex.
  void InitializeScrollPositions();
  // The unlock walk. index -1 walks with the stored records; another index first sets that court's record to
  // amount.
  void CheckLockedLeagues(int index, int amount);
  void OnLeagueEntryClicked(const SingleCourtData& courtData);
  void OnVSMenuClosed() { courtSelected = false; }
  // Enters the first court as a tap on its card would.
  void Tut_GoToPlayMatch();
  // The end of the unlock animation: the card of the court that waited for it opens.
  void CourtUnlockedAnimationEvent();
  // The home pane's Play: the list is built and its menu opened; outside the tutorial a court unlocked for the
  // first time is brought to the centre and plays its unlock animation, whose event opens its card.
  void ButtonClicked_Play();
  // The tutorial's part of Play: answers true when the tutorial took the tap (its step ends there). Unset: the
  // tutorial is over.
  static std::function<bool()> tutorialPlay;
  // Ends the tutorial's current step (the end of its scroll across the list). Unset: nothing.
  static std::function<void()> tutorialStepDone;

  // The list's glide to the nearest card: StopSnapping stops it where it is, SnapToPosition starts it (both
  // also by name, from the ScrollSnapHelper on the content).
  void StopSnapping();
  void SnapToPosition();
  // The tutorial's scroll: from the last card to the first over kTutorialScrollSeconds, then its step ends.
  void Tut_ScrollFromLastToFirstCourt();
  // The development controls: the current card's court wins or loses its trophies.
  void TEMP_AddTrophiesButton();
  void TEMP_ReduceTrophiesButton();

  CourtsController();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadFromCloud();
  void LoadFromResources();
  // Takes the court list from the text; false, with an error line naming the source, when it is not one.
  bool ReadCourts(const std::string& text, const std::string& source);
  AllCourtsData* CourtsAsset();
  void LoadStates();
  void CreateCards();
  void SaveStates();
  // An unlocked court becomes locked again, and a court that is not unlocked becomes unlocked, each with its event.
  void MarkLocked(int court);
  void MarkUnlocked(int court);
  void LogCourtEvent(const char* name, int court) const;
  // Finds the scroll view, the content's rectangle and the development buttons, once.
  void FindScreenObjects();
  void PlaceContent(float x);
  void RefreshDevelopmentControls(int index);
  void TEMP_ChangeTrophies(bool win);
  engine::Routine ScrollMoving();
  engine::Routine TutorialScroll();

  bool screenFound = false;
  engine::Coroutine snapping;
  engine::Ref<engine::ui::Button> minusTrophies;
  engine::Ref<engine::ui::Button> plusTrophies;

  int currentPosIndex = 0;
  bool loading = false;
  std::vector<engine::Ref<CourtTemplateSetup>> cards;
  engine::Subscription entryClicked;
};
