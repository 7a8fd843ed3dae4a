// The handler that posts records to the remote log.
#pragma once

#include "core/log/error_manager.h"
#include "core/net/base_requests.h"

namespace core {

class LogRequests : public BaseRequests {
 public:
  void OnCreate() override;

  void Log(const LogRecord& record) { Post(record, "debug/"); }
  void Error(const LogRecord& record) { Post(record, "error/"); }
  void MemoryUsageLog();

 private:
  void Post(const LogRecord& record, const std::string& topic);
  Json MessageData(const LogRecord& record) const;

  // The log and error lines of this run.
  int EventNum = 0;
};

}  // namespace core
