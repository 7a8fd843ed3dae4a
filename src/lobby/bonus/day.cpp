// One tile of the first week's calendar. The template shows it as today's.
#include "lobby/bonus/first_week_dailybonus.h"

namespace lobby {

// Each tile compares its DayNumber with the calendar's Today and takes prize and history from
// there. The calendar's Start must have run first: until then Today is 0 and tiles numbered from 1
// look like future days.
class Day : public Component {
 public:
  void Declare(Declaration& declare) override {
    declare.Field("FirstWeekDailybonusScript", FirstWeekDailybonusScript);
    declare.Field("DayNumber", DayNumber);
    declare.Field("PrizeText", PrizeText);
    declare.Field("IsShowPrizeText", IsShowPrizeText);
    declare.Field("Background", Background);
    declare.Field("PastSprite", PastSprite);
    declare.Field("FutureSprite", FutureSprite);
    declare.Field("Chip", Chip);
    declare.Field("ChipOffSprite", ChipOffSprite);
    declare.Field("Collected", Collected);
    declare.Field("Missed", Missed);
    declare.Field("TodayMark", TodayMark);
  }

  void Start() override {
    const int today = FirstWeekDailybonusScript->Today();
    PrizeText->GetNode()->SetActive(false);
    TodayMark->SetActive(DayNumber == today);
    // On day 3, tile 2 leaves here with its prize still hidden, tile 3 gets the mark and tile 4
    // the future background.
    if (DayNumber < today) return ShowAsPast();

    if (IsShowPrizeText) ShowPrize();
    if (DayNumber > today) Background->SetSprite(FutureSprite);
  }

 private:
  // A history entry of 1 shows Collected; another value, or no entry, shows Missed.
  void ShowAsPast() {
    Background->SetSprite(PastSprite);
    Chip->SetSprite(ChipOffSprite);
    (FirstWeekDailybonusScript->WasCollected(DayNumber) ? Collected : Missed)->SetActive(true);
  }

  void ShowPrize() {
    PrizeText->GetNode()->SetActive(true);
    if (const auto prize = FirstWeekDailybonusScript->PrizeOf(DayNumber)) {
      // Both numbers are integers, so a prize of 2500 reads "$2K".
      PrizeText->SetText(fmt::format("${}K", *prize / 1000));
    }
  }

  Ref<FirstWeekDailybonus> FirstWeekDailybonusScript;
  int DayNumber = 1;
  Ref<Text> PrizeText;
  bool IsShowPrizeText = true;
  Ref<Image> Background;
  Sprite PastSprite;
  Sprite FutureSprite;
  Ref<Image> Chip;
  Sprite ChipOffSprite;
  Ref<Node> Collected;
  Ref<Node> Missed;
  Ref<Node> TodayMark;
};

REGISTER_COMPONENT(Day);

}  // namespace lobby
