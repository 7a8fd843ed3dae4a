// The audio device, which follows the voices of the current application.
#pragma once

#include <memory>

namespace platform {

// Without a device it does nothing.
class Speakers {
 public:
  Speakers();
  ~Speakers();

  // Starts, stops and levels the device's channels to match what is sounding now.
  void Follow();

 private:
  class Mixer;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace platform
