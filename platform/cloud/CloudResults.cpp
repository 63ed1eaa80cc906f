/*
 * Turns a task status into a fixed lowercase word, or "?" for a value outside the enum.
 */
#include "platform/cloud/CloudResults.h"

namespace engine::cloud {

const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Completed: return "completed";
    case TaskStatus::Faulted: return "faulted";
    case TaskStatus::Cancelled: return "cancelled";
  }
  return "?";
}

}  // namespace engine::cloud
