/*
 * Holds an exclusive flock on a file in the folder, which the system drops even if the process
 * dies.
 */
#include "platform/run/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const FilePath& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Close-on-exec keeps a program started from this one from inheriting the descriptor, and with
  // it the lock.
  file_ = error ? -1 : open((folder / "client.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file_ < 0) {
    if (!error) error.assign(errno, std::generic_category());
    throw std::runtime_error(
        fmt::format("The data folder {} cannot be used: {}", folder.string(), error.message()));
  }
  if (flock(file_, LOCK_EX | LOCK_NB) != 0) {
    // The destructor does not run after a throwing constructor.
    close(file_);
    throw std::runtime_error(fmt::format("The data folder {} is in use by another client", folder.string()));
  }
}

FolderLock::~FolderLock() { close(file_); }

}  // namespace platform
