// The real network, on libcurl's multi interface.
#pragma once

#include <memory>
#include <optional>

#include "platform/io/files.h"
#include "platform/net/network.h"

namespace platform {

// Certificates are verified, plain HTTP is for loopback only, and "Authorization" never follows a redirect
// to another scheme, host or port.
class CurlNetwork : public Network {
 public:
  // A longer reply fails. It is counted after decompression.
  static constexpr size_t MaxBodyBytes = size_t{64} << 20;

  // `caFile` names further certificates to trust; an empty path names none.
  explicit CurlNetwork(const std::optional<FilePath>& caFile = {});
  ~CurlNetwork() override;

  void Send(std::shared_ptr<Exchange> exchange) override;
  void Pump() override;
  bool IsReachable() const override;

 private:
  class Connections;
  std::unique_ptr<Connections> connections_;
};

}  // namespace platform
