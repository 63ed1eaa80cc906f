#include "foundation/rating/RateControllerAbstract.h"

#include <string_view>

#include "platform/engine/runtime/Debug.h"

namespace {
std::string_view NameOf(RateEnum choice) {
  switch (choice) {
    case RateEnum::Rate:
      return "Rate";
    case RateEnum::Later:
      return "Later";
    case RateEnum::No:
      return "No";
  }
  return "?";
}
}  // namespace

void RateControllerAbstract::Click(RateEnum choice) { engine::Debug::Log("Rating prompt answered: {}", NameOf(choice)); }
