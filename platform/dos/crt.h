// The text screen: on a terminal, colours and cursor placement by ANSI
// sequences with code page 437 shown as UTF-8; otherwise plain lines.
#pragma once

#include <cstdint>
#include <string>

void ClrScr();
void GotoXY(int column, int row);   // from 1
void TextColor(int color);          // 0 to 15
void TextBackground(int color);     // 0 to 7
void NormVideo();                   // the attribute in force at start
void Write(const std::string& text);  // code page 437 bytes
void WriteLn(const std::string& text = "");
// Code page 437 bytes as UTF-8 (what Write shows).
std::string Cp437ToUtf8(const std::string& text);
// The code page 437 byte that shows a Unicode character; -1 for none.
int UnicodeToCp437(uint32_t code);
// Notes the terminal's state at start and gives it back at the end.
void SaveTextMode();
void RestoreTextMode();
// Escape pressed on the terminal (the printer driver polls it).
bool EscapePressed();
