#include "app/ScreenText.h"

#include <cmath>
#include <sstream>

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
  return "[" + std::string(static_cast<std::size_t>(full), '#') + std::string(static_cast<std::size_t>(kWidth - full), '.') + "] " +
         std::to_string(static_cast<int>(std::lround(fill * 100.0))) + "%";
}

}  // namespace

std::string FormatScreen(const nlohmann::json& screen) {
  std::ostringstream out;
  const auto canvases = screen.find("canvases");
  if (canvases == screen.end() || !canvases->is_array() || canvases->empty()) return "(nothing on screen)\n";
  for (const auto& canvas : *canvases) {
    out << "== " << Text(canvas, "canvas") << " ==\n";
    const auto items = canvas.find("items");
    if (items == canvas.end() || !items->is_array()) continue;
    for (const auto& item : *items) {
      const std::string kind = Text(item, "kind");
      const std::string path = Text(item, "path");
      if (kind == "text") {
        out << "  " << Text(item, "text") << "\n";
      } else if (kind == "image") {
        out << "  " << Bar(item.value("fill", 0.0)) << "  " << path << "\n";
      } else if (kind == "button") {
        out << "  <" << Text(item, "label") << ">" << (Flag(item, "interactable") ? "" : " (off)") << "  tap " << path
            << "\n";
      } else if (kind == "toggle") {
        out << "  [" << (Flag(item, "isOn") ? 'x' : ' ') << "] " << Text(item, "label") << "  tap " << path << "\n";
      } else if (kind == "input") {
        out << "  _" << Text(item, "text") << "_" << (Flag(item, "focused") ? " (typing)" : "") << "  tap " << path
            << "\n";
      }
    }
  }
  return out.str();
}

}  // namespace app
