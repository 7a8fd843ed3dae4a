// The network of a simulated run: it calls the stand-in's core directly, and can be told to misbehave.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/network.h"
#include "server/request.h"

namespace server {

class Services;

// What happens to a request in place of the plain answer.
struct Fault {
  // The server never sees these three.
  static Fault Answer(int status, std::string body = "");
  static Fault Hang();
  static Fault ConnectionFailure();
  // The server acts, but the client hears nothing.
  static Fault LostReply();
  // The server acts, but the connection breaks before the whole reply has come.
  static Fault CutOff();
  // The request reaches the server twice, and the client hears the second answer.
  static Fault Repeated();
  // The server acts at once; its reply takes this long.
  static Fault Delay(double seconds);
  static Fault Edit(std::function<void(Reply&)> edit);
  static Fault EditJson(std::function<void(Json&)> edit);

  enum class Kind { None, Answer, Hang, ConnectionFailure, LostReply, CutOff, Repeated };
  Kind kind = Kind::None;
  double delay = 0;
  std::function<void(Reply&)> edit;
};

class DirectNetwork : public platform::Network {
 public:
  static constexpr int Always = std::numeric_limits<int>::max();

  explicit DirectNetwork(Services& services) : services_(&services) {}

  // Ends with a slash. A request to any other host fails to connect.
  static std::string BaseUrl() { return "http://stand-in.invalid/"; }

  // An exchange that hears nothing, hung or with its reply lost, fails once it has been silent for
  // `platform::StalledSeconds`, as a real transfer does.
  void Send(std::shared_ptr<platform::Exchange> exchange) override;
  // Also ticks the services.
  void Pump() override;
  bool IsReachable() const override { return isReachable_; }

  // While unreachable, every exchange fails, those under way too.
  void SetReachable(bool isReachable) { isReachable_ = isReachable; }
  // Goes on with restarted services. Exchanges that the old ones left unanswered fail.
  void Reconnect(Services& services);

  // An endpoint is a path without its query ("gameJoin"), or a folder with its slash ("bucket/").
  // Scripts for one endpoint take their turns in the order given.
  void Script(std::string endpoint, Fault fault, int times = 1);
  void ClearScripts() { scripts_.clear(); }
  // Asked for each request that no script takes; an empty source, the default, lets all pass.
  void SetFaultSource(std::function<Fault(const Request&)> source) { faultSource_ = std::move(source); }

  // Exchanges not yet finished.
  size_t OpenExchanges() const { return passages_.size(); }
  // Everything sent so far, in order.
  const std::vector<platform::WebRequest>& Requests() const { return requests_; }
  std::vector<platform::WebRequest> RequestsTo(const std::string& endpoint) const;
  void ClearRequests() { requests_.clear(); }

 private:
  struct Scripted {
    std::string endpoint;
    Fault fault;
    int timesLeft;
  };
  struct Passage;

  Fault TakeFault(const Request& request);
  void Forward(const std::shared_ptr<Passage>& passage);
  void Deliver(Passage& passage) const;

  Services* services_;
  bool isReachable_ = true;
  std::vector<Scripted> scripts_;
  std::function<Fault(const Request&)> faultSource_;
  std::vector<std::shared_ptr<Passage>> passages_;
  std::vector<platform::WebRequest> requests_;
};

}  // namespace server
