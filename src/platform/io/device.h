// What the game may know of the machine it runs on, and ask of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/files.h"

namespace platform::Device {

// Random, and the same for every run on one data folder.
std::string UniqueId();
std::string Model();
std::string OperatingSystem();
int SystemMemoryMegabytes();
int GraphicsMemoryMegabytes();
int64_t UsedMemoryBytes();
int64_t ReservedMemoryBytes();
// What of the process is in memory now, from its heap, stacks and code alike, in megabytes.
double ResidentMegabytes();

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
Reachability NetworkReachability();
std::string NetworkReachabilityName();

void CopyToClipboard(std::string_view text);
std::string ClipboardText();
// False restores the system's own setting.
void KeepScreenAwake(bool awake);
// Writes what the screen shows now as a PNG file.
void CaptureScreen(const FilePath& path);

// Opens an http, https, mailto or sms link; false, with a warning in the engine log, for anything else.
// A run without a window only remembers it.
bool OpenLink(std::string_view url);
const std::vector<std::string>& OpenedLinks();

}  // namespace platform::Device
