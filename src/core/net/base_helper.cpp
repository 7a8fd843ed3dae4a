/*
 * Takes the code from the second word of a reply's STATUS header, so "HTTP/1.1 200 OK" gives 200.
 * A missing header, fewer than three words or a code that is no number is logged and gives 0,
 * which BaseRequests answers with a connection test.
 */
#include "core/net/base_helper.h"

namespace core {

int BaseHelper::GetResponseCode(const Transfer& transfer) {
  const Headers& headers = transfer.ResponseHeaders();
  const auto status = headers.find("STATUS");
  if (status != headers.end()) return ParseResponseCode(status->second);
  EngineLog::Error(headers.empty() ? "no response headers." : "response headers has no STATUS.");
  return 0;
}

int BaseHelper::ParseResponseCode(std::string_view statusLine) {
  const std::vector<std::string> parts = Split(statusLine, " ");
  if (parts.size() < 3) {
    EngineLog::Error(fmt::format("invalid response status: {}", statusLine));
    return 0;
  }
  const std::optional<int> code = TryParseInt(parts[1]);
  if (!code) EngineLog::Error("invalid response code: " + parts[1]);
  return code.value_or(0);
}

}  // namespace core
