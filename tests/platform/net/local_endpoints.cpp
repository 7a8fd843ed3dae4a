/*
 * Implements the two loopback servers. HttpEndpoint runs libevent inside the test's thread: Pump
 * handles what is ready, and Serve records a request and answers it from the replies map.
 * TlsEndpoint starts openssl through a shell and reads its process number and port from the
 * output. Both let the system choose a free port, so tests running side by side don't collide.
 */
#include "local_endpoints.h"

#include <event2/buffer.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <fmt/format.h>
#include <netinet/in.h>

#include <csignal>
#include <utility>

#include "platform/base/strings.h"

namespace platform {
namespace {

WebRequest Read(evhttp_request* request) {
  WebRequest read{.url = evhttp_request_get_uri(request)};
  for (const evkeyval* header = evhttp_request_get_input_headers(request)->tqh_first; header;
       header = header->next.tqe_next) {
    read.headers[header->key] = header->value;
  }
  // The body stays unset for other methods, which lets a test tell no body from an empty one.
  if (evhttp_request_get_command(request) == EVHTTP_REQ_POST) {
    evbuffer* body = evhttp_request_get_input_buffer(request);
    read.body.emplace(evbuffer_get_length(body), '\0');
    evbuffer_remove(body, read.body->data(), read.body->size());
  }
  return read;
}

}  // namespace

HttpEndpoint::HttpEndpoint() : events_(event_base_new()), http_(evhttp_new(events_)) {
  // Writing to a connection that the client has closed raises SIGPIPE, which would end the whole
  // test process.
  std::signal(SIGPIPE, SIG_IGN);
  evhttp_set_gencb(
      http_, [](evhttp_request* request, void* self) { static_cast<HttpEndpoint*>(self)->Serve(request); },
      this);
  // Port 0 asks the system for a free port, so the number must be read back from the socket, in
  // network byte order.
  const int socket = evhttp_bound_socket_get_fd(evhttp_bind_socket_with_handle(http_, "127.0.0.1", 0));
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
}

HttpEndpoint::~HttpEndpoint() {
  // The server uses the event base and has to be freed before it.
  HangUp();
  event_base_free(events_);
}

std::string HttpEndpoint::Url(const std::string& path, const std::string& host) const {
  return fmt::format("http://{}:{}{}", host, port_, path);
}

void HttpEndpoint::Pump() { event_base_loop(events_, EVLOOP_NONBLOCK); }

void HttpEndpoint::HangUp() {
  // Frees the server and with it the open connections. The null left behind makes a second call,
  // such as the destructor's, do nothing, and Pump can still run the bare event base.
  if (http_) evhttp_free(std::exchange(http_, nullptr));
}

void HttpEndpoint::Serve(evhttp_request* request) {
  // The request is recorded before the lookup, so a test also sees those that get no answer.
  const auto found = replies.find(received.emplace_back(Read(request)).url);
  // Returning without a reply leaves the client waiting on an open connection.
  if (found == replies.end()) return;
  const Reply& reply = found->second;
  for (const auto& [name, value] : reply.headers) {
    evhttp_add_header(evhttp_request_get_output_headers(request), name.c_str(), value.c_str());
  }
  // Sending moves the bytes out of the buffer but does not free the buffer itself.
  const std::unique_ptr<evbuffer, decltype(&evbuffer_free)> body(evbuffer_new(), evbuffer_free);
  evbuffer_add(body.get(), reply.body.data(), reply.body.size());
  if (reply.isUnfinished) {
    // The reply is never ended, so the client waits for more. A Content-Length among the headers
    // keeps libevent from using chunked encoding, and the client can tell how much is lacking.
    evhttp_send_reply_start(request, reply.status, nullptr);
    evhttp_send_reply_chunk(request, body.get());
  } else {
    evhttp_send_reply(request, reply.status, nullptr, body.get());
  }
}

TlsEndpoint::TlsEndpoint() {
  // The time limit ends a server whose test has crashed.
  const std::string script = fmt::format(
      "echo $$ && cd '{}' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
      "-subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout key.pem -out certificate.pem "
      "2>/dev/null && exec timeout 120 openssl s_server -accept 127.0.0.1:0 -www -key key.pem "
      "-cert certificate.pem 2>/dev/null",
      folder_.Path().string());
  output_ = popen(script.c_str(), "r");
  // The shell prints its own number first. The final exec puts timeout in its place under the same
  // number, so a signal sent there reaches timeout, which passes it on to openssl.
  process_ = ParseInt(ReadLine());
  std::string line;
  while (!line.starts_with("ACCEPT")) line = ReadLine();
  port_ = Split(line, ":").back();
}

TlsEndpoint::~TlsEndpoint() {
  // Must come before pclose, which waits for the process to end and would otherwise sit out the
  // time limit.
  kill(process_, SIGTERM);
  pclose(output_);
}

std::string TlsEndpoint::ReadLine() {
  char line[200];
  // The commands are joined by &&, so a failing one ends the output, and the wait for ACCEPT stops
  // here instead of going on forever.
  if (!fgets(line, sizeof line, output_)) throw std::runtime_error("openssl did not start its server");
  return Trim(line);
}

}  // namespace platform
