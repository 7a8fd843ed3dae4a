// Everything that the stand-in keeps about one player.
#pragma once

#include <map>
#include <set>
#include <string>

#include "server/prelude.h"

namespace server {

struct RoomProgress {
  int gamesPlayed = 0;
  int wins = 0;
  // Medal steps reached.
  int rings = 0;
  // The numbers of the album cards held.
  std::set<int> album;
};

struct Account {
  std::string id;
  DateTime created;
  std::string deviceId;
  // Empty for a guest.
  std::string socialId;

  // Empty until the first login.
  std::string name;
  // An avatar's number, or a social id for that account's picture.
  int64_t image = 0;
  bool isMale = true;

  Chips balance = 0;
  // All prizes won in games.
  Chips winnings = 0;
  int64_t xp = 0;
  int level = 1;
  int vipPoints = 0;
  int tier = 1;
  int boosts = 0;
  // The room of the last medal won.
  int lastMedal = 0;
  std::map<int, RoomProgress> rooms;

  // What each module keeps for itself, under the module's name.
  std::map<std::string, Json> sections;

  // The module's section; an empty object until it stores something.
  Json& Section(const std::string& module);
  const Json& Section(const std::string& module) const;
  // A room that was never played reads as zeros.
  RoomProgress Room(int number) const;

  bool HasSocialImage() const { return image > 100; }
  // As replies give it: an avatar's number, or a social id as a text of digits.
  Json ImageJson() const { return HasSocialImage() ? Json(std::to_string(image)) : Json(image); }

  Json ToJson() const;
  static Account FromJson(const Json& json);
};

}  // namespace server
