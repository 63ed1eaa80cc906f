#pragma once
// What the match asks of the code built after it: the item collection (the equipped balls, dressing the
// characters), the courts and tournaments, the tutorial and the match director. Each link is set by the code
// that answers it; an unset link answers nothing (no ball item, no dressing, no court, not a tournament match,
// nobody registered).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

class ItemBall;
class PlayerController;
class PlayerControllerCPU;

// The running tournament's opponent list and how many of its matches were booked.
struct TournamentBots {
  std::vector<int> botDifficulties;
  int totalWins = 0;
  int totalLoses = 0;
};

struct MatchLinks {
  // The first equipped item of category Balls: of the current line-up (the player) or of the opponent's outfit.
  static std::function<std::shared_ptr<const ItemBall>()> playerBallItem;
  static std::function<std::shared_ptr<const ItemBall>()> opponentBallItem;
  // Puts a ball item's look on a renderer's shared material.
  static std::function<void(const ItemBall&, engine::MeshRenderer&)> applyBallItem;
  // Dresses the character whose rig is the given transform (the current line-up or the opponent's outfit),
  // without the ball in its hand.
  static std::function<void(engine::Transform& rig, bool opponent)> dressCharacter;
  // The index of the court being played (GlobalVariables::currentCourtData), nothing without court data.
  static std::function<std::optional<int>()> currentCourtIndex;
  // The running tournament when a tournament match was started, else nothing.
  static std::function<std::optional<TournamentBots>()> tournamentMatch;
  // The match director learns its two shooters.
  static std::function<void(PlayerController&)> registerPlayer;
  static std::function<void(PlayerControllerCPU&)> registerOpponent;
  // Whether the tutorial is in its solo drill (opponent traces only).
  static std::function<bool()> soloTutorialPhase;
};
