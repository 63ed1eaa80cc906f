#pragma once
// What a redeem-code check answers.

namespace QuorvaneGames::Packages {

enum class CodeValidityStatus { Valid = 0, Expired = 1, AlreadyUsed = 2, NoCodesLeft = 3, NotValid = 4 };

}  // namespace QuorvaneGames::Packages
