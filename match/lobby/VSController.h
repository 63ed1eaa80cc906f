#pragma once
// The versus lobby of the home scene, between the court entry (fee paid, opponent made up) and the court's city
// scene. It shows both players with the fee and the prize, offers up to three booster cards and swaps the
// picked booster's skills into the skill totals, simulates the matchmaking (the opponent walks in after a
// minimum matching time, then an estimated-time countdown runs), and then has the city scene fetched, uses up
// the booster and switches to it, logging the match start. A city that the file store refuses leaves the lobby
// open with a message in place of the countdown and the booster unspent; its Cancel leaves as always. Two copies of the menu exist: "VSMenu" for
// regular matches and "VSMenuTournaments" for a tournament's match; one controller runs both.
//
//   vsController->OnMenuOpened();              // the menus' open action
//   vsController->HandleCPUPlayer();           // once the menu is open and the opponent's model exists
//   vsController->OnMenuClosedWithoutMatch();  // the menus' close action, when no city was asked for
//
// Scene set-up: the texts, card slot holders and skill views of both menus, the three card templates, the city
// downloader and the two opponent holders. The menus hold under "AnimationHolder/Body" the parts
// "PlayersHolder/AnimationHolder" (an animator), its "ScaleHolder/OpponentPlayerShadow", "QuestionMark" and
// the text "MatchingText".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "items/loader/ItemWithThumbnail.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "match/lobby/VSMenuSkillDifferenceHelper.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Template.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "platform/ui/widgets/Button.h"
#include "shell/courts/CourtsAssetDownloaderSO.h"

class CustomizationItem;

class VSController : public engine::Behaviour {
 public:
  static constexpr const char* kMenu = "VSMenu";
  static constexpr const char* kTournamentMenu = "VSMenuTournaments";
  // The remote ranges: "<min>-<max>" in seconds, or one number for both.
  static constexpr const char* kEstimatedTimeRangeKey = "VS_EstimatedTimeRange";
  static constexpr const char* kMatchingTimeRangeKey = "VS_MatchingTimeRange";
  // Shown in the matching text when the city could not be fetched.
  static constexpr const char* kCityDownloadFailedText = "The city could not be downloaded. Tap Cancel to go back.";
  // The opponent's walk-in: its holder's local x, and the seconds it takes.
  static constexpr float kWalkStartX = 1.6f;
  static constexpr float kWalkEndX = 1.34f;
  static constexpr float kWalkDuration = 1.612f;
  static constexpr int kCityButtons = 8;

  engine::Ref<engine::ui::TextGraphic> playerEntryFeeText;
  engine::Ref<engine::ui::TextGraphic> cpuEntryFeeText;
  engine::Ref<engine::ui::TextGraphic> totalRewardText;
  engine::Ref<engine::ui::TextGraphic> playerNameText;
  engine::Ref<engine::ui::TextGraphic> playerNameTextTournaments;
  // The card slots of either menu, one child per slot.
  engine::Ref<engine::Transform> boostersHolder;
  engine::Ref<engine::Transform> boosterHolderTournaments;
  engine::Ref<CourtsAssetDownloaderSO> courtsAssetDownloaderSO;
  // The card of a booster by its rarity (each built with a CardItemTemplateSetup on its root).
  engine::Template commonCardTemplate;
  engine::Template rareCardTemplate;
  engine::Template epicCardTemplate;
  engine::Ref<VSMenuSkillDifferenceHelper> skillDifferenceHelper;
  engine::Ref<VSMenuSkillDifferenceHelper> skillDifferenceHelperTournaments;
  // The home scene's two opponent holders; cpuPlayer is the one of the menu opened, and its animator is the
  // opponent model's (child 0 of child 0 of the holder).
  engine::Ref<engine::Transform> cpuPlayerHolder;
  engine::Ref<engine::Transform> cpuPlayerHolderTournaments;
  engine::Ref<engine::Transform> cpuPlayer;
  engine::Ref<engine::anim::Animator> cpuPlayerAnimator;
  // Found by name when a menu opens.
  engine::Ref<engine::Transform> menuBody;
  engine::Ref<engine::GameObject> cpuPlayerShadow;
  engine::Ref<engine::GameObject> questionMark;
  engine::Ref<engine::ui::TextGraphic> matchingText;
  engine::Ref<engine::anim::Animator> playersHolderAnim;

