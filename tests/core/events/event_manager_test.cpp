/*
 * Checks the event bus: listeners with and without a payload share a name but are raised apart,
 * and a listener ends with the node that owns it.
 */
#include "support/bare_core.h"

namespace core {
namespace {

using EventBus = support::BareCoreTest;

TEST_F(EventBus, KeepsTheTwoKindsApartAndEndsListenersWithTheirOwners) {
  std::string heard;
  const Ref<Node> first = Node::Create("First");
  const Ref<Node> second = Node::Create("Second");
  // The call removes both listeners of the first node, yet "b" is still heard in this raise.
  EventManager::StartListening("E", {first, [&] {
                                       heard += "a";
                                       EventManager::StopListening("E", first);
                                     }});
  EventManager::StartListening("E", {first, [&] { heard += "b"; }});
  EventManager::StartListening("E", {second, [&] { heard += "c"; }});
  EventManager::StartListening("E", {second, [&](const EventPayload& payload) { heard += payload.at(1); }});

  EventManager::TriggerEvent("E");
  EXPECT_EQ(heard, "abc") << "a removal counts from the next raise";
  EventManager::TriggerEvent("E");
  EventManager::TriggerEvent("E", NumberPayload({4, 2}));
  // The second raise adds only "c". The third carries a payload and reaches only the payload
  // listener, which adds the element at index 1, "2".
  EXPECT_EQ(heard, "abcc2");

  second->Destroy();
  Pass(0.1);
  EventManager::TriggerEvent("E");
  EXPECT_EQ(heard, "abcc2");
}

}  // namespace
}  // namespace core
