/*
 * Carries exchanges over HTTP and HTTPS without blocking. Send only queues a hop; the next Pump
 * checks it, hands it to libcurl and moves whatever bytes are ready for the running calls. A
 * finished call either settles its exchange or yields a redirected hop, which joins the same queue
 * and meets the same checks one pump later. The exchange is shared with its sender, who reads the
 * outcome from its fields and may abort it between pumps.
 */
#include "platform/net/curl_network.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/strings.h"
#include "platform/net/web_address.h"

namespace platform {
namespace {

// The first request counts 0, so the fifth redirect still goes out with a count of 5 and the sixth
// is refused.
constexpr int MaxRedirects = 5;
constexpr long ConnectSeconds = 15;
// A pump reads a bounded number of buffers, so their size sets the speed of a download.
constexpr long BufferBytes = 256 << 10;

// One step of an exchange: its first request, or one that a redirect led to.
struct Hop {
  std::shared_ptr<Exchange> exchange;
  WebRequest request;
  int redirects = 0;
};

// Has to pass before a Call is built, since later code parses the same URL again and uses the
// result unchecked. A line break in a header would begin another header line.
std::optional<std::string> ReasonToRefuse(const Hop& hop) {
  const auto address = WebAddress::Parse(hop.request.url);
  if (!address) return "The address is malformed";
  if (!address->IsAllowed()) return "Only HTTPS may leave this machine";
  if (hop.redirects > MaxRedirects) return "Too many redirects";
  for (const auto& [name, value] : hop.request.headers) {
    if ((name + value).find_first_of("\r\n") != std::string::npos) return "A header holds a line break";
  }
  return std::nullopt;
}

// Redirects are followed here, not by libcurl, so that every hop passes the same checks.
Hop Redirected(Hop hop, long status, std::string url) {
  // Default ports are filled in by the parser, so port 443 spelled out equals an HTTPS address
  // without it. A malformed target differs as well, and ReasonToRefuse then ends it.
  if (WebAddress::Parse(url) != WebAddress::Parse(hop.request.url)) {
    std::erase_if(hop.request.headers,
                  [](const auto& header) { return EqualsIgnoringCase(header.first, "Authorization"); });
  }
  // A 301, 302 or 303 drops the body, which turns a POST into a GET; 307 and 308 repeat the POST.
  const bool keepsMethod = status == 307 || status == 308;
  if (!keepsMethod) hop.request.body.reset();
  hop.request.url = std::move(url);
  ++hop.redirects;
  return hop;
}

// Sends nothing, so true is no promise that a server answers. A list that cannot be read also
// counts as true.
bool HasOutsideInterface() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return true;
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(first, freeifaddrs);
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if ((entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK)) return true;
  }
  return false;
}

// A hop that libcurl is working on.
class Call {
 public:
  // libcurl keeps `this` and a pointer to the body inside hop_, so a call must stay where it was
  // built. The handle joins multi_ last, with its options set.
  Call(CURLM* multi, Hop hop, const FilePath& caFile) : multi_(multi), hop_(std::move(hop)) {
    SetConnection(caFile);
    SetRequest();
    Set(CURLOPT_WRITEFUNCTION, &Call::Receive);
    Set(CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(multi_, easy_);
  }
  ~Call() {
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  bool IsAborted() const { return hop_.exchange->isAborted; }

  void ReportProgress() const {
    const auto total = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    const auto received = Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T);
    // The length is -1 when the server named none; progress then stays as it was.
    if (total > 0) hop_.exchange->progress = static_cast<float>(received) / static_cast<float>(total);
  }

  // Ends the exchange, or gives the hop that it goes on with.
  std::optional<Hop> Conclude(CURLcode result) {
    Exchange& exchange = *hop_.exchange;
    if (result != CURLE_OK) {
      // Receive breaks off an overlong body by taking fewer bytes than offered, which libcurl
      // reports as a write error.
      exchange.Fail(result == CURLE_WRITE_ERROR ? "The reply is too large" : curl_easy_strerror(result));
      return std::nullopt;
    }
    const auto status = Info<long>(CURLINFO_RESPONSE_CODE);
    // The hop is copied, not moved, because the handle points into its body until this call is
    // destroyed.
    if (const char* url = Info<char*>(CURLINFO_REDIRECT_URL)) return Redirected(hop_, status, url);

    // Of headers that share a name the last one wins. Finish writes STATUS afterwards, over any
    // header of that name.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
      exchange.responseHeaders[ToUpper(header->name)] = header->value;
    }
    exchange.Finish(static_cast<int>(status), std::move(body_));
    return std::nullopt;
  }

