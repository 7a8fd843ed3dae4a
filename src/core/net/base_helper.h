// Reads the status of a reply and encodes the body of a request.
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"
#include "platform/net/transfer.h"

namespace core {

struct BaseHelper {
  // 0 when no readable status came.
  static int GetResponseCode(const Transfer& transfer);
  static int ParseResponseCode(std::string_view statusLine);
  static std::string ParseModel(const auto& model) { return model.ToJson().Dump(); }
};

}  // namespace core
