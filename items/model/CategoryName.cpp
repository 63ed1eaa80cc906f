/*
 * Finds a category by comparing the text with each value's ToString name.
 */
#include "items/model/CategoryName.h"

std::optional<CategoryName> ParseCategoryName(std::string_view text) {
  for (CategoryName category : kAllCategoryNames)
    if (ToString(category) == text) return category;
  return std::nullopt;
}
