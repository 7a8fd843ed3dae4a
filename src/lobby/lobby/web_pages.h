// Opens the game's own pages in the device's browser.
#pragma once

#include <string>

namespace lobby {

void OpenStorePage();
// A whole address, or a path on the game's website.
void OpenWebPage(const std::string& url);

}  // namespace lobby
