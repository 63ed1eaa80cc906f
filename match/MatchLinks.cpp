#include "match/MatchLinks.h"

std::function<std::shared_ptr<const ItemBall>()> MatchLinks::playerBallItem;
std::function<std::shared_ptr<const ItemBall>()> MatchLinks::opponentBallItem;
std::function<void(const ItemBall&, engine::MeshRenderer&)> MatchLinks::applyBallItem;
std::function<void(engine::Transform&, bool)> MatchLinks::dressCharacter;
std::function<std::optional<int>()> MatchLinks::currentCourtIndex;
std::function<std::optional<TournamentBots>()> MatchLinks::tournamentMatch;
std::function<void(PlayerController&)> MatchLinks::registerPlayer;
std::function<void(PlayerControllerCPU&)> MatchLinks::registerOpponent;
std::function<bool()> MatchLinks::soloTutorialPhase;
