// Reading the input script: every line becomes a few steps.
#include <algorithm>
#include <charconv>
#include <cctype>
#include <sstream>

#include "platform/input/input.h"
#include "platform/input/script.h"

namespace {

constexpr long long ClickHoldMs = 60;
constexpr long long ClickPauseMs = 60;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

bool ParseNumber(const std::string& word, long long low, long long high, long long& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last && value >= low && value <= high;
}

struct LineReader {
  int line = 0;
  std::string& error;

  bool Fail(const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }
};

ScriptStep Step(StepKind kind, int line) {
  ScriptStep step;
  step.kind = kind;
  step.line = line;
  return step;
}

// One command line (not blank, not a comment) into steps.
bool ParseLine(const std::string& text, LineReader& reader, std::vector<ScriptStep>& steps) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  size_t wordEnd = start;
  while (wordEnd < text.size() && !IsBlank(text[wordEnd])) ++wordEnd;
  const std::string command = text.substr(start, wordEnd - start);
  const std::string name = Upper(command);
  // What follows the command word and one blank, as it stands.
  const std::string rest = wordEnd < text.size() ? text.substr(wordEnd + 1) : std::string();
  const std::vector<std::string> args = Words(rest);
  const int line = reader.line;

  auto needArgs = [&](size_t count, const std::string& usage) {
    if (args.size() == count) return true;
    reader.Fail(command + " needs " + usage);
    return false;
  };
  auto number = [&](const std::string& word, long long low, long long high, long long& value) {
    if (ParseNumber(word, low, high, value)) return true;
    reader.Fail("'" + word + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
    return false;
  };
  auto point = [&](ScriptStep& step) {
    long long x = 0, y = 0;
    if (!needArgs(2, "X and Y") || !number(args[0], -32768, 32767, x) || !number(args[1], -32768, 32767, y))
      return false;
    step.x = static_cast<int>(x);
    step.y = static_cast<int>(y);
    return true;
  };

  if (name == "MOVE") {
    ScriptStep move = Step(StepKind::Move, line);
    if (!point(move)) return false;
    steps.push_back(move);
    return true;
  }
  if (name == "CLICK" || name == "RCLICK") {
    ScriptStep move = Step(StepKind::Move, line);
    if (!point(move)) return false;
    ScriptStep press = Step(StepKind::Press, line);
    press.buttons = name == "CLICK" ? LeftButton : RightButton;
    ScriptStep hold = Step(StepKind::Wait, line);
    hold.ms = ClickHoldMs;
    ScriptStep pause = Step(StepKind::Wait, line);
    pause.ms = ClickPauseMs;
    steps.insert(steps.end(), {move, press, hold, Step(StepKind::Release, line), pause});
    return true;
  }
  if (name == "DOWN") {
    if (!needArgs(1, "left, right or both")) return false;
    const std::string which = Upper(args[0]);
    ScriptStep press = Step(StepKind::Press, line);
    if (which == "LEFT")
      press.buttons = LeftButton;
    else if (which == "RIGHT")
      press.buttons = RightButton;
    else if (which == "BOTH")
      press.buttons = LeftButton | RightButton;
    else
      return reader.Fail("down needs left, right or both, not '" + args[0] + "'");
    steps.push_back(press);
    return true;
  }
  if (name == "UP") {
    if (!args.empty()) return reader.Fail("up takes no argument");
    steps.push_back(Step(StepKind::Release, line));
    return true;
  }
  if (name == "KEY") {
    if (!needArgs(1, "one key")) return false;
    const std::vector<uint8_t> codes = KeyCodes(args[0]);
    if (codes.empty()) return reader.Fail("unknown key '" + args[0] + "'");
    for (uint8_t code : codes) {
      ScriptStep key = Step(StepKind::Key, line);
      key.key = code;
      steps.push_back(key);
    }
    return true;
  }
  if (name == "TYPE") {
    if (rest.empty()) return reader.Fail("type needs text");
    for (char c : rest) {
      ScriptStep key = Step(StepKind::Key, line);
      key.key = static_cast<uint8_t>(c);
      steps.push_back(key);
    }
    return true;
  }
  if (name == "WAIT") {
    long long ms = 0;
    if (!needArgs(1, "a time in milliseconds") || !number(args[0], 0, 1000000000, ms)) return false;
    ScriptStep wait = Step(StepKind::Wait, line);
    wait.ms = ms;
    steps.push_back(wait);
    return true;
  }
  if (name == "CLOSE") {
    if (!args.empty()) return reader.Fail("close takes no argument");
    steps.push_back(Step(StepKind::Close, line));
    return true;
  }
  if (name == "SHOT" || name == "UNTIL") {
    size_t first = 0;
    size_t last = rest.size();
    while (first < last && IsBlank(rest[first])) ++first;
    while (last > first && IsBlank(rest[last - 1])) --last;
    const bool shot = name == "SHOT";
    if (first == last) return reader.Fail(shot ? "shot needs a file name" : "until needs a file name");
    ScriptStep step = Step(shot ? StepKind::Shot : StepKind::Until, line);
    step.file = rest.substr(first, last - first);
    steps.push_back(step);
    return true;
  }
  return reader.Fail("unknown command '" + command + "'");
}

}  // namespace

std::vector<uint8_t> KeyCodes(const std::string& name) {
  if (name.size() == 1) return {static_cast<uint8_t>(name[0])};
  struct Named {
    const char* name;
    uint8_t code;       // 0: extended
    uint8_t scanCode;
  };
  static const Named keys[] = {
      {"ENTER", 13, 0}, {"ESC", 27, 0},  {"BACKSPACE", 8, 0}, {"SPACE", 32, 0}, {"TAB", 9, 0},
      {"HOME", 0, 71},  {"UP", 0, 72},   {"PGUP", 0, 73},     {"LEFT", 0, 75},  {"RIGHT", 0, 77},
      {"END", 0, 79},   {"DOWN", 0, 80}, {"PGDN", 0, 81},     {"INS", 0, 82},   {"DEL", 0, 83},
      {"F1", 0, 59},    {"F2", 0, 60},   {"F3", 0, 61},       {"F4", 0, 62},    {"F5", 0, 63},
      {"F6", 0, 64},    {"F7", 0, 65},   {"F8", 0, 66},       {"F9", 0, 67},    {"F10", 0, 68},
  };
  const std::string upper = Upper(name);
  for (const Named& key : keys) {
    if (upper != key.name) continue;
    if (key.code != 0) return {key.code};
    return {0, key.scanCode};
  }
  return {};
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  LineReader reader{0, error};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    ++reader.line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = std::find_if(line.begin(), line.end(), [](char c) { return !IsBlank(c); });
    if (first == line.end() || *first == '#') continue;
    if (!ParseLine(line, reader, steps)) return false;
  }
  return true;
}
