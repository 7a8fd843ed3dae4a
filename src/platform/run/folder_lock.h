// Keeps a second client out of a data folder for as long as it lives.
#pragma once

#include "platform/io/files.h"

namespace platform {

class FolderLock {
 public:
  // Makes the folder. Throws std::runtime_error when it is unusable or in use.
  explicit FolderLock(const FilePath& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int file_;
};

}  // namespace platform
