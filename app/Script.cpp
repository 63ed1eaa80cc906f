/*
 * Turns typed text into commands whose arguments are checked before anything runs them.
 * ParseCommand trims one line, looks its first word up in a table of kinds and tests the remaining
 * text as that kind demands. It answers with a command, with an error text naming the line, or
 * with neither for a blank or comment line. ParseScript passes a whole text through it line by
 * line and sorts the results into commands and errors.
 */
#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/engine/Input.h"
#include "platform/engine/text/Strings.h"

namespace app {

namespace {
// Includes "\r" because std::getline cuts only at the newline, so a script with CRLF line ends
// would otherwise keep one at the end of its arguments.
constexpr std::string_view kLineSpaces = " \t\r";
}  // namespace

ParsedLine ParseCommand(const std::string& raw, int lineNumber) {
  const std::string line(engine::Strings::Trim(raw, kLineSpaces));
  if (line.empty() || line.front() == '#') return {};
  const auto space = line.find(' ');
  const std::string word = line.substr(0, space);
  // Without a blank the argument is set empty by hand: npos + 1 wraps to 0, so substr would hand
  // back the command word as its own argument.
  const std::string rest(space == std::string::npos
                             ? std::string_view{}
                             : engine::Strings::Trim(std::string_view(line).substr(space + 1), kLineSpaces));

  static const std::map<std::string, Command::Kind> kinds{
      {"wait", Command::Kind::Wait},       {"frames", Command::Kind::Frames}, {"tap", Command::Kind::Tap},
      {"press", Command::Kind::Press},     {"release", Command::Kind::Release}, {"hold", Command::Kind::Hold},
      {"back", Command::Kind::Back},       {"type", Command::Kind::Type},     {"link", Command::Kind::Link},
      {"scene", Command::Kind::Scene},
      {"pause", Command::Kind::Pause},     {"resume", Command::Kind::Resume}, {"state", Command::Kind::State},
      {"screen", Command::Kind::Screen},   {"quit", Command::Kind::Quit},
      {"key", Command::Kind::Key},         {"notification", Command::Kind::Notification},
      {"drag", Command::Kind::Drag}};
  const auto found = kinds.find(word);
  auto fail = [&](const std::string& why) {
    return ParsedLine{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
  };
  if (found == kinds.end()) return fail("unknown command '" + word + "'");

  Command command;
  command.kind = found->second;
  command.line = lineNumber;
  switch (command.kind) {
    case Command::Kind::Wait:
    case Command::Kind::Hold: {
      const std::optional<double> seconds = engine::Strings::ParseFloat(rest);
      // NaN needs the isfinite test, since both range comparisons are false for it.
      if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > 86400.0)
        return fail(word + " takes a number of seconds from 0 to 86400");
      command.seconds = *seconds;
      break;
    }
    case Command::Kind::Frames: {
      const std::optional<int> frames = engine::Strings::ParseInt(rest);
      if (!frames || *frames < 0 || *frames > 10000000) return fail("frames takes a whole number from 0 to 10000000");
      command.frames = *frames;
      break;
    }
    case Command::Kind::Tap:
    case Command::Kind::Link:
    case Command::Kind::Scene:
      if (rest.empty()) {
        return fail(word + " needs " + (command.kind == Command::Kind::Tap    ? "an object path"
                                        : command.kind == Command::Kind::Link ? "a link"
                                                                              : "a scene name"));
      }
      command.text = rest;
      break;
    // Empty text is accepted here, unlike for tap, link and scene. Blanks inside the text survive;
    // those around it are already trimmed.
    case Command::Kind::Type:
      command.text = rest;
      break;
    case Command::Kind::Key:
      if (engine::KeyCodeFromName(rest) == engine::KeyCode::None)
        return fail("key takes a letter or one of Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, "
                    "LeftArrow, RightArrow");
      command.text = rest;
      break;
    case Command::Kind::Notification: {
      // "7 2" gives id 7 and button 2. "7" alone has no gap, so substr takes all of it and the
      // button becomes 0.
      const auto gap = rest.find(' ');
      const std::optional<int> id = engine::Strings::ParseInt(rest.substr(0, gap));
      const std::optional<int> button =
          gap == std::string::npos ? std::optional<int>(0) : engine::Strings::ParseInt(rest.substr(gap + 1));
      if (!id || !button || *button < 0 || *button > 3)
        return fail("notification takes a notification id and optionally its action button 1 to 3");
      command.notification = *id;
      command.button = *button;
      break;
    }
    case Command::Kind::Drag: {
      // drag <from> <to> <seconds>, or drag <from> -> <to> <seconds> when a path holds blanks.
      const auto last = rest.find_last_of(' ');
      const std::optional<double> seconds =
          last == std::string::npos ? std::nullopt : engine::Strings::ParseFloat(rest.substr(last + 1));
      const std::string points(last == std::string::npos ? std::string_view{}
                                                         : engine::Strings::Trim(std::string_view(rest).substr(0, last), kLineSpaces));
      // In "A B -> C 1.5" the points are "A B -> C": the arrow is found at 3, and skipping its 4
      // characters leaves "A B" and "C". Without an arrow one blank divides the ends, and a second
      // is refused because the split would be ambiguous.
      const auto arrow = points.find(" -> ");
      const auto gap = arrow != std::string::npos ? arrow : points.find(' ');
      const std::size_t skip = arrow != std::string::npos ? 4 : 1;
      // Missing or unreadable seconds become -1, which the range test below rejects.
      const double duration = seconds.value_or(-1.0);
      if (!std::isfinite(duration) || duration < 0.0 || duration > 60.0 || gap == std::string::npos ||
          (arrow == std::string::npos && points.find(' ', gap + 1) != std::string::npos))
        return fail("drag takes a start, an end (each an object path or x,y in pixels) and 0 to 60 seconds");
      command.text = engine::Strings::Trim(std::string_view(points).substr(0, gap), kLineSpaces);
      command.to = engine::Strings::Trim(std::string_view(points).substr(gap + skip), kLineSpaces);
      command.seconds = duration;
      if (command.text.empty() || command.to.empty())
        return fail("drag takes a start, an end (each an object path or x,y in pixels) and 0 to 60 seconds");
      break;
    }
    default:
      if (!rest.empty()) return fail(word + " takes no argument");
      break;
  }
  return {command, {}};
}

// Goes on after a bad line so that one pass collects the errors of the whole script. Commands may
// therefore be filled even when there are errors, so callers test errors first.
ParsedScript ParseScript(const std::string& text) {
  ParsedScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so "line N" matches the script's own numbering from 1.
    ++number;
    ParsedLine parsed = ParseCommand(line, number);
    if (!parsed.error.empty()) {
      script.errors.push_back(parsed.error);
    } else if (parsed.command) {
      script.commands.push_back(*parsed.command);
    }
  }
  return script;
}

}  // namespace app
