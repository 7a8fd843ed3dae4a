// The HTTP shell around the stand-in services, on the loopback address.
#pragma once

#include <memory>
#include <string>

namespace server {

class Services;

class HttpServer {
 public:
  // Port 0 takes any free one. Throws when it cannot listen.
  HttpServer(Services& services, int port);
  ~HttpServer();

  int Port() const;
  // "http://127.0.0.1:PORT/".
  std::string BaseUrl() const;
  // Serves what has arrived and ticks the services. Waits for a request at most this long.
  void Pump(double waitSeconds = 0);

 private:
  struct Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace server
