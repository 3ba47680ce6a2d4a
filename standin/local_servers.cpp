/*
 * Builds the game server and the ladder on one shared account API, then tells that API where both
 * listen; each tick afterwards runs the game before the ladder.
 */
#include "standin/local_servers.h"

namespace standin {

LocalServers::LocalServers(LocalServersOptions options) : api_(http_, options.api) {
  LocalGameOptions game;
  game.seed = options.seed;
  game.faults = std::move(options.faults);
  game.times = options.times;
  game.computers = options.computers;
  game_ = std::make_unique<LocalGameServer>(api_, std::move(game));
  // The common seed replaces whatever seed the caller put in the ladder options.
  options.ladder.seed = options.seed;
  ladder_ = std::make_unique<LocalLadder>(api_, options.ladder);
  api_.setGameServers(game_->address(), game_->ports());
  api_.setLadder(ladder_->address(), ladder_->port());
}

LocalServers::~LocalServers() = default;

void LocalServers::Tick(int64_t now) {
  game_->Tick(now);
  ladder_->Tick(now);
}

GameTraffic LocalServers::traffic() const {
  GameTraffic g = game_->traffic();
  const GameTraffic l = ladder_->traffic();
  g.received += l.received;
  g.written += l.written;
  g.queued += l.queued;
  return g;
}

}  // namespace standin
