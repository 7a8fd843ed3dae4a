// The driver's line protocol: one command in, one JSON answer out.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"

namespace drive {

// Splits at blanks, minding quotes and backslashes as a shell does. Throws for an open quote.
std::vector<std::string> SplitWords(std::string_view line);

// {"ok":true}, with a "value" for a question, or {"ok":false,"error":"..."}.
Json Execute(Driver& driver, std::string_view line);

}  // namespace drive
