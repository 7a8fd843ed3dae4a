// The component of the popup that each personal offer's bundle carries: it shows the offer, counts its time
// down, reports every showing, click and purchase, and hands the purchase to the purchaser.
#pragma once

#include <string>

#include "core/events/event_manager.h"
#include "core/net/request_models.h"
#include "core/ui/timer.h"
#include "lobby/marketing/personal_offer_model.h"

namespace lobby {

class PersonalOfferPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void Init(const PersonalOfferModel& po, std::string origin);
  void Buy();
  void UserPurchased();
  void Canceled();
  void Close();
  // At the end of the closing animation.
  void Destroy();
  // Also logs it.
  PersonalOfferTrackingModel GetData(const std::string& type);

  PersonalOfferModel data;
  int Id = 0;
  int SessionId = 1;
  std::string BundleName;
  int SelectedBackground = 0;
  int RemainingTime = 0;
  int Impression = 0;
  std::string Origin;
  bool IsPurchased = false;
  bool IsPurchaserActive = false;

 private:
  void ChooseBackground(const OfferKeys& keys, DateTime now);
  void StartCountdown(const OfferKeys& keys, DateTime now);
  void Post(const std::string& type);
  void CanceledWithPayload(const EventPayload&) { Canceled(); }

  Ref<Node> BackgroundsContainer;
  Ref<Text> Coins;
  Ref<Text> Price;
  std::string CoinsPrefix;
  std::string CoinsSuffix;
  Ref<Text> VipPoints;
  Ref<Text> CountDownText;
  Ref<Timer> CountDownTimer;
  Ref<Node> MultiplierSection;
  Ref<Text> MultiplierText;
  Ref<Text> MultiplierText2;
  Ref<Text> MultiplierSecondaryText;
  Ref<Text> BlastExtraTurns;
  Ref<Node> PromotionSection;
  Ref<Image> PromotionImage;
  Ref<Text> PromotionText;
  // Carries the purchase component.
  Ref<Node> Purchaser;
  bool isClosing_ = false;
};

}  // namespace lobby
