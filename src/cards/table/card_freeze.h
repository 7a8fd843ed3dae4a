// The ice that creeps over a card while it lies in the bank and melts when it is taken.
#pragma once

#include "cards/prelude.h"

namespace cards {

// On the card's child "Frozen": `<SourceCard frozen="true"/>`.
class CardFreeze : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  Ref<Image> FreezeImage;

 private:
  bool IsInBank() const;
  void DefrostIfTaken();
  void Defrost(double duration);

  bool IsDefrosted = false;
};

}  // namespace cards
