/*
 * Builds the seats of players and bots, each with the "join" item that presents it to the clients.
 * A bot is made up as a temporary Account, so that it goes through the same Introduction as a
 * player; only its id and that item outlive the call. What is drawn for it depends on the
 * opponent, the room and whether the game is a tutorial.
 */
#include "server/games/seat.h"

namespace server {
namespace {

// By the numbers that the client knows them by.
enum class ImageType { BotPicture = 1, SocialPicture = 2, Avatar = 3 };

// Both lists need the same length, since BotSeat chooses between them with a conditional
// expression, whose two arrays must be of one type.
constexpr std::array MaleNames = {"Marco",  "Oliver", "Kenji",   "Diego",    "Sam",  "Noah",
                                  "Viktor", "Tariq",  "Big Joe", "Felix",    "Ravi", "Hugo",
                                  "Ace Al", "Theo",   "Bruno",   "Lucky Lou"};
constexpr std::array FemaleNames = {"Mia",   "Sofia",     "Yuki", "Amara", "Nina",      "Chloe",
                                    "Priya", "Elena",     "Ruby", "Zoe",   "Lady Luck", "Ingrid",
                                    "Maya",  "Queen Bea", "Lena", "Carmen"};

Json Introduction(const Account& account, ImageType imageType, bool isBot) {
  return Json::Object({{"type", "join"},
                       {"user", account.id},
                       {"name", account.name},
                       {"level", account.level},
                       {"image", account.ImageJson()},
                       {"imageType", static_cast<int>(imageType)},
                       {"timeBank", static_cast<int>(TimeBankSeconds * 1000)},
                       {"isMale", account.isMale},
                       {"isBot", isBot},
                       {"lastMedal", account.lastMedal}});
}

}  // namespace

Seat PlayerSeat(const Account& account, const Ticket& ticket) {
  const ImageType imageType = account.HasSocialImage() ? ImageType::SocialPicture : ImageType::Avatar;
  return {.id = account.id, .ticket = ticket, .introduction = Introduction(account, imageType, false)};
}

Seat BotSeat(RandomSource& random, const Account& opponent, const Ticket& ticket, bool isTutorial) {
  const Room& room = *ticket.room;

  Account bot{.id = "bot-" + random.Identifier()};
  bot.isMale = isTutorial || random.Chance(0.5);
  bot.name = random.Pick(bot.isMale ? MaleNames : FemaleNames);
  // Images run from 1 to this number. A draw that matches the opponent's picture moves on by one,
  // and the last wraps round: 7 becomes 8, and 25 becomes 25 % 25 + 1 = 1.
  const int avatars = isTutorial ? 5 : 25;
  bot.image = 1 + random.Int(0, avatars);
  // Nobody should sit down facing their own picture.
  if (bot.isMale == opponent.isMale && bot.image == opponent.image) bot.image = bot.image % avatars + 1;
  // Against a level 10 player in a room of level 9, a draw of -2 gives max(9, 8) = 9.
  bot.level = isTutorial ? opponent.level : std::max(room.level, opponent.level + random.Int(-2, 5));
  bot.lastMedal = !isTutorial && !room.isBingo && random.Chance(0.5) ? room.number : 0;

  // The client picks a bot picture without regard to gender, so those go with a name that has none.
  const bool hasPicture = !isTutorial && random.Chance(0.2);
  if (hasPicture) bot.name = "Guest" + std::to_string(random.Int(1000, 10000));
  const ImageType imageType = hasPicture ? ImageType::BotPicture : ImageType::Avatar;
  return {.id = bot.id,
          .ticket = ticket,
          .bot = BotStyle::Good,
          .introduction = Introduction(bot, imageType, true)};
}

}  // namespace server
