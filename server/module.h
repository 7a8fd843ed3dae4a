// One feature of the stand-in: its endpoints, and its say in the replies that all features share.
#pragma once

#include <memory>
#include <string>

#include "server/backend.h"

namespace server {

// A module adds its routes in its constructor and keeps a player's state in a section of the account.
class Module {
 public:
  explicit Module(Backend& backend) : backend_(backend) {}
  virtual ~Module() = default;

  // Every kind of login, and "getUserData". The player's figures are written into the user data after all
  // modules have spoken, so a credit made here shows in the same reply.
  virtual void OnLogin(Account&, Json& /*reply*/) {}
  virtual void OnUserData(Account&, Json& /*reply*/) {}
  // A purchase has just been credited, for the first and only time. `request` is its body.
  virtual void OnPurchase(Account&, const Json& /*request*/, Json& /*reply*/) {}
  // True when the grant is this module's.
  virtual bool Grant(Account&, const std::string& /*what*/, const std::string& /*argument*/) { return false; }
  virtual void Tick() {}

 protected:
  DateTime Now() const { return backend_.Now(); }

  Backend& backend_;
};

// Appends to the reply's array of this name, which several modules may fill.
void AddToList(Json& reply, std::string_view list, Json item);

}  // namespace server
