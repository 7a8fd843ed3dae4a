// The program kestrune-server, on a fresh data folder and a free port, for as long as this lives.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/journey.h"

namespace support {

class ServerProcess {
 public:
  ServerProcess();
  ~ServerProcess();

  const std::string& Url() const { return url_; }
  const FilePath& Folder() const { return folder_.Path(); }

 private:
  TemporaryFolder folder_;
  pid_t process_ = 0;
  std::string url_;
};

}  // namespace support
