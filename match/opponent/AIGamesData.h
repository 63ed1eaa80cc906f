#pragma once
// The per-court lists of target values (opponent minus player) of successive matches, and the stored position
// in each list. Consecutive matches on one court walk through its list and start over at its end.
//
// JSON: {"gamesArray": [{"courtName": "Court 1", "gamesArrayForCourt": [-3, -2, ...]}, ...]}, one entry per court
// in court-index order (the order, not the name, selects the court).
//
// The positions are stored under "AIGamesCurrentIndex" in the "global" document: the positions of all courts in
// list order, joined by "#" ("2#0#5"). "-1", also the default, starts every court at its first value. The text
// comes back from the player's cloud copy, so it is read defensively: an entry that is not a whole number or is
// negative reads as 0, missing entries as 0, and entries beyond the known courts are kept.

#include <optional>
#include <string>
#include <vector>

struct CourtIndexWithArray {
  std::string courtName;
  std::vector<int> gamesArrayForCourt;
};

class AIGamesData {
 public:
  static constexpr const char* kIndexKey = "AIGamesCurrentIndex";
  static constexpr const char* kIndexDocument = "global";
  static constexpr const char* kAllAtStart = "-1";

  std::vector<CourtIndexWithArray> gamesArray;
  // The next position in each court's list, loaded from the store on every use.
  std::vector<int> indexesByCourt;
  int currentIndex = 0;  // not read

  // The court's next target value plus the opponent's booster modifier; moves the court's position on (not
  // stored: SaveIndex does that). A court without a list answers 0 with an error line and moves nothing.
  int GetNextGameValue(int courtIndex);
  // The value GetNextGameValue would take next, without the modifier and without moving on.
  int PeekNextGameValue(int courtIndex);
  // Stores the positions and uploads the "global" document.
  void SaveIndex();
  // The smallest and largest value of the court's list (0 and 0 for a court without a list).
  void FindMinAndMaxValueInCourtArray(int courtIndex, int& minValue, int& maxValue);
  void LoadIndexesByCourt();
  // The court index is inside gamesArray and its list is not empty.
  bool HasListForCourt(int courtIndex) const;

  // The lists read from their JSON text; none, with the reason, when the text is not such a list. A court
  // entry that cannot be read keeps its place with an empty list (its court then plays target 0), and a value
  // that is not a whole number is left out; each with an error line.
  static std::optional<AIGamesData> FromJson(const std::string& jsonText, std::string& error);
};
