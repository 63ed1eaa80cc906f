#pragma once
// The trophies held on each court, one whole number per court position, stored in document "global" under
// "TrophiesByCourt" as the numbers joined by '#' in court order ("120#35#0"). A win adds a court's trophies up
// to its cap, a loss takes them down to 0.
//
//   TrophiesProgress progress;
//   progress.LoadTrophiesByCourt();
//   int gained = progress.IncreaseTrophyAmountWithoutTotalSum(court.index, court.trophiesWin, court.trophiesMax);
//   progress.SaveTrophiesByCourt();

#include <optional>
#include <string>
#include <vector>

class TrophiesProgress {
 public:
  static constexpr const char* kDocument = "global";
  static constexpr const char* kTrophiesByCourtKey = "TrophiesByCourt";
  // What the store answers when nothing was saved.
  static constexpr const char* kNothingStored = "-1";

  // Absent until loaded or sized.
  std::optional<std::vector<int>> trophiesByCourt;

  TrophiesProgress() = default;
  // That many courts, each at 0.
  explicit TrophiesProgress(int size);

  // Reads the stored records. With nothing stored (or a stored text that is not whole numbers joined by '#',
  // which is reported) every court is at 0; otherwise the stored list is merged in
  // (CourtsController::InitializeFromLoadedArray, courts added since the save at 0). Without records yet, the
  // list starts as CourtsController::courtsCount zeros.
  void LoadTrophiesByCourt();
  // Writes the records to "global"/"TrophiesByCourt" and uploads "global"; nothing before there are records.
  void SaveTrophiesByCourt() const;

  // The court's count becomes amount.
  void SetTrophyAmount(int index, int amount);
  // The court's count becomes min(count + amount, maxAmount); answers the sum over all courts.
  int IncreaseTrophyAmount(int index, int amount, int maxAmount);
  // The court's count becomes min(count + amount, maxAmount); answers the change actually made (negative when
  // the count was above maxAmount).
  int IncreaseTrophyAmountWithoutTotalSum(int index, int amount, int maxAmount);
  // The court's count minus amount, not below 0; answers the sum over all courts.
  int DecreaseTrophyAmount(int index, int amount);
  int CalculateTotalTrophies() const;

  // The stored form of the records ("" without records).
  std::string ToText() const;

 private:
  // The court's record, or null with an error line when there is no such court.
  int* Court(int index, const char* operation);
  // min(count + amount, maxAmount); the change made.
  int AddCapped(int index, int amount, int maxAmount, const char* operation);
};
