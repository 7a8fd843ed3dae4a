/*
 * Exercises error reporting and what the player sees of it: records posted to "log/", masked
 * secrets, the console text, the popups and the question before quitting. The tests raise an
 * error, an event or a key press, let time pass, and inspect the requests or the node tree.
 */
#include "core/log/my_logger.h"
#include "core/log/secrets.h"
#include "platform/ui/input.h"
#include "support/bare_core.h"

namespace core {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

using ErrorHub = support::BareCoreTest;

TEST_F(ErrorHub, AnEscapedExceptionIsOneErrorRecordHoweverManyScenesHaveLoaded) {
  // A listener added anew by each scene load would report the exception below twice.
  for (int load = 0; load < 2; ++load) {
    Stage::Load("BareCanvas");
    Pass(0.1);
  }
  // Drops what the loads have sent, so the count and index 0 below refer to the exception alone.
  network->ClearRequests();
  Callback<>(RunOwner(), [] { throw std::runtime_error("boom"); })();

  ASSERT_EQ(Sent("log/"), 1);
  const WebRequest post = network->RequestsTo("log/")[0];
  EXPECT_THAT(post.url, EndsWith("/tag/Production,error/"));
  const Json record = Json::Parse(*post.body);
  EXPECT_EQ(record["message"].AsString(), "boom");
  EXPECT_EQ(record["scene"].AsString(), "BareCanvas");
  EXPECT_EQ(record["eventNum"].AsInt(), 2) << "after \"App Started\"";
}

TEST_F(ErrorHub, AFailingLogNeitherRetriesNorLoops) {
  network->Script("log/", server::Fault::Answer(500), server::DirectNetwork::Always);
  network->ClearRequests();
  // The listener itself throws while an error is being reported, which would go round forever if
  // that exception were reported in turn.
  ErrorManager::Shared().ErrorSent.Add(
      {RunOwner(), [](const LogRecord&) { throw std::runtime_error("again"); }});
  // The byte 0xff is never valid UTF-8, so the record must cope with text that JSON can't carry as
  // it is.
  EventManager::TriggerEvent(eventNames::ErrInternal, {"bytes \xff"});
  Pass(7);
  // Counts requests to every endpoint, so a retry or a connection test would show up too.
  EXPECT_EQ(network->Requests().size(), 1);
}

TEST_F(ErrorHub, SecretsAreMaskedByTheirKeys) {
  // A value ends at "&" or at its closing quote, plain or escaped, and the text around it is kept.
  // The last two cases have a key without a value and stay unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"a?id=7&ref_token=abc&store=android", "a?id=7&ref_token=***&store=android"},
      {R"({"accessToken": "abc","fb_token":"def"})", R"({"accessToken": "***","fb_token":"***"})"},
      {R"(res: {\"ref_token\":\"abc\"})", R"(res: {\"ref_token\":\"***\"})"},
      {"Authorization: Bearer abc", "Authorization: Bearer ***"},
      {"the ref_token is missing", "the ref_token is missing"},
      {"ref_token=", "ref_token="},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(MaskSecrets(text), masked);
}

TEST_F(ErrorHub, TheConsoleKeepsItsLastTwentyLinesOnceItIsStarted) {
  const Ref<Text> output = Node::Create("Console")->Add<Text>();
  MyLogger::SetOutput(output);
  MyLogger::SetDebugEnabled(true);
  MyLogger::Debug("unseen");
  EXPECT_EQ(output->GetText(), "");

  MyLogger::Init();
  // Twenty-one lines are one too many, so "1" drops out and the text begins with "2".
  for (int line = 1; line <= 21; ++line) MyLogger::Debug(std::to_string(line));
  EXPECT_THAT(output->GetText(), StartsWith("2\n3\n"));
  EXPECT_THAT(output->GetText(), EndsWith("\n21"));
}

TEST_F(ErrorHub, TheErrorPopupsOpenOnTheCanvas) {
  EventManager::TriggerEvent(eventNames::Oops);
  EventManager::TriggerEvent(eventNames::Restart);
  Pass(1);
  EXPECT_TRUE(Find("Canvas/SomethingHappend(Clone)"));
  EXPECT_TRUE(Find("Canvas/RestartOnError(Clone)"));
  EXPECT_THAT(Errors(), ElementsAre("ShowPopup SomethingHappend", "ShowPopup RestartOnError"));
}

TEST_F(ErrorHub, TheBackKeyAsksBeforeQuitting) {
  for (const bool quits : {false, true}) {
    Input::PressKey(Input::Key::Back);
    Pass(1);
    // One child means one popup; on the second pass it also shows that the first was gone after
    // "B_Stay".
    EXPECT_EQ(Find("Canvas")->ChildCount(), 1);
    Click(quits ? "B_Quit" : "B_Stay");
    Pass(1);
    EXPECT_EQ(application->IsQuitting(), quits);
  }
}

}  // namespace
}  // namespace core
