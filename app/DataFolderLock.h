#pragma once
// One running copy of the program per data folder: an advisory lock on a file in the folder, held from the
// start of a run to its end. A second copy on the same folder would write over the first one's saves.

#include <filesystem>
#include <string>

namespace app {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "rackshot.lock";

  // Takes the lock of `folder`; false, with the reason in `error`, when another copy holds it or the lock
  // file cannot be made.
  bool Acquire(const std::filesystem::path& folder, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace app
