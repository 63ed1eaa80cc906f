/*
 * Holds an exclusive, non-blocking flock through one open descriptor, and fd_ alone records
 * whether the lock is held.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  // A lock held from an earlier call is dropped first, even if the new attempt then fails.
  Release();
  const auto file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot make the lock file " + file.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    const int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK ? "another copy of rackshot is running on the data folder " + folder.string()
                                  : "cannot lock the data folder " + folder.string() + " (" + std::strerror(reason) + ")";
    return false;
  }
  fd_ = fd;
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  // Makes a repeated Release, such as the destructor's, return at once.
  fd_ = -1;
}

}  // namespace app
