#pragma once
// What the match asks of the code built after it, one group per subsystem that answers it: the item collection
// (the equipped balls, dressing the characters, icons), the courts and tournaments, the shell (menus, the back
// stack, the header wallet, scenes, the toast, the player's name), the loot boxes, the season pass, the ads and
// the tutorial. Each link is set by the code that answers it (the scene wiring); an unset link gives the answer
// written next to it: no item, no menu, no court, not a tournament match, no box, no season, no video, the
// tutorial finished. MatchLinks::Reset (run by the process reset) unsets them all.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Event.h"
#include "platform/engine/runtime/Link.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"

class ItemBall;

// The running tournament's opponent list and how many of its matches were booked.
struct TournamentBots {
  std::vector<int> botDifficulties;
  int totalWins = 0;
  int totalLoses = 0;
  std::string tournamentID;
};

// The court entered from the court list, as the match reads it.
struct MatchCourt {
  std::string courtName;
  int ID = 0;     // 1-based
  int index = 0;  // 0-based
  int entryFee = 0;
  std::string entryFeeString;
  int prize = 0;
  std::string prizeString;
  int trophiesWin = 0;
  int trophiesLose = 0;
  int trophiesMax = 0;
};

struct MatchLinks {
  template <class Signature>
  using Link = engine::Link<Signature>;

  enum class CharacterAnimation { Gameplay, Cinematic };

  // The tutorial launcher's shot events, which the tutorial's match screen listens to in place of the
  // player's launcher. A null event: that notice stays silent in the tutorial's match.
  struct TutorialShotEvents {
    engine::Event<>* perfectScored = nullptr;
    engine::Event<>* brickBall = nullptr;
    engine::Event<>* airBall = nullptr;
    engine::Event<>* luckScored = nullptr;
  };

  // The first equipped item of category Balls of the current line-up (the player) or of the opponent's outfit;
  // a ball item's look on a renderer; dressing a character's rig (without the ball in its hand); the characters'
  // animator sets; the line-ups' booster and character numbers; the thumbnail of a key. Unset: no item, no
  // booster, no character number (the icons keep the scene's sprites), no thumbnail.
  struct Items {
    Link<std::shared_ptr<const ItemBall>()> playerBallItem;
    Link<std::shared_ptr<const ItemBall>()> opponentBallItem;
    Link<void(const ItemBall&, engine::MeshRenderer&)> applyBallItem;
    Link<void(engine::Transform& rig, bool opponent)> dressCharacter;
    Link<void(engine::Transform& rig, CharacterAnimation animation)> switchCharacterAnimation;
    Link<std::optional<int>()> opponentBoosterNumber;
    Link<std::optional<int>()> playerCharacterNumber;
    Link<std::optional<int>()> opponentCharacterNumber;
    Link<std::string()> itemCombination;
    Link<void(const std::string& key, std::function<void(std::shared_ptr<engine::Sprite>)> done)> thumbnail;
  };

  // The court being played (GlobalVariables::currentCourtData), nothing without court data; the running
  // tournament when a tournament match was started; booking its result.
  struct Courts {
    Link<std::optional<MatchCourt>()> currentCourt;
    Link<std::optional<TournamentBots>()> tournamentMatch;
    Link<void()> tournamentWonMatch;
    Link<void()> tournamentLostMatch;
    // Takes back a loss booked at a pause (the record's losses minus one, saved).
    Link<void()> tournamentTakeBackLoss;
    // The per-court trophies: loaded, raised up to a maximum (answers the change made, 0 unset), lowered
    // (answers the sum over all courts, nothing unset), saved.
    Link<void()> loadTrophiesByCourt;
    Link<int(int courtIndex, int amount, int maximum)> increaseCourtTrophies;
    Link<std::optional<int>(int courtIndex, int amount)> decreaseCourtTrophies;
    Link<void()> saveTrophiesByCourt;
    // The lobby's booster choice (-1 for none), consumed by the match screen.
    Link<int()> takeSelectedBooster{-1};

    bool IsTournamentMatch() const { return tournamentMatch().has_value(); }
  };

