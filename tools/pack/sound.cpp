/*
 * Turns a Sound element into an Ogg Vorbis clip by running abc2midi, fluidsynth and sox as child
 * processes. Each layer is rendered to raw stereo floats, read back and added to one mix, which is
 * then cut, looped or trimmed, levelled and encoded. The steps hand data on through fixed file
 * names in one temporary folder, so a result must be read before the next step overwrites it. A
 * program that fails raises std::runtime_error with its own output.
 */
#include "pack/sound.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "pack/samples.h"
#include "platform/base/strings.h"
#include "platform/io/files.h"

namespace pack {
namespace {

using platform::FilePath;

constexpr const char* SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Ends a recipe that names no length.
constexpr const char* MaxLayerSeconds = "120";

// Runs the sound programs, with their files in a folder of its own.
class Studio {
 public:
  Samples Tune(const Element& tune) {
    std::string notation;
    for (const std::string& line : platform::Split(platform::Trim(tune.InnerText()), "\n")) {
      notation += platform::Trim(line) + "\n";
    }
    // A K: field ends an ABC header, so a text that has one is taken as a complete tune and its
    // `tempo` and `program` attributes are not used. Bare notes get a header built from them.
    if (!platform::Contains(notation, "K:")) {
      notation = fmt::format("X:1\nM:none\nL:1/8\nQ:1/4={}\nK:C\n%%MIDI program {}\n%%MIDI nobeataccents\n{}",
                             tune.Get("tempo", "120"), tune.Get("program", "0"), notation);
    }
    platform::WriteFile(File("tune.abc"), notation);
    const std::string said = Run({"abc2midi", File("tune.abc"), "-o", File("tune.mid")});
    // Checked besides the exit status, which Run has already tested.
    if (platform::Contains(said, "Error")) throw std::runtime_error(said);
    Run({"fluidsynth", "-niq", "-g", "0.8", "-r", rate_, "-O", "float", "-T", "raw", "-F", File("raw"),
         SoundFont, File("tune.mid")});
    return ReadSamples();
  }

  Samples Synth(const Element& synth) {
    // With -n there is no input file: the recipe's effects make the sound. -R keeps sox's random
    // numbers the same on each run, so noise comes out alike. The output format is the one that
    // ReadSamples expects.
    std::vector<std::string> command = {"sox", "-R", "-r",  rate_, "-c", "1",
                                        "-n",  "-t", "f32", "-c",  "2",  File("raw")};
    for (std::string& word : Words(synth.InnerText())) command.push_back(std::move(word));
    command.insert(command.end(), {"trim", "0", MaxLayerSeconds});
    Run(command);
    return ReadSamples();
  }

  std::string Encode(const Samples& samples) {
    platform::WriteFile(File("raw"),
                        {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)});
    Run({"sox", "-R", "-t", "f32", "-r", rate_, "-c", "2", File("raw"), "-C", "3", File("clip.ogg")});
    return platform::ReadFile(File("clip.ogg")).value();
  }

 private:
  std::string File(std::string_view name) const { return (folder_.Path() / name).string(); }

  Samples ReadSamples() const {
    const std::string bytes = platform::ReadFile(File("raw")).value_or("");
    Samples samples(bytes.size() / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  // Gives what the program printed, and throws that when it fails.
  std::string Run(std::vector<std::string> command) const {
    // These point into the strings of `command`, which is taken by value because posix_spawnp
    // wants writable arguments. The list must end with a null.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, File("log").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Errors join the ordinary output in the log, so the exception's text holds both.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t process = 0;
    const int error = posix_spawnp(&process, arguments.front(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error(fmt::format("cannot run {}", command.front()));

    int status = 0;
    waitpid(process, &status, 0);
    std::string said = platform::Trim(platform::ReadFile(File("log")).value_or(""));
    // Nonzero for a failing exit code and also for a program ended by a signal.
    if (status != 0) throw std::runtime_error(fmt::format("{} failed: {}", command.front(), said));
    return said;
  }

  const platform::TemporaryFolder folder_;
  const std::string rate_ = std::to_string(SampleRate);
};

Element Layer(const char* kind, std::string_view text) {
  return {.name = kind, .children = {{.text = std::string(text)}}};
}

}  // namespace

Element ReadSoundFile(std::string_view text, bool isTune, const std::string& place) {
  Element sound{.name = "Sound", .place = place};
  for (const std::string& line : platform::Split(text, "\n")) {
    const std::vector<std::string> words = Words(line);
    // `%level -3` becomes the attribute level="-3". A line with any other number of words is no
    // setting.
    if (words.size() == 2 && (words[0] == "%level" || words[0] == "%loop" || words[0] == "%length")) {
      sound.Set(words[0].substr(1), words[1]);
    } else if (!isTune && !words.empty() && words[0][0] != '%' && words[0][0] != '#') {
      // Each remaining line of a recipe is a layer of its own, and without an `at` they all start
      // together.
      sound.children.push_back(Layer("Synth", line));
    }
  }
  // A tune stays whole, settings included, since ABC reads a line that starts with a single % as a
  // comment.
  if (isTune) sound.children.push_back(Layer("Tune", text));
  return sound;
}

std::string RenderSound(const Element& sound) {
  Studio studio;
  Samples mix;
  for (const Element& layer : sound.children) {
    if (layer.name != "Tune" && layer.name != "Synth")
      throw std::runtime_error("a sound holds Tune and Synth");
    Samples samples = layer.name == "Tune" ? studio.Tune(layer) : studio.Synth(layer);
    // A synthesiser plays at full scale and an instrument far below it; `gain` counts from the same peak.
    if (layer.name == "Tune") SetPeak(samples, 1);
    MixIn(mix, samples, layer.Number("at", 0), layer.Number("gain", 0));
  }
  // Levelling divides by the peak and by the loudest moment, so silence has to stop here.
  if (Peak(mix) == 0) throw std::runtime_error("the sound is silent");

  if (sound.Find("length")) FadeOutBy(mix, sound.Number("length", 0));
  const double loop = sound.Number("loop", 0);
  // A loop is not trimmed, as that would change its exact length. Levelling follows, because
  // laying the tail over the start can raise the loudness.
  mix = loop > 0 ? Looped(mix, loop) : Trimmed(mix);
  SetLoudness(mix, sound.Number("level", 0));
  return studio.Encode(mix);
}

double OggSeconds(std::string_view ogg) {
  // The last page says how many samples have been played by its end.
  constexpr size_t PositionOffset = 6;
  // The pattern is the page mark, version 0 and the flags: 4 marks the stream's last page, 5 the
  // same when it continues a packet. The length is given explicitly because the text holds a zero
  // byte.
  const size_t page = ogg.rfind(std::string_view("OggS\0\4", PositionOffset));
  const size_t continued = ogg.rfind(std::string_view("OggS\0\5", PositionOffset));
  const size_t start = (page != ogg.npos ? page : continued);
  int64_t samples = 0;
  if (start == ogg.npos || start + PositionOffset + sizeof samples > ogg.size()) return 0;
  // Copied because the position may be unaligned; it is stored with its low byte first, as on a
  // little-endian machine. Vorbis counts a left-right pair once, so 88200 means 2 s at SampleRate,
  // the rate that Encode writes.
  std::memcpy(&samples, ogg.data() + start + PositionOffset, sizeof samples);
  return static_cast<double>(samples) / SampleRate;
}

}  // namespace pack
