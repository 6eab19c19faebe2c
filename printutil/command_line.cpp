// The command line of the printer utilities.
#include "printutil/command_line.h"

#include <sys/stat.h>

#include "platform/dos/dos.h"

std::array<std::string, ParametersTaken> TakeParameters(const std::vector<std::string>& args) {
  std::array<std::string, ParametersTaken> parameters;
  for (size_t i = 0; i < parameters.size() && i < args.size(); ++i) {
    std::string text = args[i].substr(0, ParameterCapacity);
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    parameters[i] = text;
  }
  return parameters;
}

bool CheckPuzzleName() {
  std::string& name = Printing.PuzzleName;
  const size_t dot = name.find('.');
  if (dot != std::string::npos) {
    if (name.substr(dot, 4) != ".QLV") return false;
  } else {
    name = (name + ".QLV").substr(0, ParameterCapacity);
  }
  return OrdinaryFileExists(name);
}

void ReadSwitches(const std::array<std::string, ParametersTaken>& parameters) {
  struct Switch {
    const char* text;
    bool PrintOptions::*flag;
  };
  static const Switch switches[] = {{"/M", &PrintOptions::Manuscript},
                                    {"/N", &PrintOptions::NumberedGrid},
                                    {"/S", &PrintOptions::Solution},
                                    {"/1", &PrintOptions::OnePage}};
  for (const Switch& s : switches) {
    for (int i = 1; i < ParametersTaken; ++i) {
      if (parameters[static_cast<size_t>(i)] != s.text) continue;
      Printing.Options.*s.flag = true;
      Printing.Options.AnyOption = true;
    }
  }
}

bool OrdinaryFileExists(const std::string& name) {
  if (name.empty()) return false;
  struct stat info {};
  return stat(ResolveDosName(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
