#include "app/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace app {

namespace {

std::string Text(const nlohmann::json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool Flag(const nlohmann::json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_boolean() && it->get<bool>();
}

std::string Bar(double fill) {
  constexpr int kWidth = 20;
  const int full = static_cast<int>(std::lround(std::clamp(fill, 0.0, 1.0) * kWidth));
  return fmt::format("[{}{}] {:.1f}%", std::string(static_cast<std::size_t>(full), '#'),
                     std::string(static_cast<std::size_t>(kWidth - full), '.'), fill * 100.0);
}

std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    const auto end = path.find('/', start);
    segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return segments;
}

constexpr const char* kOpponentSuffix = "CPU";

bool EndsWithOpponent(const std::string& segment) {
  const std::string suffix = kOpponentSuffix;
  return segment.size() > suffix.size() && segment.compare(segment.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The path with "CPU" taken off the end of every segment: an opponent's widget and the player's twin share it.
std::string SideFreePath(const std::string& path, bool& opponent) {
  opponent = false;
  std::string shared;
  for (std::string segment : Segments(path)) {
    if (EndsWithOpponent(segment)) {
      segment.resize(segment.size() - std::string(kOpponentSuffix).size());
      opponent = true;
    }
    shared += (shared.empty() ? "" : "/") + segment;
  }
  return shared;
}

// What a widget shows, named after its object, or after the nearest object above it whose name says more than
// the widget's part ("Score", "Clock", "PowerBar" rather than "Text", "Label", "Fill").
std::string DisplayName(const std::string& path) {
  static const std::vector<std::string> kParts = {"Text", "Label", "Fill", "Back", "Content", "Face"};
  const std::vector<std::string> segments = Segments(path);
  for (auto it = segments.rbegin(); it != segments.rend(); ++it)
    if (std::find(kParts.begin(), kParts.end(), *it) == kParts.end()) return *it;
  return segments.empty() ? std::string{} : segments.back();
}

bool Below(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

// One line of a canvas: a named value (with the opponent's twin beside the player's) or a control.
struct Line {
  std::string name;
  std::optional<std::string> player;
  std::optional<std::string> opponent;
  std::string control;  // a whole control line; empty for a named value

  std::string Render() const {
    if (!control.empty()) return control;
    if (player && opponent) return name + " " + *player + " : " + *opponent + " " + kOpponentSuffix;
    if (opponent) return name + kOpponentSuffix + " " + *opponent;
    return name + " " + player.value_or("");
  }
};

// The texts below a button or toggle, which are its label and are not shown again on their own.
std::string LabelBelow(const nlohmann::json& items, const std::string& path) {
  std::string label;
  for (const auto& item : items)
    if (Text(item, "kind") == "text" && Below(Text(item, "path"), path))
      label += (label.empty() ? "" : " ") + Text(item, "text");
  return label;
}

std::vector<Line> CanvasLines(const nlohmann::json& items) {
  std::vector<std::string> controls;
  for (const auto& item : items) {
    const std::string kind = Text(item, "kind");
    if (kind == "button" || kind == "toggle") controls.push_back(Text(item, "path"));
  }
  const auto label = [&](const nlohmann::json& item) {
    std::string text = Text(item, "label");
    return text.empty() ? LabelBelow(items, Text(item, "path")) : text;
  };

  std::vector<Line> lines;
  // Named values by their side-free path and kind, so that the opponent's twin joins the player's line.
  std::map<std::string, std::size_t> named;
  const auto add = [&](const std::string& kind, const std::string& path, std::string value) {
    bool opponent = false;
    const std::string key = kind + ":" + SideFreePath(path, opponent);
    const auto found = named.find(key);
    if (found != named.end()) {
      Line& line = lines[found->second];
      std::optional<std::string>& side = opponent ? line.opponent : line.player;
      if (!side) {
        side = std::move(value);
        return;
      }
    }
    Line line;
    line.name = DisplayName(opponent ? SideFreePath(path, opponent) : path);
    (opponent ? line.opponent : line.player) = std::move(value);
    named[key] = lines.size();
    lines.push_back(std::move(line));
  };

  for (const auto& item : items) {
    const std::string kind = Text(item, "kind");
    const std::string path = Text(item, "path");
    if (kind == "text") {
      const bool labelOfControl =
          std::any_of(controls.begin(), controls.end(), [&](const std::string& control) { return Below(path, control); });
      if (!labelOfControl) add(kind, path, Text(item, "text"));
    } else if (kind == "image") {
      add(kind, path, Bar(item.value("fill", 0.0)));
    } else if (kind == "button") {
      lines.push_back({{}, {}, {}, "<" + label(item) + ">" + (Flag(item, "interactable") ? "" : " (off)") + "  tap " + path});
    } else if (kind == "toggle") {
      lines.push_back({{}, {}, {}, std::string("[") + (Flag(item, "isOn") ? 'x' : ' ') + "] " + label(item) + "  tap " + path});
    } else if (kind == "input") {
      lines.push_back(
          {{}, {}, {}, "_" + Text(item, "text") + "_" + (Flag(item, "focused") ? " (typing)" : "") + "  tap " + path});
    }
  }
  return lines;
}

// The names of a list joined by the separator; empty for anything but a list of texts.
std::string Joined(const nlohmann::json& screen, const char* key, const char* separator) {
  std::string joined;
  const auto list = screen.find(key);
  if (list == screen.end() || !list->is_array()) return joined;
  for (const auto& name : *list)
    if (name.is_string()) joined += (joined.empty() ? "" : separator) + name.get<std::string>();
  return joined;
}

}  // namespace

std::string FormatScreen(const nlohmann::json& screen) {
  std::string out;
  // The scene, the back stack in the order it was opened, and what is open now.
  if (const std::string scene = Text(screen, "scene"); !scene.empty()) fmt::format_to(std::back_inserter(out), "Scene {}\n", scene);
  if (const std::string menus = Joined(screen, "menus", " > "); !menus.empty())
    fmt::format_to(std::back_inserter(out), "Menus {}\n", menus);
  if (const std::string open = Joined(screen, "open", ", "); !open.empty())
    fmt::format_to(std::back_inserter(out), "Open {}\n", open);
  const auto canvases = screen.find("canvases");
  if (canvases == screen.end() || !canvases->is_array() || canvases->empty()) return out + "(nothing on screen)\n";
  for (const auto& canvas : *canvases) {
    fmt::format_to(std::back_inserter(out), "== {} ==\n", Text(canvas, "canvas"));
    const auto items = canvas.find("items");
    if (items == canvas.end() || !items->is_array()) continue;
    for (const Line& line : CanvasLines(*items)) fmt::format_to(std::back_inserter(out), "  {}\n", line.Render());
  }
  return out;
}

}  // namespace app
