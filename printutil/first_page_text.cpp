// Finding and reading the first-page text.
#include "printutil/first_page_text.h"

#include <fstream>
#include <iterator>

#include "platform/dos.h"
#include "printutil/command_line.h"

std::string FirstPageTextPath(const std::vector<std::string>& environment) {
  static const std::string Key = "XWPTH=";
  std::string path = "QLV2PRN.INF";
  for (const std::string& entry : environment)
    if (entry.compare(0, Key.size(), Key) == 0) path = entry.substr(Key.size()) + "/" + path;
  return path;
}

FirstPageText ReadFirstPageText(const std::string& path) {
  FirstPageText text;
  if (!OrdinaryFileExists(path)) return text;
  std::ifstream file(ResolveDosName(path), std::ios::binary);
  if (!file) return text;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  text.Present = true;
  // Read a line, print it, until the end: a file ending in a line end has no
  // empty line behind it, and an empty file is one empty line.
  size_t at = 0;
  do {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.Lines.push_back(line);
    at = end + 1;
  } while (at < bytes.size());
  return text;
}
