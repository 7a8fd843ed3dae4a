/*
 * Splits a URL with libcurl's parser into the lower-case parts by which requests are allowed and
 * redirects compared.
 */
#include "platform/net/web_address.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

#include "platform/base/strings.h"

namespace platform {
namespace {

std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // With this flag a missing port comes back as the scheme's default, 443 for HTTPS. Other missing
  // parts leave text null.
  curl_url_get(url, part, &text, CURLU_DEFAULT_PORT);
  const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
  return text ? ToLower(text) : "";
}

}  // namespace

// By the parser that will also make the connection, so the two cannot disagree about the host.
std::optional<WebAddress> WebAddress::Parse(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  return WebAddress{.scheme = PartOf(parsed.get(), CURLUPART_SCHEME),
                    .host = PartOf(parsed.get(), CURLUPART_HOST),
                    .port = PartOf(parsed.get(), CURLUPART_PORT)};
}

bool WebAddress::IsLoopback() const {
  in_addr address{};
  // The host must be a complete IPv4 address whose first byte is 127; a name that merely begins
  // with those digits does not parse.
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  return host == "localhost" || host == "[::1]";
}

}  // namespace platform
