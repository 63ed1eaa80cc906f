#include "items/model/CategoryName.h"

std::string_view ToString(CategoryName category) {
  switch (category) {
    case CategoryName::None: return "None";
    case CategoryName::Balls: return "Balls";
    case CategoryName::Sneakers: return "Sneakers";
    case CategoryName::Boosters: return "Boosters";
    case CategoryName::Shirts: return "Shirts";
    case CategoryName::Shorts: return "Shorts";
    case CategoryName::Characters: return "Characters";
  }
  return "None";
}

std::optional<CategoryName> ParseCategoryName(std::string_view text) {
  for (CategoryName category : kAllCategoryNames)
    if (ToString(category) == text) return category;
  return std::nullopt;
}
