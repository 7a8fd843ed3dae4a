/*
 * Binds both alignments to content fields, whose words stand in the same order as the enumerators.
 */
#include "platform/ui/alignment.h"

#include "platform/scene/declaration.h"

namespace platform {

void DeclareAlignment(Declaration& declare, Align& align, VerticalAlign& verticalAlign) {
  declare.Field("align", align, {"left", "center", "right"});
  declare.Field("valign", verticalAlign, {"top", "middle", "bottom"});
}

}  // namespace platform
