/*
 * Turns the argument list into an Options value or a single message saying what is wrong with it.
 * The first argument is the command, and the rest are read from left to right by one index that
 * the flag loop and its value helper share. Parsing stops at the first problem, and the
 * half-filled options are then dropped. A request for help is a success with the command "help",
 * so empty options always come with an error text.
 */
#include "app/Options.h"

#include <type_traits>

#include "platform/engine/time/Clock.h"
#include "platform/engine/text/Culture.h"
#include "platform/engine/text/Strings.h"

namespace app {

namespace {
// Writes to out only on success, so a failed parse leaves the default in place. Integral types go
// to ParseInt and the others to ParseFloat, chosen at compile time.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  std::optional<T> value;
  if constexpr (std::is_integral_v<T>) {
    value = engine::Strings::ParseInt<T>(text);
  } else {
    value = engine::Strings::ParseFloat<T>(text);
  }
  if (value) out = *value;
  return value.has_value();
}
}  // namespace

// The defaults and the year range are written out by hand here, so they have to be changed
// together with the Options struct and the clock's limits. The error for --start-time, by
// contrast, builds its years from the constants.
std::string UsageText() {
  return R"(usage: rackshot <command> [options]

commands:
  run --script FILE   play the commands of FILE headless and print a JSON report
  play                read commands from the terminal and show the screen after each
  help                show this text

options:
  --seed N                 seed of the random source (default 1)
  --data-dir DIR           folder for saves and caches (default: the XDG data and cache folders)
  --config FILE            JSON file of settings over the built-in defaults
  --log-level LEVEL        log, warning, error or none: what reaches stderr (default warning)
  --frames-per-second N    frame rate of headless runs (default 60)
  --realtime               measure frame time and use the real clocks
  --start-time TIME        UTC time at which a headless run's clock starts, ISO 8601 like 2026-01-01T00:00:00Z,
                           of the years 1900 to 2200
                           (default: the real time at launch)
  --link URL               deliver an incoming link at start (may repeat)
  --help                   show this text

script commands (one a line, '#' starts a comment):
  wait <seconds>    frames <n>      tap <object path>   press   release   hold <seconds>
  back              type <text>     link <url>          scene <name>      pause   resume    state   screen
  key <name>        notification <id> [<button>]      quit
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  if (args.empty()) return {std::nullopt, "missing command"};
  std::size_t i = 0;
  options.command = args[i++];
  // The flag spellings become the plain command before the check below, which knows only the three
  // words.
  if (options.command == "--help" || options.command == "-h") options.command = "help";
  if (options.command != "run" && options.command != "play" && options.command != "help")
    return {std::nullopt, "unknown command '" + options.command + "'"};

  // Returns an empty string on success and the problem otherwise. It takes the next argument as it
  // stands, even one that starts with dashes, and moves the shared index past it, so the loop
  // resumes at the following flag.
  auto value = [&](const std::string& flag, std::string& out) -> std::string {
    if (i >= args.size()) return flag + " needs a value";
    out = args[i++];
    return {};
  };
  // A repeated flag overwrites the earlier value, so "--seed 1 --seed 2" leaves 2; only --link
  // collects its values, in the order given.
  while (i < args.size()) {
    const std::string flag = args[i++];
    std::string text;
    std::string problem;
    if (flag == "--help" || flag == "-h") {
      // Replaces the command but does not end the loop, so a bad flag after --help is still
      // reported.
      options.command = "help";
    } else if (flag == "--script") {
      problem = value(flag, options.scriptPath);
    } else if (flag == "--seed") {
      problem = value(flag, text);
      if (problem.empty() && !ParseNumber(text, options.seed)) problem = "--seed takes a whole number";
    } else if (flag == "--data-dir") {
      problem = value(flag, options.dataDir);
    } else if (flag == "--config") {
      problem = value(flag, options.configPath);
    } else if (flag == "--log-level") {
      problem = value(flag, options.logLevel);
      // Checked here because the log setup in Game treats any name it does not know as "error".
      if (problem.empty() && options.logLevel != "log" && options.logLevel != "warning" &&
          options.logLevel != "error" && options.logLevel != "none")
        problem = "--log-level takes log, warning, error or none";
    } else if (flag == "--frames-per-second") {
      problem = value(flag, text);
      // Written so that NaN fails it too.
      if (problem.empty() && (!ParseNumber(text, options.framesPerSecond) ||
                              !(options.framesPerSecond >= 1.0 && options.framesPerSecond <= 1000.0)))
        problem = "--frames-per-second takes a number from 1 to 1000";
    } else if (flag == "--realtime") {
      options.realtime = true;
    } else if (flag == "--start-time") {
      problem = value(flag, text);
      if (problem.empty()) {
        // An empty result means the text could not be taken as a time, which is told apart from a
        // flag that was never given only by the error below.
        options.startTime = engine::Culture::ParseDateTime(text, engine::Culture::Invariant);
        if (!options.startTime)
          problem = "--start-time takes a UTC time of the years " + std::to_string(engine::Clock::kEarliestYear) +
                    " to " + std::to_string(engine::Clock::kLatestYear) + " like 2026-01-01T00:00:00Z";
      }
    } else if (flag == "--link") {
      problem = value(flag, text);
      if (problem.empty()) options.links.push_back(text);
    } else {
      problem = "unknown option '" + flag + "'";
    }
    if (!problem.empty()) return {std::nullopt, problem};
  }
  // Waits until the loop is done, since --script may stand anywhere and --help may have changed
  // the command: "run --help" passes without a script.
  if (options.command == "run" && options.scriptPath.empty()) return {std::nullopt, "run needs --script FILE"};
  return {options, {}};
}

}  // namespace app
