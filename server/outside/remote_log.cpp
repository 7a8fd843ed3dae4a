// The remote log: each record becomes a line of remote-log.jsonl, whose older half goes when it is full.
#include <fstream>
#include <iterator>
#include <string>

#include "server/modules.h"

namespace server {
namespace {

constexpr uint64_t MaxBytes = 4 << 20;

// From "log/inputs/TOKEN/tag/Production,error/"; the customer token stays out of the file.
std::string TopicOf(const std::string& path) {
  const size_t comma = path.rfind(',');
  if (comma == std::string::npos) throw Refusal("The path names no topic");
  return path.substr(comma + 1, path.find('/', comma) - comma - 1);
}

class RemoteLog : public Module {
 public:
  explicit RemoteLog(Backend& backend)
      : Module(backend), file_(backend.options.dataFolder / "remote-log.jsonl") {
    backend.router.Open(Method::Post, "log/", [this](const Call& call) {
      Append(Json::Object(
          {{"time", Now().ToString()}, {"topic", TopicOf(call.request.path)}, {"record", call.body}}));
      return Done();
    });
  }

 private:
  void Append(const Json& entry) const {
    const std::string line = entry.Dump();
    if (platform::FileSize(file_).value_or(0) + line.size() >= MaxBytes) DropOlderHalf();
    platform::AppendLine(file_, line);
  }

  // Only the newer half is read: the services share the game's process, whose memory would jump by the
  // whole file and its copy.
  void DropOlderHalf() const {
    std::string newer;
    {
      std::ifstream lines(file_, std::ios::binary);
      lines.seekg(static_cast<std::streamoff>(platform::FileSize(file_).value_or(0) / 2));
      std::string cutLine;
      if (std::getline(lines, cutLine)) newer.assign(std::istreambuf_iterator<char>(lines), {});
    }
    platform::WriteFile(file_, newer);
  }

  FilePath file_;
};

}  // namespace

std::unique_ptr<Module> MakeRemoteLog(Backend& backend) { return std::make_unique<RemoteLog>(backend); }

}  // namespace server
