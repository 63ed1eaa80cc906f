#pragma once
// The command line of the rackshot program.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string command;  // "run", "play" or "help"
  std::string scriptPath;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string configPath;
  std::string logLevel = "warning";
  double framesPerSecond = 60.0;
  bool realtime = false;
  // Where the virtual clock of a headless run starts; unset: the real time at launch.
  std::optional<std::chrono::system_clock::time_point> startTime;
  std::vector<std::string> links;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty and help was not asked for
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
