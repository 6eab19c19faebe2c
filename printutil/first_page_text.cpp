// Finding and reading the first-page text.
#include "printutil/first_page_text.h"

#include <fstream>
#include <iterator>

#include "platform/dos/dos.h"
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
  const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  text.Present = true;
  // A DOS text file: Ctrl-Z ends it, and CR LF, LF or a lone CR ends a line.
  // Read a line, print it, until the end: a file ending in a line end has no
  // empty line behind it, and an empty file is one empty line.
  const std::string bytes = whole.substr(0, whole.find('\x1a'));
  size_t at = 0;
  do {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    text.Lines.push_back(bytes.substr(at, end - at));
    at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  } while (at < bytes.size());
  return text;
}
