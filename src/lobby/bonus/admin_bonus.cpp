/*
 * Presents a bonus and plays its collection. Start fills the texts from `data` and has the shown
 * balance leave the amount out, so that the balance can visibly rise later. Collect then starts a
 * timed routine that plays the coins, sends the popup out, counts the balance up, raises
 * AdminBonusClosed and destroys the popup. The creator must therefore set `data` before Start
 * runs.
 */
#include "lobby/bonus/admin_bonus.h"

#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/sound/sound_manager.h"
#include "lobby/bonus/shown_balance.h"

namespace lobby {

REGISTER_COMPONENT(AdminBonus);

void AdminBonus::Declare(Declaration& declare) {
  declare.Field("Title", Title);
  declare.Field("SubTitle", SubTitle);
  declare.Field("BonusText", BonusText);
  declare.Field("CoinsAnimation", CoinsAnimation);
  declare.Field("ChipsContainer", ChipsContainer);
  declare.Operation("Collect", this, &AdminBonus::Collect);
  declare.Operation("DestroyMe", this, &AdminBonus::DestroyMe);
  declare.Operation("DestroyAndCallback", this, &AdminBonus::DestroyAndCallback);
}

void AdminBonus::Start() {
  // Without data the texts and the shown balance stay untouched; Collect still works and logs the
  // lack.
  if (!data) return;
  BonusText->SetText(MyLogger::FormatNumPrizePool(data->BonusAmount));
  Title->SetFont(Resources().LoadFont("Ellipsoideogram"));
  Title->SetText(data->TitleText);
  // The text carries its line breaks as a marker, which is replaced here.
  SubTitle->SetText(ReplaceAll(data->SubTitleText, "_NEWLINE_", "\n"));
  ShowBalanceWithout(data->BonusAmount);
  if (data->SubTitleText.empty()) ChipsContainer->SetPosition({-60, -35});
  ErrorManager::ClientLog("AdminBonus popup opened", fmt::format("{}", data->BonusAmount));
}

void AdminBonus::Collect() {
  // Sets the flag and tests its former value in one step, so a second tap starts no second
  // animation.
  if (std::exchange(isCollected_, true)) return;
  ErrorManager::ClientLog("Admin bonus collected",
                          data ? fmt::format("{}", data->BonusAmount) : "Missing data");
  Run(PlayWinCoinsAnimation());
}

Routine AdminBonus::PlayWinCoinsAnimation() {
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  CoinsAnimation->SetActive(true);
  // Moved up beside the popup, the coins are no longer part of it. That is why the routine
  // destroys them separately at the end.
  CoinsAnimation->SetParent(GetNode()->Parent());
  co_await Seconds(0.5);

  Get<Animator>()->SetTrigger("Out");
  co_await Seconds(1);

  CountBalanceUp();
  co_await Seconds(2);

  EventManager::TriggerEvent(eventNames::AdminBonusClosed);
  Destroy(CoinsAnimation);
  // Last, because the routine belongs to the component that goes with this node.
  DestroyMe();
}

void AdminBonus::DestroyMe() { GetNode()->Destroy(); }

// Besides removing the popup this unloads its bundle, which DestroyMe alone does not do.
void AdminBonus::DestroyAndCallback() {
  DestroyMe();
  AssetsManager::Unload(AssetsNames::adminbonus, true);
}

}  // namespace lobby
