#pragma once
// The item categories. The value names, spelled exactly, are the text forms in item ids, stored keys
// ("NewItems_Balls"), the keys of the item queries, package paths and analytics parameters; they are parsed
// case-sensitively.

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class CategoryName { None = 0, Balls = 1, Sneakers = 2, Boosters = 3, Shirts = 4, Shorts = 5, Characters = 6 };

// Every value in ascending order, None first.
inline constexpr std::array<CategoryName, 7> kAllCategoryNames = {
    CategoryName::None,   CategoryName::Balls,  CategoryName::Sneakers,  CategoryName::Boosters,
    CategoryName::Shirts, CategoryName::Shorts, CategoryName::Characters};

constexpr std::string_view ToString(CategoryName category) {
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

// The value whose name is exactly the text; empty for any other text.
std::optional<CategoryName> ParseCategoryName(std::string_view text);
