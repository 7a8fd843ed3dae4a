/*
 * Opens a sheet from a template, keeps the one answer it is given and sends it away through its
 * animator. Accept and Decline can be reached by name as declared operations or called directly;
 * AnswerTo waits until either has been recorded, closes the sheet and passes the result on.
 */
#include "platform/sdk/stand_in/sdk_sheet.h"

#include "platform/assets/bundle.h"
#include "platform/base/strings.h"
#include "platform/motion/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace platform {

REGISTER_COMPONENT(SdkSheet);

Ref<SdkSheet> SdkSheet::Open(std::string_view name) {
  const Ref<Node> node = Resources().LoadTemplate("Sdk/" + std::string(name)).Create();
  node->KeepAcrossScenes();
  return node->Get<SdkSheet>();
}

void SdkSheet::Declare(Declaration& declare) {
  declare.Field("Title", Title);
  declare.Field("Detail", Detail);
  declare.Field("Progress", Progress);
  declare.Field("Entry", Entry);
  declare.Field("EntryButton", EntryButton);
  declare.Operation("Accept", this, &SdkSheet::Accept);
  declare.Operation("Decline", this, &SdkSheet::Decline);
}

void SdkSheet::Update() {
  if (Entry && EntryButton) EntryButton->SetInteractable(!Trim(Entry->GetText()).empty());
}

void SdkSheet::Accept() {
  // The first answer stands. When a banner has been accepted, the Decline that its timer sends
  // later changes nothing.
  if (!IsAnswered()) answer_ = Answer::Accepted;
}

void SdkSheet::Decline() {
  if (!IsAnswered()) answer_ = Answer::Declined;
}

void SdkSheet::Close() {
  GetNode()->SetTakesTouches(false);
  Get<Animator>()->SetTrigger("Out");
}

Task<bool> AnswerTo(Ref<SdkSheet> sheet) {
  co_await Until([sheet] { return sheet->IsAnswered(); });
  sheet->Close();
  co_return sheet->IsAccepted();
}

}  // namespace platform
