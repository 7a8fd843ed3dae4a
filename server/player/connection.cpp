// The endpoints by which a client checks its line and its clock.
#include "server/modules.h"

namespace server {

std::unique_ptr<Module> MakeConnection(Backend& backend) {
  backend.router.Open(Method::Get, "debug/testConnection", [](const Call&) { return Done(); });
  backend.router.Open(Method::Post, "latencyCheck", [&backend](const Call& call) {
    return Json::Object(
        {{"clientTime", call.body["clientTime"]}, {"serverTime", backend.Now().Milliseconds()}});
  });
  backend.router.Player(Method::Post, "heartbeat", [](const Call&, Account&) { return Done(); });
  return std::make_unique<Module>(backend);
}

}  // namespace server
