#include "platform/io/device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/base/strings.h"
#include "platform/io/secrets.h"
#include "platform/run/application.h"
#include "platform/run/run_state.h"

namespace platform::Device {
namespace {

struct DeviceState {
  std::string uniqueId;
  std::string clipboard;
  std::vector<std::string> openedLinks;
};

DeviceState& State() { return RunState<DeviceState>(); }

// Tests and the driver draw without a display, and must leave the user's desktop alone.
bool HasDesktop() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && driver != std::string_view("dummy") && driver != std::string_view("offscreen");
}

// In a file of its own, so that it outlives a reset of the preferences.
std::string ReadOrMakeUniqueId() {
  const FilePath file = DataFolder() / "device-id";
  std::string id = Trim(ReadFile(file).value_or(""));
  if (!id.empty()) return id;
  id = SecureRandomId();
  WriteFile(file, id);
  return id;
}

utsname SystemName() {
  utsname name{};
  uname(&name);
  return name;
}

bool MayOpen(std::string_view url) {
  constexpr std::array Schemes = {"http://", "https://", "mailto:", "sms:"};
  const std::string lowered = ToLower(url);
  return std::ranges::any_of(Schemes, [&](const char* scheme) { return lowered.starts_with(scheme); }) &&
         std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

}  // namespace

std::string UniqueId() {
  if (State().uniqueId.empty()) State().uniqueId = ReadOrMakeUniqueId();
  return State().uniqueId;
}

std::string Model() { return fmt::format("Desktop ({})", SystemName().machine); }

std::string OperatingSystem() {
  const utsname name = SystemName();
  return fmt::format("{} {}", name.sysname, name.release);
}

int SystemMemoryMegabytes() { return SDL_GetSystemRAM(); }

// SDL has no way to ask.
int GraphicsMemoryMegabytes() { return 0; }

int64_t UsedMemoryBytes() {
  const auto heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

int64_t ReservedMemoryBytes() {
  const auto heap = mallinfo2();
  return static_cast<int64_t>(heap.arena + heap.hblkhd);
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

Reachability NetworkReachability() {
  const auto& network = Application::Current().Options().network;
  return network && network->IsReachable() ? Reachability::ReachableViaLocalAreaNetwork
                                           : Reachability::NotReachable;
}

std::string NetworkReachabilityName() {
  constexpr std::array Names = {"NotReachable", "ReachableViaCarrierDataNetwork",
                                "ReachableViaLocalAreaNetwork"};
  return Names.at(static_cast<size_t>(NetworkReachability()));
}

void CopyToClipboard(std::string_view text) {
  State().clipboard = text;
  if (HasDesktop()) SDL_SetClipboardText(State().clipboard.c_str());
}

std::string ClipboardText() {
  if (!HasDesktop()) return State().clipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void KeepScreenAwake(bool awake) {
  if (!HasDesktop()) return;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool OpenLink(std::string_view url) {
  if (!MayOpen(url)) {
    EngineLog::Warning(fmt::format("Refused to open the link \"{}\"", url));
    return false;
  }
  const std::string& link = State().openedLinks.emplace_back(url);
  if (!HasDesktop() || SDL_OpenURL(link.c_str()) == 0) return true;
  EngineLog::Warning(fmt::format("Could not open a link: {}", SDL_GetError()));
  return false;
}

const std::vector<std::string>& OpenedLinks() { return State().openedLinks; }

}  // namespace platform::Device
