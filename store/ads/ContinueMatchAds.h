#pragma once
// The after-match video settings, read from the JSON text of the remote value "ContinueMatchAds":
//   {"missOutOnWinSec": 2, "missOutOnLoseSec": 2, "courtsWinMultiplier": [2, 2, 2, 2, 2],
//    "courtsLoseShow": [1, 1, 0, 1, 1]}
// Per court (indexed by court ID - 1): the win video's coin multiplier (0: no video after a win) and whether a
// video is offered after a loss (0: none). Members that are missing keep the defaults above.

#include <optional>
#include <string>
#include <vector>

namespace Zorvatti::Ads {

class ContinueMatchAds {
 public:
  float missOutOnWinSec = 2.f;
  float missOutOnLoseSec = 2.f;
  std::vector<int> courtsWinMultiplier{2, 2, 2, 2, 2};
  std::vector<int> courtsLoseShow{1, 1, 0, 1, 1};

  // Nothing, with the reason in error, when the text is not a JSON object; a member of the wrong type keeps its
  // default with an error line.
  static std::optional<ContinueMatchAds> FromJson(const std::string& text, std::string& error);

  float MissOutDelay(bool winScreen) const { return winScreen ? missOutOnWinSec : missOutOnLoseSec; }
  // Whether the court's entry for that screen is not 0; nothing for a court beyond the list.
  std::optional<bool> ShowContinueReward(int courtIndex, bool winScreen) const;
};

}  // namespace Zorvatti::Ads
