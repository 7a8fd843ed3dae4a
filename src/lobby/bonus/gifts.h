// A quieter twin of the daily popup, for a scene to hold: it reports nothing and knows no promotions.
#pragma once

#include "lobby/bonus/daily_bonus_popup.h"

namespace lobby {

// The card lobby's "Gifts", behind its button "GiftsNotification", which a collect shrinks away.
class Gifts : public DailyBonusSheet {
 public:
  void Declare(Declaration& declare) override;

  void CloseGiftsPopup() { SlideOut(); }

 private:
  Rules GetRules() const override;
};

}  // namespace lobby
