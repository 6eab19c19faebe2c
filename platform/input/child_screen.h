// Running a child program while graphics is closed: it writes to the text
// screen (which the screen device shows, and a script's shot takes), and the
// keys typed meanwhile go to it as a terminal would pass them, so ESC reaches
// it as an escape byte. The input service keeps its turns while it runs.
#pragma once

#include <string>
#include <vector>

// Runs the program and waits for it. Its exit status, or -1 (and why in
// error) when it could not run.
int RunOnTextScreen(const std::string& program, const std::vector<std::string>& args, std::string& error);
// The bytes a terminal sends for a DOS key code; an extended key's scan code
// follows a 0 (extended is true for that second code).
std::string TerminalKeyBytes(uint8_t code, bool extended);
