// The analytics events by which a tutorial scene reports how far a player has come. They are sent from
// development builds too, since they count newcomers.
#pragma once

namespace core::TutorialAnalytics {

void Start();
// `number` runs from 1 through the whole tutorial.
void Step(int number);
void Complete();

}  // namespace core::TutorialAnalytics
