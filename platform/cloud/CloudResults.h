#pragma once
// What a cloud operation answers. Every request gets exactly one result, on the main thread, in a later frame.

#include <string>
#include <vector>

#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

// How the operation ended, as a task would report it.
enum class TaskStatus { Completed, Faulted, Cancelled };

const char* TaskStatusName(TaskStatus status);

// The fault every request gets once the cloud client is shut down.
inline constexpr const char* kClientShutDown = "The cloud client is shut down; requests fail until it is started again";

// Result of an operation without a payload (writes, fetches, defaults).
struct TaskResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;  // for Faulted
  bool ok() const { return status == TaskStatus::Completed; }
};
using WriteResult = TaskResult;

struct DocumentSnapshot {
  std::string path;  // collection/doc[/collection/doc...]
  std::string id;    // last segment
  bool exists = false;
  bool fromCache = false;
  Fields fields;

  const Value* Get(const std::string& field) const {
    auto found = fields.find(field);
    return found == fields.end() ? nullptr : &found->second;
  }
};

// The four outcomes callers of a single-document read tell apart.
enum class DocumentOutcome { Present, Missing, Faulted, Cancelled };

struct DocumentResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  DocumentSnapshot document;

  DocumentOutcome outcome() const {
    if (status == TaskStatus::Faulted) return DocumentOutcome::Faulted;
    if (status == TaskStatus::Cancelled) return DocumentOutcome::Cancelled;
    return document.exists ? DocumentOutcome::Present : DocumentOutcome::Missing;
  }
};

struct QueryResult {
  TaskStatus status = TaskStatus::Completed;
  std::string error;
  bool fromCache = false;
  std::vector<DocumentSnapshot> documents;  // in id order
};

}  // namespace engine::cloud
