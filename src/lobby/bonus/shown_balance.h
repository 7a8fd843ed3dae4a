// How a bonus reaches the top bar. Both do nothing in a scene without one.
#pragma once

namespace lobby {

// Holds back chips that are already credited, so that collecting them has something to count.
void ShowBalanceWithout(double bonus);
// The count-up comes even when the popup that asked for it has been closed by then.
void CountBalanceUp(double afterSeconds = 0);

}  // namespace lobby
