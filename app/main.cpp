// rackshot: runs the game headless from a script, or interactively from the terminal.

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/ScreenText.h"
#include "app/Script.h"

namespace {

// The game, started; null (with the reason on stderr) when it could not start.
std::unique_ptr<app::Game> StartGame(const app::Options& options) {
  auto game = std::make_unique<app::Game>(options);
  std::string error;
  if (!game->Start(error)) {
    std::cerr << "rackshot: error: " << error << '\n';
    return nullptr;
  }
  return game;
}

// Returns 2 when the script cannot be read or has errors, or when the game does not start. Once
// the commands have begun it returns 0, even if one of them ends the loop early, and the report is
// still printed.
int RunScript(const app::Options& options) {
  std::error_code ec;
  // Tested first because opening a folder for reading can succeed on Linux. With the error_code a
  // missing path does not throw; it gives false and is reported by the failed open below.
  if (std::filesystem::is_directory(options.scriptPath, ec)) {
    std::cerr << "rackshot: error: the script " << options.scriptPath << " is a folder, not a file\n";
    return 2;
  }
  std::ifstream in(options.scriptPath);
  if (!in) {
    std::cerr << "rackshot: error: cannot read the script " << options.scriptPath << '\n';
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const app::ParsedScript script = app::ParseScript(text.str());
  // Checked before the game starts, so a script with one bad line runs none of its commands.
  if (!script.errors.empty()) {
    for (const auto& error : script.errors) std::cerr << "rackshot: error: " << options.scriptPath << ": " << error << '\n';
    return 2;
  }
  auto game = StartGame(options);
  if (!game) return 2;
  app::Driver driver(*game);
  for (const auto& command : script.commands)
    if (!driver.Execute(command, std::cout)) break;
  std::cout << game->Report().dump(2) << '\n';
  return 0;
}

bool InputReady(int timeoutMs) {
  // poll also returns above 0 on a hang-up, so the end of piped input counts as ready and getline
  // gets to see it. A timeout (0) or a failure (-1) reads as not ready.
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return ::poll(&fd, 1, timeoutMs) > 0;
}

int Play(const app::Options& options) {
  auto started = StartGame(options);
  if (!started) return 2;
  app::Game& game = *started;
  app::Driver driver(game);
  const bool interactive = ::isatty(STDIN_FILENO);
  std::cout << "rackshot: type commands ('help' lists them, 'quit' stops)\n" << app::FormatScreen(game.Report()["screen"]);
  int lineNumber = 0;
  while (!game.quitRequested()) {
    if (interactive) std::cout << "> " << std::flush;
    // In real time the game advances one frame at a time until input is waiting. Otherwise this
    // loop advances no frames while getline blocks.
    if (options.realtime) {
      while (!game.quitRequested() && !InputReady(0)) game.AdvanceFrames(1);
    }
    std::string line;
    if (!std::getline(std::cin, line)) break;
    const app::ParsedLine parsed = app::ParseCommand(line, ++lineNumber);
    // The parser's table has no "help", so parsed holds an error for it; this test must stay ahead
    // of the error test.
    if (line == "help") {
      std::cout << app::UsageText();
      continue;
    }
    if (!parsed.error.empty()) {
      std::cout << "error: " << parsed.error << '\n';
      continue;
    }
    if (!parsed.command) continue;
    if (!driver.Execute(*parsed.command, std::cout)) break;
    if (parsed.command->kind != app::Command::Kind::Screen && parsed.command->kind != app::Command::Kind::State)
      std::cout << app::FormatScreen(game.Report()["screen"]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::cerr << "rackshot: error: " << parsed.error << "\n\n" << app::UsageText();
    return 2;
  }
  const app::Options& options = *parsed.options;
  if (options.command == "help") {
    std::cout << app::UsageText();
    return 0;
  }
  if (options.command == "run") return RunScript(options);
  return Play(options);
}
