#pragma once
// Driver commands, as typed in play or written one a line in a script.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Command {
  enum class Kind {
    Wait, Frames, Tap, Press, Release, Hold, Back, Type, Link, Scene, Pause, Resume, State, Screen, Quit, Key,
    Notification, Drag
  };
  Kind kind = Kind::Wait;
  double seconds = 0.0;
  int frames = 0;
  std::string text;  // object path, typed text, link, scene name or key name; a drag's start
  std::string to;    // a drag's end: an object path or "x,y" in screen pixels, as its start
  int notification = 0;  // the id of a shown notification to tap
  int button = 0;        // its action button 1 to 3, or 0 for the notification itself
  int line = 0;
};

struct ParsedLine {
  std::optional<Command> command;  // empty for blank and comment lines, or on error
  std::string error;
};

ParsedLine ParseCommand(const std::string& line, int lineNumber);

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<std::string> errors;  // "line N: ..."
};

ParsedScript ParseScript(const std::string& text);

}  // namespace app
