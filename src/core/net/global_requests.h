// The handler of nearly all requests: it knows the game server's endpoints by their paths.
#pragma once

#include "core/net/base_requests.h"

namespace core {

class GlobalRequests : public BaseRequests {
 public:
  void CreateGetRequest(const std::string& endpoint, CallbackWithStatusFunction cf, Callback<> gaveUp = {}) {
    BaseRequests::CreateGetRequest(baseUrl + endpoint, std::move(cf), std::move(gaveUp));
  }
  void CreatePostRequest(const auto& model, const std::string& endpoint, CallbackWithStatusFunction cf,
                         Callback<> gaveUp = {}) {
    BaseRequests::CreatePostRequest(baseUrl + endpoint, BaseHelper::ParseModel(model), std::move(cf),
                                    std::move(gaveUp));
  }
  // For another host, which must never see the access token.
  void CreateGetRequestFullUrl(std::string fullUrl, CallbackWithStatusFunction cf) {
    CreateAssetRequest(std::move(fullUrl), std::move(cf));
  }
};

}  // namespace core
