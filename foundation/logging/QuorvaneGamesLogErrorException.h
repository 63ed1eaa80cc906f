#pragma once
// What the crash report of an error line carries: the line's message, nothing else.

#include <stdexcept>
#include <string>

class QuorvaneGamesLogErrorException : public std::runtime_error {
 public:
  explicit QuorvaneGamesLogErrorException(const std::string& message) : std::runtime_error(message) {}

  std::string Message() const { return what(); }
};
