// Helpers for the host's tests: a scratch folder and small file helpers.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh empty folder, removed at the end of the test. With enter set the
// test runs inside it.
struct ScratchFolder {
  explicit ScratchFolder(bool enter = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-host-XXXXXX").string();
    path = mkdtemp(pattern.data());
    if (enter) {
      previous = std::filesystem::current_path();
      std::filesystem::current_path(path);
    }
  }
  ~ScratchFolder() {
    if (!previous.empty()) std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
  std::filesystem::path previous;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
