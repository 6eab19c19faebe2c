// DOS file services on a POSIX file system: names match without regard to
// case, a search lists only ordinary files whose names fit 8.3, in name order,
// and a rename never replaces an existing file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int Archive = 0x20;
constexpr int ReadOnly = 0x01;

struct SearchRec {
  std::string Name;   // as the file is named on disk
  uint8_t Attr = 0;
  long long Size = 0;
  // The search's own state.
  std::vector<std::string> Matches;
  size_t Next = 0;
};

// The one name test of the programs: a character a file name may hold (the
// letters in either case, the digits and @ ! # $ % & ' ( ) + - [ \ ] ^ _),
// and a name of 1 to 8 of them with an optional extension of 1 to 3. A
// directory search lists only names that pass it.
bool NameCharacter(char c);
bool FitsEightThree(const std::string& name);

// 0 when a file was found, otherwise a DOS error code (18: no more files).
int FindFirst(const std::string& pattern, int attr, SearchRec& search);
int FindNext(SearchRec& search);

// The path of the file that a DOS name means: each folder of the path and
// the file's own name as spelled on disk, matched without regard to case
// where the spelling given does not exist.
std::string ResolveDosName(const std::string& name);
bool RenameFile(const std::string& from, const std::string& to);
// The read-only attribute: a file whose owner may not write it. It holds for
// every user, root too, as the attribute does on DOS.
bool ReadOnlyAttribute(const std::string& path);
bool EraseFile(const std::string& name);
// Runs a program directly (no shell), its command line split on blanks, and
// waits for it. Returns its exit status, or -1 when it could not run.
int Exec(const std::string& program, const std::string& commandLine);
// The same with the arguments as given: each reaches the program as one
// argument, whatever it holds.
int Exec(const std::string& program, const std::vector<std::string>& args);

int ParamCount();
std::string ParamStr(int index);
// The environment as NAME=value strings, in order.
std::vector<std::string> EnvStrings();
std::string GetEnv(const std::string& name);

// Sets the command line that ParamCount and ParamStr report.
void SetCommandLine(int argc, char** argv);
