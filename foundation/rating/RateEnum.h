#pragma once
// The rating pop-up's three answers.

enum class RateEnum { Rate = 0, Later = 1, No = 2 };
