// Reports on which of the first 28 days the player came back.
#pragma once

namespace core::RetentationManager {

// Sends "D" and the day's number, once a day. Called when a game starts or a bonus is collected.
void TrackRetention();

}  // namespace core::RetentationManager
