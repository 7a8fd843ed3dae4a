/*
 * Starts web requests on the current application's network and lets copies of a transfer share one
 * exchange, which the network fills in as it pumps.
 */
#include "platform/net/transfer.h"

#include <stdexcept>

#include "platform/run/application.h"

namespace platform {

struct Transfer::State {
  std::shared_ptr<Exchange> exchange = std::make_shared<Exchange>();

  ~State() { Abort(); }

  void Abort() const {
    // A finished exchange keeps its answer. Otherwise it is failed at once, so waiting code need
    // not see another pump, and the flag tells the network to let go.
    if (exchange->isDone) return;
    exchange->isAborted = true;
    exchange->Fail("The request was aborted");
  }
};

Transfer Transfer::Send(WebRequest request) {
  Transfer transfer;
  transfer.state_ = std::make_shared<State>();
  const auto& exchange = transfer.state_->exchange;
  exchange->request = std::move(request);
  if (const auto& network = Application::Current().Options().network) {
    network->Send(exchange);
  } else {
    exchange->Fail("There is no network");
  }
  return transfer;
}

const Exchange& Transfer::Sent() const {
  if (!state_) throw std::logic_error("The transfer was never sent");
  return *state_->exchange;
}

bool Transfer::IsDone() const { return Sent().isDone; }
float Transfer::Progress() const { return Sent().progress; }
const std::string& Transfer::Url() const { return Sent().request.url; }
const Headers& Transfer::ResponseHeaders() const { return Sent().responseHeaders; }
const std::string& Transfer::Body() const { return Sent().body; }
const std::string& Transfer::Error() const { return Sent().error; }

Wait Transfer::operator co_await() const {
  // The predicate holds its own copy of the transfer, so awaiting a temporary does not abort the
  // request.
  const auto isDone = [transfer = *this] { return transfer.IsDone(); };
  return Until(isDone);
}

}  // namespace platform
