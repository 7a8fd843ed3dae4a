/*
 * Appends to a reply's array by copying it, extending the copy and setting it back.
 */
#include "server/module.h"

namespace server {

void AddToList(Json& reply, std::string_view list, Json item) {
  std::vector<Json> items = reply.ItemsOrNone(list);
  items.push_back(std::move(item));
  reply.Set(list, Json::Array(std::move(items)));
}

}  // namespace server