  // The booster picked now and the slot of its card (-1: none).
  std::shared_ptr<CustomizationItem> currentBoosterItem;
  int currentSelectedButtonIndex = -1;
  // The booster used in the next match (its number within the category), -1 none; the match screen takes it.
  static int currentBoosterSelected;

  float estimatedTimeMinValue = 5.f;
  float estimatedTimeMaxValue = 8.f;
  float matchingTimeMinimalDurationMinValue = 4.f;
  float matchingTimeMinimalDurationMaxValue = 8.f;
  // Real-time clock readings (seconds since the app started).
  double activeMatchingTimeStart = 0.0;
  double activeMatchingTimeEnd = 0.0;

  // The earlier city picker's buttons (New York, Toronto, Paris, Sydney, London, Tokyo, Berlin, LA) and what it
  // remembers; nothing reads the choice.
  std::array<engine::Ref<engine::ui::Button>, kCityButtons> cityButtons;
  int selectedCityNumber = 0;
  std::string selectedCityName;

  // The booster of the next match for the match screen, which takes it once: the value, and -1 from then on.
  static int TakeSelectedBooster();
  // The city the next match is played in: the first number in a tournament's city text during a tournament
  // match, else the entered court's number; 1 to CourtsController::courtsCount. A tournament city text without
  // a number that fits is city 1, with an error line.
  static int SelectedCityNumber();
  // Reads "<min>-<max>" (or one number) into the range; false, with the error line, at the first value that is
  // no number of seconds (ends read before it keep their new values).
  static bool ParseRange(const std::string& text, float& minValue, float& maxValue, std::string& error);

  void OnMenuOpened();
  void HandleCPUPlayer();
  void EquipBooster(std::shared_ptr<CustomizationItem> item, int index, bool hasBooster);
  // The menu closed without a city asked for: the matchmaking stops, the picked booster's skills give way to
  // the line-up booster's again, and nothing stays picked. Does nothing once the city was asked for.
  void OnMenuClosedWithoutMatch();
  void StartCity();
  // The city's download failed: for lack of network it is tried again when the network returns; otherwise the
  // lobby takes the player's choices again and says so.
  void CityDownloadFailed();
  void ConsumeBooster();
  void LoadScene(const std::string& sceneName);
  void ButtonClicked_Cancel();

  void ButtonClicked_PlayNewYork();
  void ButtonClicked_PlayToronto();
  void ButtonClicked_PlayParis();
  void ButtonClicked_PlaySyndey();
  void ButtonClicked_PlayLondon();
  void ButtonClicked_PlayTokyo();
  void ButtonClicked_PlayBerlin();
  void ButtonClicked_PlayLA();

  // The card built in each slot of the open menu (null where none).
  const std::vector<engine::Ref<CardItemTemplateSetup>>& cards() const { return cards_; }
  bool cityRequested() const { return cityRequested_; }

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ReadRemoteRanges();
  void BuildBoosterCards(const std::vector<ItemWithThumbnail>& boosters);
  // A card for the booster in the slot; false (no card) for a rarity without a template.
  bool BuildCard(const ItemWithThumbnail& booster, int slot);
  void RemoveCards();
  VSMenuSkillDifferenceHelper* ActiveSkillDifferenceHelper() const;
  engine::Transform* ActiveBoostersHolder() const;
  void SetInitialBooster() const;
  engine::Routine WalkingCorrection();
  engine::Routine EstimatedTimeCountdown();
  void SelectCity(int number);

  std::vector<engine::Ref<CardItemTemplateSetup>> cards_;
  // The booster whose skills the lobby knows to be in the totals (the line-up's when the menu opened).
  std::shared_ptr<CustomizationItem> boosterInTotals_;
  bool tournamentMenu_ = false;
  bool cityRequested_ = false;
  // Counts the openings, so that a booster list asked for by an earlier opening builds nothing.
  int opening_ = 0;
  engine::Coroutine walking_;
  engine::Coroutine countdown_;
  engine::Subscription remoteValuesLoaded_;
};
