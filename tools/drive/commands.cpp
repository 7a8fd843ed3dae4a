/*
 * Turns a line of text into a call on the driver, and the outcome into JSON. The line is split
 * into words, the first word picks a row of a fixed table, and the row's function gets the rest
 * once their number has been checked. Actions and questions are wrapped to share one function
 * type, where an empty optional means that there is nothing to tell. A std::exception thrown on
 * the way becomes an error reply, so the caller can go on with the next line.
 */
#include "drive/commands.h"

#include <cctype>
#include <map>

#include "drive/play.h"

namespace drive {
namespace {

using Words = std::vector<std::string>;
using Answer = std::optional<Json>;

// The limits count the words after the command's name. Run checks them before the call, so a
// function may index its required words without a test of its own.
struct Command {
  // Optional words stand in brackets.
  std::string_view usage;
  size_t fewestWords;
  size_t mostWords;
  Answer (*run)(Driver&, const Words&);
};

double SecondsAt(const Words& words, size_t index, double fallback = Driver::Patience) {
  if (index >= words.size()) return fallback;
  const double seconds = ParseDouble(words[index]);
  // Written as a negation so that NaN, which fails both comparisons, is refused too; the upper
  // bound keeps out infinity.
  if (!(seconds >= 0 && seconds < 1e9)) throw DriveError(words[index] + " is no number of seconds");
  return seconds;
}

void WaitUntil(Driver& driver, const Words& words) {
  const double seconds = SecondsAt(words, 2);
  if (words[0] == "scene") return driver.UntilScene(words[1], seconds);
  if (words[0] == "shown") return driver.UntilShown(words[1], seconds);
  if (words[0] == "gone") return driver.UntilGone(words[1], seconds);
  if (words[0] == "usable") return driver.UntilUsable(words[1], seconds);
  throw DriveError("cannot wait until " + words[0]);
}

void SetFocus(Driver& driver, const Words& words) {
  if (words[0] != "on" && words[0] != "off") throw DriveError("the focus is on or off");
  driver.Focus(words[0] == "on");
}

void TakeShot(Driver& driver, const Words& words) {
  if (words.size() == 1) return driver.Shot(words[0]);
  const Words sides = Split(words[1], "x");
  if (sides.size() != 2) throw DriveError("a size is written 1280x720");
  driver.Shot(words[0], ParseInt(sides[0]), ParseInt(sides[1]));
}

Json ErrorList(const std::vector<ErrorRecord>& errors) {
  Json list = Json::Array();
  for (const ErrorRecord& error : errors) {
    list.Add(Json::Object({{"message", error.message}, {"details", error.details}}));
  }
  return list;
}

// Turns a command that has nothing to tell into one that answers with no value.
template <auto Action>
Answer Do(Driver& driver, const Words& words) {
  Action(driver, words);
  return std::nullopt;
}

// An empty text or list still fills the optional, so a question's reply has a "value" even then.
template <auto Question>
Answer Ask(Driver& driver, const Words& words) {
  return Json(Question(driver, words));
}

const std::map<std::string_view, Command>& Commands() {
  using D = Driver&;
  using W = const Words&;
  // Lambdas without captures can be template arguments, so each row holds a plain function
  // pointer. `type` has no upper limit and joins its words with single blanks: runs of blanks
  // survive only inside quotes.
  static const std::map<std::string_view, Command> commands = {
      {"wait", {"S", 1, 1, Do<[](D d, W w) { d.Wait(SecondsAt(w, 0)); }>}},
      {"until", {"scene|shown|gone|usable TARGET [S]", 2, 3, Do<WaitUntil>}},
      {"tap", {"TARGET", 1, 1, Do<[](D d, W w) { d.Tap(w[0]); }>}},
      {"drag", {"TARGET TARGET", 2, 2, Do<[](D d, W w) { d.Drag(w[0], w[1]); }>}},
      {"swipe", {"TARGET DX DY", 3, 3, Do<[](D d, W w) {
                   d.Swipe(w[0], {ParseDouble(w[1]), ParseDouble(w[2])});
                 }>}},
      {"type", {"TEXT", 0, SIZE_MAX, Do<[](D d, W w) { d.Type(Join(w, " ")); }>}},
      {"back", {"", 0, 0, Do<[](D d, W) { d.Back(); }>}},
      {"focus", {"on|off", 1, 1, Do<SetFocus>}},
      {"play", {"[S]", 0, 1, Do<[](D d, W w) { Play(d, SecondsAt(w, 0, RoundPatience)); }>}},
      {"skip", {"S", 1, 1, Do<[](D d, W w) { d.Skip(SecondsAt(w, 0)); }>}},
      {"grant", {"WHAT [VALUE]", 1, 2, Do<[](D d, W w) { d.Grant(w[0], w.size() > 1 ? w[1] : ""); }>}},
      {"shot", {"FILE.png [WIDTHxHEIGHT]", 1, 2, Do<TakeShot>}},
      {"scene", {"", 0, 0, Ask<[](D d, W) { return d.Scene(); }>}},
      {"text", {"TARGET", 1, 1, Ask<[](D d, W w) { return d.TextOf(w[0]); }>}},
      {"pref", {"KEY", 1, 1, Ask<[](D d, W w) { return d.Pref(w[0]); }>}},
      {"tree", {"[TARGET]", 0, 1, Ask<[](D d, W w) { return d.Tree(w.empty() ? "" : w[0]); }>}},
      {"errors", {"", 0, 0, Ask<[](D d, W) { return ErrorList(d.Errors()); }>}},
      {"situation", {"", 0, 0, Ask<[](D d, W) { return d.Situation(); }>}},
  };
  return commands;
}

Answer Run(Driver& driver, const Words& line) {
  if (line.empty()) throw DriveError("no command");
  const auto found = Commands().find(line.front());
  if (found == Commands().end()) throw DriveError("unknown command " + line.front());

  const Command& command = found->second;
  const Words words(line.begin() + 1, line.end());
  if (words.size() < command.fewestWords || words.size() > command.mostWords) {
    // Trim removes the blank left at the end when a command takes no words, as in "usage: back".
    throw DriveError(Trim(fmt::format("usage: {} {}", line.front(), command.usage)));
  }
  return command.run(driver, words);
}

}  // namespace

// Quotes only switch a mode and do not end a word: `tap "a b"c` gives `tap` and `a bc`.
Words SplitWords(std::string_view line) {
  Words words;
  bool isInWord = false;
  char quote = 0;
  for (size_t at = 0; at < line.size(); ++at) {
    const char letter = line[at];
    if (!quote && std::isspace(static_cast<unsigned char>(letter))) {
      isInWord = false;
      continue;
    }
    // A word starts at its first character even if that is a quote, so `""` gives an empty word
    // instead of none.
    if (!std::exchange(isInWord, true)) words.emplace_back();

    const char next = at + 1 < line.size() ? line[at + 1] : '\0';
    // Outside quotes a backslash takes the next character literally, within double quotes only a
    // double quote or a backslash, and within single quotes nothing. At the end of the line it
    // stands for itself.
    const bool escapes =
        letter == '\\' && next && (!quote || (quote == '"' && (next == '"' || next == '\\')));
    if (escapes) {
      // Moving on here keeps an escaped quote from opening or closing anything.
      words.back() += line[++at];
    } else if (quote ? letter == quote : letter == '"' || letter == '\'') {
      quote = quote ? '\0' : letter;
    } else {
      words.back() += letter;
    }
  }
  if (quote) throw DriveError("a quote is not closed");
  return words;
}

Json Execute(Driver& driver, std::string_view line) {
  try {
    Json reply = Json::Object({{"ok", true}});
    // The reply already says ok, but if Run throws it is dropped and the handler builds another.
    if (Answer answer = Run(driver, SplitWords(line))) reply.Set("value", std::move(*answer));
    return reply;
  } catch (const std::exception& error) {
    return Json::Object({{"ok", false}, {"error", error.what()}});
  }
}

}  // namespace drive
