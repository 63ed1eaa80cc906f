#pragma once
// The rating pop-up's three answers.

namespace QuorvaneGames::Rate {

enum class RateEnum { Rate = 0, Later = 1, No = 2 };

}  // namespace QuorvaneGames::Rate
