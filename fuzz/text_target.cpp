// The text the program reads from outside: the input script, the settings
// from the environment and the first-page text file QLV2PRN.INF, all from
// the same fuzz data.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/session.h"
#include "platform/input/script.h"
#include "platform/screen/host.h"
#include "printutil/first_page_text.h"

using namespace fuzzsession;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<ScriptStep> steps;
  std::string error;
  if (!ParseScript(text, steps, error) && error.empty()) Fail("a refused script without a reason");
  KeyCodes(text);

  // Lines "NAME=value" as the environment; the rest of a line is the value.
  std::map<std::string, std::string> environment;
  std::vector<std::string> strings;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    strings.push_back(line);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) environment["QUILLVANE_" + line.substr(0, equals)] = line.substr(equals + 1);
    start = end + 1;
  }
  HostSettings settings;
  const auto lookup = [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  if (!ReadHostSettings(lookup, settings, error) && error.empty()) Fail("refused settings without a reason");

  FirstPageTextPath(strings);
  WriteBytes("QLV2PRN.INF", data, size);
  const FirstPageText first = ReadFirstPageText("QLV2PRN.INF");
  if (!first.Present || first.Lines.empty()) Fail("QLV2PRN.INF was not read");
  return 0;
}
