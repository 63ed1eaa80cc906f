#pragma once
// What the match asks of the code built after it: the item collection (the equipped balls, dressing the
// characters, icons), the shell (menus, the back stack, the header wallet, courts, tournaments, scenes, the
// toast, the player's name), the loot boxes, the season pass, the ads and the tutorial. Each link is set by the
// code that answers it (the scene wiring); an unset link answers nothing: no item, no menu, no court, not a
// tournament match, no box, no season, no video, the tutorial finished.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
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
  // Items: the first equipped item of category Balls of the current line-up (the player) or of the opponent's
  // outfit; a ball item's look on a renderer; dressing a character's rig (without the ball in its hand); the
  // characters' animator sets; the line-ups' booster and character numbers; the thumbnail of a key.
  static std::function<std::shared_ptr<const ItemBall>()> playerBallItem;
  static std::function<std::shared_ptr<const ItemBall>()> opponentBallItem;
  static std::function<void(const ItemBall&, engine::MeshRenderer&)> applyBallItem;
  static std::function<void(engine::Transform& rig, bool opponent)> dressCharacter;
  enum class CharacterAnimation { Gameplay, Cinematic };
  static std::function<void(engine::Transform& rig, CharacterAnimation animation)> switchCharacterAnimation;
  static std::function<std::optional<int>()> opponentBoosterNumber;
  static std::function<int()> playerCharacterNumber;
  static std::function<int()> opponentCharacterNumber;
  static std::function<std::string()> itemCombination;
  static std::function<void(const std::string& key, std::function<void(std::shared_ptr<engine::Sprite>)> done)>
      thumbnail;

  // Courts and tournaments: the court being played (GlobalVariables::currentCourtData), nothing without court
  // data; the running tournament when a tournament match was started; booking its result.
  static std::function<std::optional<MatchCourt>()> currentCourt;
  static std::function<std::optional<TournamentBots>()> tournamentMatch;
  static std::function<void()> tournamentWonMatch;
  static std::function<void()> tournamentLostMatch;
  // Takes back a loss booked at a pause (the record's losses minus one, saved).
  static std::function<void()> tournamentTakeBackLoss;
  // The per-court trophies: loaded, raised up to a maximum (answers the change made), lowered (answers the sum
  // over all courts), saved.
  static std::function<void()> loadTrophiesByCourt;
  static std::function<int(int courtIndex, int amount, int maximum)> increaseCourtTrophies;
  static std::function<int(int courtIndex, int amount)> decreaseCourtTrophies;
  static std::function<void()> saveTrophiesByCourt;
  // The lobby's booster choice (-1 for none), consumed by the match screen.
  static std::function<int()> takeSelectedBooster;

  // Shell: menus, the back stack, scenes, the header wallet, the toast, the player's name.
  static std::function<void(const std::string& menu)> openMenuImmediately;
  static std::function<void(const std::string& popUp)> openPopUpMenu;
  // Adds an action to the named menu's or pop-up's close actions (run at every close).
  static std::function<void(const std::string& menu, std::function<void()> action)> onMenuClosed;
  // One back step that may close the stack's first entry too.
  static std::function<void()> backStepClosingFirst;
  static std::function<void(const std::string& scene)> loadSceneWithTransition;
  static std::function<int()> currentTrophies;
  static std::function<void(int amount, const std::string& mechanism)> addCoins;
  static std::function<void(int amount, const std::string& mechanism)> addDiamonds;
  static std::function<void(int amount, const std::string& mechanism, const std::string& product)> setTrophies;
  static std::function<void(const engine::Vector3& worldPosition)> showToast;
  static std::function<std::string()> playerName;

  // Loot boxes: the next box of the won-box order (remembering the step), keeping that step, the remote order,
  // the occupied slots, the box handed to the home scene in memory, a box's thumbnail and name key.
  static std::function<std::string()> nextLootBox;
  static std::function<void()> saveLootBoxIndex;
  static std::function<void()> overrideLootBoxOrder;
  static std::function<int()> occupiedLootBoxSlots;
  static std::function<void(const std::string& boxId)> setLootBoxToAdd;
  static std::function<std::shared_ptr<engine::Sprite>(const std::string& boxId)> lootBoxThumb;
  static std::function<std::string(const std::string& boxId)> lootBoxName;

  // Season pass: whether the season runs (its points asset is the IntVariable "CurrentTierPoints").
  static std::function<bool()> seasonRunning;

  // Ads: the after-match offer for a court, its delay and multiplier, the video, the interstitial.
  static std::function<bool(int courtId, bool isWin)> showContinueReward;
  static std::function<float(bool isWin)> missoutDelay;
  static std::function<int(int courtId)> rewardMultiplier;
  static std::function<void(bool isWin, std::function<void(bool success)> finished)> showRewardVideo;
  static std::function<void()> showEndOfMatchInterstitial;

  // Tutorial: its checkpoint, whether it is finished, its solo drill, its match's own end and its events.
  static std::function<int()> tutorialCheckpoint;
  static std::function<bool()> tutorialFinished;
  static std::function<bool()> soloTutorialPhase;
  static std::function<void()> tutorialPhaseBranch;
  // The tutorial launcher's shot events, which the tutorial's match screen listens to in place of the
  // player's launcher. Unset (or a null event): that notice stays silent in the tutorial's match.
  struct TutorialShotEvents {
    engine::Event<>* perfectScored = nullptr;
    engine::Event<>* brickBall = nullptr;
    engine::Event<>* airBall = nullptr;
    engine::Event<>* luckScored = nullptr;
  };
  static std::function<TutorialShotEvents()> tutorialShotEvents;
};
