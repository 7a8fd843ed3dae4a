/*
 * Checks how a transfer and the routine awaiting it depend on each other. HeldNetwork merely
 * collects exchanges, so the test decides when a reply comes: it stops one of two routines, then
 * finishes both exchanges and sees which body was written.
 */
#include "platform/net/transfer.h"

#include <gmock/gmock.h>

#include "platform/run/application.h"
#include "platform/run/run_state.h"

namespace platform {
namespace {

// Leaves the answering to the test.
struct HeldNetwork : Network {
  void Send(std::shared_ptr<Exchange> exchange) override { sent.push_back(std::move(exchange)); }
  void Pump() override {}
  bool IsReachable() const override { return true; }

  std::vector<std::shared_ptr<Exchange>> sent;
};

// The url is taken by value, so the coroutine keeps its own copy after the caller's temporary is
// gone. The body is written after the wait, so an empty one means the routine never resumed.
Routine Download(std::string url, std::optional<std::string>* body) {
  const Transfer transfer = Transfer::Get(url);
  co_await transfer;
  *body = transfer.Body();
}

TEST(Transfer, ResumesItsRoutineOrIsAbortedWithIt) {
  const TemporaryFolder folder;
  const auto network = std::make_shared<HeldNetwork>();
  Application application({.dataFolder = folder.Path(), .network = network});
  std::optional<std::string> kept;
  std::optional<std::string> dropped;
  RunFor(RunOwner(), Download("https://a.invalid/kept", &kept));
  const Running ended = RunFor(RunOwner(), Download("https://a.invalid/dropped", &dropped));
  application.Step();
  EXPECT_FALSE(kept);

  ended.Stop();
  // Exchanges are in the order the routines were started: 0 is kept, 1 is dropped. The abort shows
  // at once, without another step.
  EXPECT_FALSE(network->sent.at(0)->isAborted);
  EXPECT_TRUE(network->sent.at(1)->isAborted);
  for (const auto& exchange : network->sent) exchange->Finish(200, "reply");
  application.Step();
  EXPECT_EQ(kept, "reply");
  EXPECT_FALSE(dropped);
  // Finishing an aborted exchange with status 200 does not turn it into a success.
  EXPECT_NE(network->sent.at(1)->error, "");
}

}  // namespace
}  // namespace platform
