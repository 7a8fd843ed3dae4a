// Web endpoints on loopback for the real network to talk to.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/net/network.h"

struct event_base;
struct evhttp;
struct evhttp_request;

namespace platform {

// Plain HTTP, served whenever it is pumped. A path without a reply is never answered.
class HttpEndpoint {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    Headers headers;
    // Sends the body as the beginning of a longer one.
    bool isUnfinished = false;
  };

  HttpEndpoint();
  ~HttpEndpoint();

  std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;
  void Pump();
  void HangUp();

  std::map<std::string, Reply> replies;
  // With the path as their `url`.
  std::vector<WebRequest> received;

 private:
  void Serve(evhttp_request* request);

  event_base* events_;
  evhttp* http_;
  int port_ = 0;
};

// `openssl s_server`, with a self-signed certificate for "localhost".
class TlsEndpoint {
 public:
  TlsEndpoint();
  ~TlsEndpoint();

  std::string Url(const std::string& host) const { return "https://" + host + ":" + port_ + "/"; }
  FilePath Certificate() const { return folder_.Path() / "certificate.pem"; }

 private:
  std::string ReadLine();

  TemporaryFolder folder_;
  FILE* output_ = nullptr;
  pid_t process_ = 0;
  std::string port_;
};

}  // namespace platform
