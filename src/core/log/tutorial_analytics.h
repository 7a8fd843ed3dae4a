// The analytics events by which the tutorial scenes and the first games at a table report how far a
// newcomer has come. They are sent from development builds too, since they count newcomers.
#pragma once

#include "core/prelude.h"

namespace core::TutorialAnalytics {

void Start();
// `number` runs from 1 through the whole tutorial.
void Step(int number);
void Complete();
// A tutorial game at a table, as it starts or ends.
void TutorialGame(const std::string& name, const Json& parameters = Json::Object());

}  // namespace core::TutorialAnalytics
