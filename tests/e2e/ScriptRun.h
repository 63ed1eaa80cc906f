#pragma once
// One run of `rackshot run` over a data folder, driven by a script, with checks made while the game still
// runs; and the analytics calls of a report counted by event name.

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Script.h"
#include "platform/engine/ProcessState.h"

namespace rackshot::testing {

inline void RunScript(const std::string& dataDir, const std::string& script, const std::function<void(app::Game&)>& check) {
  engine::ProcessState::ResetAll();
  app::Options options;
  options.command = "run";
  options.dataDir = dataDir;
  options.logLevel = "none";
  app::Game game(options);
  std::string error;
  ASSERT_TRUE(game.Start(error)) << error;
  app::Driver driver(game);
  std::ostringstream out;
  for (const auto& command : app::ParseScript(script).commands) driver.Execute(command, out);
  check(game);
}

inline int CountEvents(const nlohmann::json& report, const std::string& name) {
  int count = 0;
  for (const auto& call : report["analytics"])
    count += call["call"] == "LogEvent" && call["arguments"].value("name", std::string()) == name ? 1 : 0;
  return count;
}

}  // namespace rackshot::testing
