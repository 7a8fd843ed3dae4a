/*
 * Builds the JSON body of a remote log record and sends it to an address that ends in the record's
 * topic. OnCreate puts together the common part of the address and must run before anything is
 * posted. Post and MemoryUsageLog both fill the body through MessageData, which adds the device,
 * player, game and scene of the moment.
 */
#include "core/log/log_requests.h"

#include "core/config/service_settings.h"
#include "core/config/version_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_stats.h"
#include "platform/io/device.h"

namespace core {

REGISTER_COMPONENT(LogRequests);

void LogRequests::OnCreate() {
  const ServiceSettings& settings = ServiceSettings::Current();
  // The trailing comma lets the topic follow as a second tag, as in "tag/Production,info". logUrl
  // must end with a slash, since "inputs" is joined straight to it.
  baseUrl = fmt::format("{}inputs/{}/tag/{},", settings.logUrl, PercentEncode(settings.logToken),
                        VersionManager::UsesDevelopmentFiles() ? "Staging" : "Production");
}

void LogRequests::Post(const LogRecord& record, const std::string& topic) {
  // Raised before MessageData reads it, so each posted record has its own number. MemoryUsageLog
  // does not raise it and repeats the latest one.
  ++EventNum;
  CreateLogRequest(baseUrl + topic, MessageData(record).Dump());
  MyLogger::Debug(
      fmt::format("{} event: {}, data: {}", topic, record.message, ReplaceAll(record.details, "\n", " ")));
}

void LogRequests::MemoryUsageLog() {
  constexpr int64_t megabyte = 1 << 20;
  const int64_t used = Device::UsedMemoryBytes();
  const int64_t reserved = Device::ReservedMemoryBytes();
  // Divisions round down, and Unused is taken from the bytes: 1.5 MB used of 3 MB reserved gives
  // Allocated 1, Reserved 3 and Unused 1. The last two figures come in megabytes already.
  const std::pair<const char*, int64_t> figures[] = {{"Allocated", used / megabyte},
                                                     {"Reserved", reserved / megabyte},
                                                     {"Unused", (reserved - used) / megabyte},
                                                     {"Graphics", Device::GraphicsMemoryMegabytes()},
                                                     {"System", Device::SystemMemoryMegabytes()}};

  std::vector<std::string> texts;
  for (const auto& [name, value] : figures) texts.push_back(fmt::format("{}: {}", name, value));
  Json memoryInfoData = MessageData({"Memory Info", Join(texts, ", ")});
  // The figures go out twice, as one readable text in "stackTrace" and as separate numeric fields.
  for (const auto& [name, value] : figures) memoryInfoData.Set(name, value);
  CreateLogRequest(baseUrl + "info", memoryInfoData.Dump());
}

Json LogRequests::MessageData(const LogRecord& record) const {
  return Json::Object({{"message", record.message},
                       {"stackTrace", record.details},
                       {"deviceId", Device::UniqueId()},
                       {"userId", PlayerStats::Id()},
                       {"name", PlayerStats::Name()},
                       {"gameId", GameStepsManager::Shared().GameId},
                       {"version", VersionManager::VersionCode()},
                       {"isDevelopmentBuild", BoolText(VersionManager::IsDevelopmentBuild())},
                       {"scene", Stage::SceneName()},
                       {"eventNum", EventNum}});
}

}  // namespace core
