// DOS file services on a POSIX file system.
#include "platform/dos/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace {

constexpr int NoMoreFiles = 18;
constexpr int PathNotFound = 3;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// "dir/name" into the folder to search and the name.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::vector<std::string> FolderNames(const std::string& folder, bool& opened) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  opened = dir != nullptr;
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

// * and ? over one part of a name, without regard to case.
bool MatchPart(const std::string& pattern, const std::string& text) {
  size_t p = 0, t = 0, star = std::string::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || std::toupper(static_cast<unsigned char>(pattern[p])) ==
                                                        std::toupper(static_cast<unsigned char>(text[t])))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The name part and the extension are matched apart, as DOS does, so "*.*"
// also finds names without an extension. A pattern without a dot is matched
// against the whole name.
bool MatchDosName(const std::string& pattern, const std::string& name) {
  const size_t pdot = pattern.rfind('.');
  if (pdot == std::string::npos) return MatchPart(pattern, name);
  const size_t ndot = name.rfind('.');
  const std::string base = name.substr(0, ndot);
  const std::string ext = ndot == std::string::npos ? "" : name.substr(ndot + 1);
  return MatchPart(pattern.substr(0, pdot), base) && MatchPart(pattern.substr(pdot + 1), ext);
}

struct CommandLine {
  std::vector<std::string> args;  // args[0]: the program
};

CommandLine& TheCommandLine() {
  static CommandLine line;
  return line;
}

std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace

bool NameCharacter(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
  return c != 0 && std::string_view("@!#$%&'()+-[\\]^_").find(c) != std::string_view::npos;
}

bool FitsEightThree(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && ext.empty()) return false;
  for (const std::string* part : {&base, &ext})
    for (char c : *part)
      if (!NameCharacter(c)) return false;
  return true;
}

int FindFirst(const std::string& pattern, int attr, SearchRec& search) {
  (void)attr;  // ordinary files only: folders and hidden files are never listed
  std::string folder, mask;
  SplitPath(pattern, folder, mask);
  search = SearchRec();
  bool opened = false;
  std::vector<std::string> names = FolderNames(folder, opened);
  if (!opened) return PathNotFound;
  std::erase_if(names, [&](const std::string& name) {
    return name.empty() || name[0] == '.' || !FitsEightThree(name) || !MatchDosName(mask, name);
  });
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = Upper(a), ub = Upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  for (const std::string& name : names) search.Matches.push_back(JoinPath(folder, name));
  return FindNext(search);
}

int FindNext(SearchRec& search) {
  while (search.Next < search.Matches.size()) {
    const std::string& path = search.Matches[search.Next++];
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::string folder;
    SplitPath(path, folder, search.Name);
    search.Size = info.st_size;
    search.Attr = Archive;
    if ((info.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0) search.Attr |= ReadOnly;
    return 0;
  }
  return NoMoreFiles;
}

std::string ResolveDosName(const std::string& name) {
  if (name.empty()) return name;
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) return name;  // spelled as on disk
  // Each part of the path in turn: as spelled when it exists, else the
  // first entry of its folder (in name order) that matches without regard
  // to case, else as spelled.
  std::string resolved = name[0] == '/' ? "/" : "";
  size_t start = name[0] == '/' ? 1 : 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == "." || part == "..") {
      if (!part.empty()) resolved += part + (slash < name.size() ? "/" : "");
      continue;
    }
    const std::string folder = resolved.empty() ? "." : resolved;
    std::string chosen = part;
    if (lstat(JoinPath(folder, part).c_str(), &info) != 0) {
      bool opened = false;
      std::vector<std::string> names = FolderNames(folder, opened);
      std::sort(names.begin(), names.end());
      for (const std::string& entry : names) {
        if (SameIgnoringCase(entry, part)) {
          chosen = entry;
          break;
        }
      }
    }
    resolved += chosen;
    if (slash < name.size()) resolved += "/";
  }
  return resolved;
}

bool RenameFile(const std::string& from, const std::string& to) {
  const std::string source = ResolveDosName(from);
  const std::string target = ResolveDosName(to);
  struct stat info {};
  // The target exists in some spelling: DOS refuses, and so do we.
  if (lstat(target.c_str(), &info) == 0) return false;
  if (lstat(source.c_str(), &info) != 0) return false;
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // File systems without an atomic no-replace rename: a new link fails when
  // the name is taken.
  if (link(source.c_str(), target.c_str()) != 0) return false;
  if (unlink(source.c_str()) != 0) {
    unlink(target.c_str());
    return false;
  }
  return true;
}

bool EraseFile(const std::string& name) {
  const std::string path = ResolveDosName(name);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return unlink(path.c_str()) == 0;
}

int Exec(const std::string& program, const std::string& commandLine) {
  return Exec(program, SplitBlanks(commandLine));
}

int Exec(const std::string& program, const std::vector<std::string>& args) {
  const std::string path = ResolveDosName(program);
  std::vector<std::string> words = args;
  words.insert(words.begin(), path);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = 0;
  // posix_spawn, not posix_spawnp: the program is the named file, never one
  // found on the search path, and no shell reads the command line.
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void SetCommandLine(int argc, char** argv) {
  CommandLine& line = TheCommandLine();
  line.args.clear();
  for (int i = 0; i < argc; ++i) line.args.emplace_back(argv[i] ? argv[i] : "");
}

int ParamCount() {
  const size_t count = TheCommandLine().args.size();
  return count == 0 ? 0 : static_cast<int>(count - 1);
}

std::string ParamStr(int index) {
  const std::vector<std::string>& args = TheCommandLine().args;
  if (index < 0 || static_cast<size_t>(index) >= args.size()) return "";
  return args[static_cast<size_t>(index)];
}

std::vector<std::string> EnvStrings() {
  std::vector<std::string> strings;
  for (char** entry = environ; entry && *entry; ++entry) strings.emplace_back(*entry);
  return strings;
}

std::string GetEnv(const std::string& name) {
  if (const char* value = std::getenv(name.c_str())) return value;
  // DOS keeps names in capitals; find one spelled otherwise too.
  for (const std::string& entry : EnvStrings()) {
    const size_t equals = entry.find('=');
    if (equals != std::string::npos && SameIgnoringCase(entry.substr(0, equals), name))
      return entry.substr(equals + 1);
  }
  return "";
}

bool ReadOnlyAttribute(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0;
}
