// Where texts and laid-out children sit in their rectangle.
#pragma once

namespace platform {

class Declaration;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The share of the spare room that lies to the left, or above.
constexpr double ShareBefore(Align align) { return static_cast<int>(align) / 2.0; }
constexpr double ShareBefore(VerticalAlign align) { return static_cast<int>(align) / 2.0; }

// The fields "align" and "valign".
void DeclareAlignment(Declaration& declare, Align& align, VerticalAlign& verticalAlign);

}  // namespace platform
