// The first-page text: the lines of QLV2PRN.INF that head the first
// manuscript page.
#pragma once

#include <string>
#include <vector>

struct FirstPageText {
  bool Present = false;
  std::vector<std::string> Lines;  // as read; each caller cuts them
};

// "QLV2PRN.INF", behind the folder of every XWPTH=... string of the
// environment in turn, joined with "/" (an empty value names the root folder).
std::string FirstPageTextPath(const std::vector<std::string>& environment);
// Reads the file when an ordinary file of that name exists, as a DOS text
// file: CR LF, LF or a lone CR ends a line, and Ctrl-Z (1A hex) ends the
// file. The file holds at least one line, so an empty file gives one empty
// line.
FirstPageText ReadFirstPageText(const std::string& path);
