// Tells the server, once per installation, where the install came from.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

// A report that fails is tried again in the next run.
class ConversionDataReporter : public Component {
 public:
  void Start() override;

 private:
  Routine Report(std::string conversionData);
  void Saved(const std::string& status, const std::string& text);
};

}  // namespace core
