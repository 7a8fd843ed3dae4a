// The remote log: each record becomes a line of remote-log.jsonl, whose older half goes when it is full.
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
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

  // The newer half goes through the streams' small buffers into a draft, which then takes the file's place.
  // The services share the game's process: a copy of half the file would grow its heap by that and more, and
  // once malloc has mapped and freed blocks that large it may keep the grown heap for the rest of the run.
  void DropOlderHalf() const {
    const FilePath draft = file_.string() + ".part";
    {
      std::ifstream older(file_, std::ios::binary);
      older.seekg(static_cast<std::streamoff>(platform::FileSize(file_).value_or(0) / 2));
      older.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      std::ofstream newer(draft, std::ios::binary | std::ios::trunc);
      if (older.peek() != std::ifstream::traits_type::eof()) newer << older.rdbuf();
      if (!newer.flush()) throw std::runtime_error("Cannot write " + draft.string());
    }
    std::filesystem::rename(draft, file_);
  }

  FilePath file_;
};

}  // namespace

std::unique_ptr<Module> MakeRemoteLog(Backend& backend) { return std::make_unique<RemoteLog>(backend); }

}  // namespace server
