// Text screens of the printer utilities.
#include "printutil/screens.h"

#include "platform/dos/crt.h"
#include "platform/sound/sound.h"

namespace {

const std::string Rule(72, '\xCD');  // code page 437 double horizontal line

void MessageLines(const std::string& text) {
  WriteLn();
  WriteLn(text);
  WriteLn();
  BeepError();
}

}  // namespace

void UsageScreen(const BuildProfile& profile) {
  WriteLn();
  WriteLn(Rule);
  WriteLn(profile.BannerLine);
  WriteLn();
  WriteLn(profile.UsageLine);
  WriteLn();
  WriteLn(std::string("where '/p' must be one or more of the following") + " parameters:");
  WriteLn("   /m : print manuscript");
  WriteLn("   /n : print numbered grid");
  WriteLn("   /s : print the solution");
  WriteLn("   /1 : print one-page puzzle");
  WriteLn(Rule);
  BeepError();
}

void PatientScreen(const std::string& displayName) {
  constexpr int Left = 17, Top = 9, Right = 61, Bottom = 17;
  const std::string edge(Right - Left - 1, '\xC4');  // single horizontal line
  TextBackground(3);
  TextColor(15);
  for (int row = Top; row <= Bottom; ++row) {
    GotoXY(Left, row);
    Write(std::string(Right - Left + 1, ' '));
  }
  // Light top and left edges, dark bottom and right ones: a raised box.
  GotoXY(Left, Top);
  Write("\xDA" + edge);
  TextColor(0);
  Write("\xBF");
  for (int row = Top + 1; row < Bottom; ++row) {
    GotoXY(Left, row);
    TextColor(15);
    Write("\xB3");
    GotoXY(Right, row);
    TextColor(0);
    Write("\xB3");
  }
  GotoXY(Left, Bottom);
  TextColor(15);
  Write("\xC0");
  TextColor(0);
  Write(edge + "\xD9");

  TextColor(14);
  GotoXY(18, 10);
  Write(displayName.substr(0, 23) + " Quillvane Printer Utility v2.5");
  GotoXY(20, 12);
  Write(std::string("Printing may take a while, ") + "depending on");
  GotoXY(20, 13);
  Write(std::string("the size of puzzle  and ") + "options chosen.");
  GotoXY(29, 14);
  Write("Please be patient ...");
  GotoXY(19, 16);
  Write(std::string("[ Hit ESC At Any Time To Abort ") + "Printing ]");
  GotoXY(39, 15);
  NormVideo();
}

void FileNotFoundMessage() { MessageLines(std::string("***File Not Found") + " or Bad File Name"); }

void PrinterOfflineMessage() { MessageLines(std::string("***Printer Offline") + " or Not Working"); }

void PrinterWriteFailedMessage() {
  MessageLines("***Printer Write Failed: LPT1 did not take the output (disk full or printer not working)");
}