  CURL* Handle() const { return easy_; }

 private:
  void Set(CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); }

  template <class T>
  T Info(CURLINFO what) const {
    T value{};
    curl_easy_getinfo(easy_, what, &value);
    return value;
  }

  void SetConnection(const FilePath& caFile) {
    Set(CURLOPT_URL, hop_.request.url.c_str());
    Set(CURLOPT_ACCEPT_ENCODING, "gzip");
    Set(CURLOPT_BUFFERSIZE, BufferBytes);
    Set(CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, StalledSeconds);
    if (!caFile.empty()) Set(CURLOPT_CAINFO, caFile.c_str());
    if (WebAddress::Parse(hop_.request.url)->IsLoopback()) Set(CURLOPT_PROXY, "");
  }

  void SetRequest() {
    // Waiting for "100 Continue" would hold up every long body.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& [name, value] : hop_.request.headers) {
      headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    }
    Set(CURLOPT_HTTPHEADER, headers_);
    if (const auto& body = hop_.request.body) {
      // The size is given because a body may hold zero bytes. libcurl does not copy the data, so
      // hop_ must outlive the transfer.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      Set(CURLOPT_POSTFIELDS, body->data());
    }
  }

  static size_t Receive(char* bytes, size_t, size_t count, void* call) {
    std::string& body = static_cast<Call*>(call)->body_;
    if (body.size() + count > CurlNetwork::MaxBodyBytes) return 0;
    body.append(bytes, count);
    return count;
  }

  CURLM* multi_;
  Hop hop_;
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  std::string body_;
};

}  // namespace

class CurlNetwork::Connections {
 public:
  explicit Connections(FilePath caFile) : caFile_(std::move(caFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  ~Connections() {
    calls_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  void Queue(Hop hop) { queued_.push_back(std::move(hop)); }

  void Pump() {
    // Aborted calls go before libcurl runs, so they receive nothing more. Progress is reported
    // ahead of the conclusions, so that Finish has the last word.
    std::erase_if(calls_, [](const auto& entry) { return entry.second->IsAborted(); });
    for (Hop& hop : std::exchange(queued_, {})) Begin(std::move(hop));
    if (calls_.empty()) return;

    int running = 0;
    curl_multi_perform(multi_, &running);
    for (const auto& [handle, call] : calls_) call->ReportProgress();
    ConcludeFinishedCalls();
  }

  bool HasLeftThisMachine() const { return hasLeftThisMachine_; }

 private:
  void Begin(Hop hop) {
    if (hop.exchange->isAborted) return;
    if (const auto reason = ReasonToRefuse(hop)) {
      hop.exchange->Fail(*reason);
      return;
    }
    // Stays set once a hop has gone out, redirects included; a refused hop never gets here.
    hasLeftThisMachine_ |= !WebAddress::Parse(hop.request.url)->IsLoopback();
    auto call = std::make_unique<Call>(multi_, std::move(hop), caFile_);
    CURL* handle = call->Handle();
    calls_[handle] = std::move(call);
  }

  void ConcludeFinishedCalls() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      // Every handle in multi_ has an entry here, so the search finds it. Erasing the call
      // invalidates the message, so its result is read first.
      const auto call = calls_.find(message->easy_handle);
      if (auto next = call->second->Conclude(message->data.result)) Queue(std::move(*next));
      calls_.erase(call);
    }
  }

  FilePath caFile_;
  CURLM* multi_;
  std::vector<Hop> queued_;
  std::map<CURL*, std::unique_ptr<Call>> calls_;
  bool hasLeftThisMachine_ = false;
};

CurlNetwork::CurlNetwork(const std::optional<FilePath>& caFile)
    : connections_(std::make_unique<Connections>(caFile.value_or(""))) {}

CurlNetwork::~CurlNetwork() = default;

// The hop works on a copy of the request, so redirects leave the exchange with the address first
// asked for.
void CurlNetwork::Send(std::shared_ptr<Exchange> exchange) {
  connections_->Queue({.exchange = exchange, .request = exchange->request});
}

void CurlNetwork::Pump() { connections_->Pump(); }

// Services on this machine can be reached without any outside interface.
bool CurlNetwork::IsReachable() const { return !connections_->HasLeftThisMachine() || HasOutsideInterface(); }

}  // namespace platform