  // Menus, the back stack, scenes, the header wallet, the toast, the player's name (unset: empty).
  struct Shell {
    Link<void(const std::string& menu)> openMenuImmediately;
    Link<void(const std::string& popUp)> openPopUpMenu;
    // Adds an action to the named menu's or pop-up's close actions (run at every close).
    Link<void(const std::string& menu, std::function<void()> action)> onMenuClosed;
    // One back step that may close the stack's first entry too.
    Link<void()> backStepClosingFirst;
    Link<void(const std::string& scene)> loadSceneWithTransition{[](const std::string& scene) {
      engine::Debug::LogError("VSUIManager: no scene service; \"" + scene + "\" is not loaded");
    }};
    Link<int()> currentTrophies;
    Link<void(int amount, const std::string& mechanism)> addCoins{[](int amount, const std::string& mechanism) {
      engine::Debug::LogError("VSUIManager: no wallet; " + std::to_string(amount) + " coins (" + mechanism +
                              ") not paid");
    }};
    Link<void(int amount, const std::string& mechanism)> addDiamonds{[](int amount, const std::string& mechanism) {
      engine::Debug::LogError("VSUIManager: no wallet; " + std::to_string(amount) + " gems (" + mechanism +
                              ") not paid");
    }};
    Link<void(int amount, const std::string& mechanism, const std::string& product)> setTrophies;
    Link<void(const engine::Vector3& worldPosition)> showToast;
    Link<std::string()> playerName;
  };

  // The next box of the won-box order (remembering the step; unset: none), keeping that step, the remote order,
  // the occupied slots, the box handed to the home scene in memory, a box's thumbnail (unset: the image keeps
  // its sprite) and name key (unset: the box's ID).
  struct LootBoxes {
    Link<std::string()> nextLootBox;
    Link<void()> saveLootBoxIndex;
    Link<void()> overrideLootBoxOrder;
    Link<int()> occupiedLootBoxSlots;
    Link<void(const std::string& boxId)> setLootBoxToAdd;
    Link<std::optional<std::shared_ptr<engine::Sprite>>(const std::string& boxId)> lootBoxThumb;
    Link<std::string(const std::string& boxId)> lootBoxName{[](const std::string& boxId) { return boxId; }};
  };

  // Whether the season runs (its points asset is the IntVariable "CurrentTierPoints").
  struct SeasonPass {
    Link<bool()> seasonRunning;
  };

  // The after-match offer for a court, its delay and multiplier, the video, the interstitial. Unset: no offer,
  // the default delay and multiplier, no video.
  struct Ads {
    static constexpr int kDefaultRewardMultiplier = 2;
    static constexpr float kDefaultMissoutDelay = 2.f;

    Link<bool(int courtId, bool isWin)> showContinueReward;
    Link<float(bool isWin)> missoutDelay{kDefaultMissoutDelay};
    Link<int(int courtId)> rewardMultiplier{kDefaultRewardMultiplier};
    Link<void(bool isWin, std::function<void(bool success)> finished)> showRewardVideo{
        [](bool, const std::function<void(bool)>&) {
          engine::Debug::LogError("VSUIManager: no ads service; the reward video is not shown");
        }};
    Link<void()> showEndOfMatchInterstitial;
  };

  // Its checkpoint (unset: the last), whether it is finished (unset: yes), its solo drill, its match's own end
  // and its launcher's shot events.
  struct Tutorial {
    Link<int()> tutorialCheckpoint{6};
    Link<bool()> tutorialFinished{true};
    Link<bool()> soloTutorialPhase;
    Link<void()> tutorialPhaseBranch;
    Link<TutorialShotEvents()> tutorialShotEvents{[] {
      engine::Debug::LogError("VSUIManager: no tutorial launcher events; the tutorial's shot notices stay silent");
      return TutorialShotEvents{};
    }};
  };

  static Items items;
  static Courts courts;
  static Shell shell;
  static LootBoxes lootBoxes;
  static SeasonPass seasonPass;
  static Ads ads;
  static Tutorial tutorial;

  // Unsets every link; registered with the process reset.
  static void Reset();
};
