/*
 * Runs a libevent HTTP server on the caller's thread; network and services advance only while Pump
 * runs. Each request is registered under a ticket and handed to the services with a callback,
 * which may answer at once or in a later tick. The callback holds just a weak reference to the
 * table of unanswered requests, so it does nothing once the listener is gone. Destroying the
 * server answers whatever is still open with a 503.
 */
#include "server/http_server.h"

#include <event2/buffer.h>
#include <event2/event.h>
#include <event2/http.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <csignal>
#include <map>

#include "server/services.h"

namespace server {
namespace {

// Only programs on the same machine can connect.
constexpr const char* Loopback = "127.0.0.1";
// 1,048,576 bytes; the headers may take 65,536.
constexpr int MaxBodyBytes = 1 << 20;
constexpr int MaxHeaderBytes = 1 << 16;

Request ToRequest(evhttp_request* incoming) {
  Request request = Request::For(evhttp_request_get_uri(incoming));
  if (const char* header = evhttp_find_header(evhttp_request_get_input_headers(incoming), "Authorization")) {
    request.authorization = header;
  }
  // Only a POST gets a body, an empty one included; for other methods it stays unset.
  if (evhttp_request_get_command(incoming) == EVHTTP_REQ_POST) {
    evbuffer* input = evhttp_request_get_input_buffer(incoming);
    request.body = std::string(evbuffer_get_length(input), '\0');
    evbuffer_remove(input, request.body->data(), request.body->size());
  }
  return request;
}

// Also frees a request whose client has gone.
void SendReply(evhttp_request* incoming, const Reply& reply) {
  // The header and the body are copied into the request, so `reply` need not outlive this call.
  // Once sent, the request belongs to libevent and must not be touched again.
  evhttp_add_header(evhttp_request_get_output_headers(incoming), "Content-Type", reply.contentType.c_str());
  evbuffer_add(evhttp_request_get_output_buffer(incoming), reply.body.data(), reply.body.size());
  evhttp_send_reply(incoming, reply.status, nullptr, nullptr);
}

}  // namespace

struct HttpServer::Listener {
  // By ticket. The services may outlive the listener, so a late reply finds its request through this.
  using Unanswered = std::map<uint64_t, evhttp_request*>;

  Services& services;
  // Declared before `http` and `alarm`, because members are destroyed in reverse order and both
  // must be freed before their event base.
  std::unique_ptr<event_base, decltype(&event_base_free)> events{event_base_new(), event_base_free};
  std::unique_ptr<evhttp, decltype(&evhttp_free)> http{evhttp_new(events.get()), evhttp_free};
  // Its callback does nothing; the timer exists to end the wait in Pump.
  std::unique_ptr<event, decltype(&event_free)> alarm{
      evtimer_new(
          events.get(), [](evutil_socket_t, short, void*) {}, nullptr),
      event_free};
  std::shared_ptr<Unanswered> unanswered = std::make_shared<Unanswered>();
  // Counts up without reuse, unlike request pointers, whose addresses may return after a request
  // is freed.
  uint64_t tickets = 0;
  int port = 0;

  void Serve(evhttp_request* incoming) {
    const uint64_t ticket = ++tickets;
    // Must precede Handle, which may call back before it returns.
    unanswered->emplace(ticket, incoming);
    services.Handle(ToRequest(incoming), [ticket, weak = std::weak_ptr(unanswered)](const Reply& reply) {
      // Extracting the entry keeps the destructor from answering the request again. The callback
      // may run only once per ticket.
      if (const auto requests = weak.lock()) SendReply(requests->extract(ticket).mapped(), reply);
    });
  }

  void Listen(int wantedPort) {
    evhttp_bound_socket* bound = evhttp_bind_socket_with_handle(http.get(), Loopback, wantedPort);
    if (!bound) throw std::runtime_error(fmt::format("Cannot listen on port {}", wantedPort));

    // Accepted connections inherit this; without it a reply's last bytes wait for an acknowledgement.
    const evutil_socket_t socket = evhttp_bound_socket_get_fd(bound);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    // With port 0 the system chooses, so the actual port is read back from the socket.
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
};

HttpServer::HttpServer(Services& services, int port) : listener_(new Listener{services}) {
  // Writing to a client that has gone must fail, not end the process.
  std::signal(SIGPIPE, SIG_IGN);

  evhttp* http = listener_->http.get();
  evhttp_set_allowed_methods(http, EVHTTP_REQ_GET | EVHTTP_REQ_POST);
  evhttp_set_max_body_size(http, MaxBodyBytes);
  evhttp_set_max_headers_size(http, MaxHeaderBytes);
  // No path has a callback of its own, so every request arrives here. The listener lives on the
  // heap, which keeps the pointer passed along valid.
  evhttp_set_gencb(
      http, [](evhttp_request* incoming, void* self) { static_cast<Listener*>(self)->Serve(incoming); },
      listener_.get());
  listener_->Listen(port);
}

HttpServer::~HttpServer() {
  // Runs while the listener still exists, as the replies need its connections.
  for (const auto& [ticket, incoming] : *listener_->unanswered)
    SendReply(incoming, Reply(503, "Shutting down"));
}

int HttpServer::Port() const { return listener_->port; }

std::string HttpServer::BaseUrl() const { return fmt::format("http://{}:{}/", Loopback, Port()); }

void HttpServer::Pump(double waitSeconds) {
  event_base* events = listener_->events.get();
  if (waitSeconds > 0) {
    // 1.5 seconds becomes 1 second and 500,000 microseconds.
    const auto microseconds = static_cast<int64_t>(waitSeconds * 1e6);
    const timeval wait{microseconds / 1'000'000, microseconds % 1'000'000};
    // Adding a timer that is still pending from an earlier wait just sets its new time.
    evtimer_add(listener_->alarm.get(), &wait);
    // Blocks until a request or the alarm comes, whichever is first.
    event_base_loop(events, EVLOOP_ONCE);
  }
  event_base_loop(events, EVLOOP_NONBLOCK);
  listener_->services.Tick();
  // Sends the replies that the tick has produced without waiting for the next Pump.
  event_base_loop(events, EVLOOP_NONBLOCK);
}

}  // namespace server
