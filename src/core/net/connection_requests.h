// The handler of the no-connection overlay's tests.
#pragma once

#include "core/net/base_requests.h"

namespace core {

class ConnectionRequests : public BaseRequests {
 public:
  void IsConnectionOK(CallbackFunctionBoolean cf) { Run(Test(std::move(cf))); }

 private:
  Routine Test(CallbackFunctionBoolean cf);
};

}  // namespace core
