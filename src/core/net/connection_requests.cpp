/*
 * Makes a single test and reports true only for a 200 within 2.5 seconds; a later answer counts as
 * no connection.
 */
#include "core/net/connection_requests.h"

namespace core {

Routine ConnectionRequests::Test(CallbackFunctionBoolean cf) {
  constexpr double budgetSeconds = 2.5;
  const int code = co_await ConnectionTest(budgetSeconds);
  cf(code == 200);
}

}  // namespace core
