/*
 * Presents a prize that the balance already holds. Start takes the login's data, lowers the shown
 * balance by today's prize and prepares the gift popup if there are promotions. Collect then
 * either drops coins and restores the balance itself, or hands prize and promotions to
 * FirstWeekGifts, which finishes the job. Either way ends in FirstWeekDailyBonusCollected, raised
 * here or by the gifts.
 */
#include "lobby/bonus/first_week_dailybonus.h"

#include <algorithm>

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scenes.h"
#include "core/sound/sound_manager.h"
#include "lobby/bonus/first_week_gifts.h"
#include "lobby/bonus/shown_balance.h"

namespace lobby {
namespace {

constexpr int LastDay = 7;

std::vector<int> Numbers(const std::vector<Json>& items) {
  std::vector<int> numbers;
  // An entry that is no number becomes 0 instead of being skipped, since a skipped one would shift
  // the later days.
  for (const Json& item : items) numbers.push_back(item.IsNumber() ? item.AsInt() : 0);
  return numbers;
}

}  // namespace

REGISTER_COMPONENT(FirstWeekDailybonus);

void FirstWeekDailybonus::Declare(Declaration& declare) {
  declare.Field("Container", Container);
  declare.Field("Days", Days);
  declare.Field("Meter", Meter);
  declare.Field("MeterImages", MeterImages);
  declare.Operation("Collect", this, &FirstWeekDailybonus::Collect);
}

void FirstWeekDailybonus::Start() {
  // Taking the data leaves null behind, so HasData turns false and the same login's bonus is not
  // offered twice.
  const Json data = std::exchange(Shared().data, {});
  Day = data["day"].AsInt();
  if (Day == 1) {
    NotificationsManager::SetFirstWeekNotifications();
  } else {
    NotificationsManager::CancelFirstWeekNotifications(Day);
  }
  Prizes = Numbers(data.ItemsOrNone("prizes"));
  History = Numbers(data.ItemsOrNone("history"));
  Promotions = data.ItemsOrNone("promotions");

  Container->GetNode()->SetWorldPosition({});
  ShowMeter();
  // TodaysPrize needs both Day and Prizes, so this must follow their assignment.
  ShowBalanceWithout(TodaysPrize());
  MyLogger::VexelCustomEvent(fmt::format("FirstWeekDailybonus {}", Day));
  ErrorManager::ClientLog("FirstWeekDailybonus popup opened", fmt::format("Day: {}", Day));
  if (!Promotions.empty()) {
    // Created beside the calendar, not under it, so that it survives when the calendar is
    // destroyed.
    GiftsPopup = Resources().LoadTemplate("Prefabs/FirstWeekGift").Create(GetNode()->Parent());
  }
}

void FirstWeekDailybonus::ShowMeter() {
  const auto collected = std::ranges::count(History, 1);
  // Three collected days pick the image at index 2. With none, or more than there are images, the
  // meter keeps its sprite.
  if (collected >= 1 && collected <= std::ssize(MeterImages)) Meter->SetSprite(MeterImages[collected - 1]);
}

std::optional<int> FirstWeekDailybonus::PrizeOf(int day) const {
  // Position 0 is never handed out: days 1 to 7 need a list of eight entries.
  if (day < 1 || day >= std::ssize(Prizes)) return std::nullopt;
  return Prizes[day];
}

bool FirstWeekDailybonus::WasCollected(int day) const {
  return day >= 1 && day <= std::ssize(History) && History[day - 1] == 1;
}

void FirstWeekDailybonus::Collect() {
  if (std::exchange(IsCollected, true)) return;
  SoundManager::PlayLobbySound(LobbySounds::CollectHourlyBonus);
  Run(GiftsPopup ? ShowGiftPopup() : PlayWinCoinsAnimation());
  ErrorManager::ClientLog("FirstWeekDailybonus popup Collect ", std::to_string(Day));
  MyLogger::VexelCustomEvent(fmt::format("FirstWeekDailybonus Collected {}", Day));
  if (Day == LastDay) NotificationsManager::D7BonusCollected();
}

Routine FirstWeekDailybonus::PlayWinCoinsAnimation() {
  const bool isBingo = Stage::SceneName() == Scenes::BingoLobby;
  const Ref<Node> coins = Resources()
                              .LoadTemplate(isBingo ? "Prefabs/FallingCoins540" : "Prefabs/FallingCoins")
                              .Create(GetNode()->Parent());
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  co_await Seconds(1);

  Container->SetBool("Collect", true);
  // On day 1 the full balance appears at once; from day 2 it counts up from the amount without the
  // prize.
  if (Day < 2) {
    ShowBalanceWithout(0);
  } else {
    co_await Seconds(1);
    ShowBalanceWithout(TodaysPrize());
    CountBalanceUp();
  }
  EventManager::TriggerEvent(eventNames::FirstWeekDailyBonusCollected);
  co_await Seconds(2);

  // The coins hang on the calendar's parent and would outlive it.
  Destroy(coins);
  GetNode()->Destroy();
}

Routine FirstWeekDailybonus::ShowGiftPopup() {
  Container->SetBool("Collect", true);
  co_await Seconds(0.5);

  GiftsPopup->SetActive(true);
  const auto gifts = GiftsPopup->Get<FirstWeekGifts>();
  // Set right after activation, which is in time: the gifts' ShowPrize waits a second before it
  // reads Prize, and taps are refused until it ends.
  gifts->Promotions = Promotions;
  gifts->Prize = TodaysPrize();
  co_await Seconds(2);

  GetNode()->Destroy();
}

}  // namespace lobby
