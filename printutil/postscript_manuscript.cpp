// The PostScript manuscript.
#include "printutil/postscript_manuscript.h"

#include "platform/dos/dos.h"
#include "platform/printer/printer_port.h"
#include "printutil/manuscript.h"
#include "printutil/print_run.h"

namespace {

constexpr size_t TextCapacity = 120;
constexpr size_t QuotationLine = 75;

struct PostScriptWriter {
  const FirstPageText& firstPage;
  std::string out;
  int clueCounter = 0;

  void Line(const std::string& text) { out += text + "\r\n"; }

  // Shows a working text (cut to 120 characters) at the current x and y.
  void Show(const std::string& text) {
    Line("x y moveto");
    Line("(" + PostScriptStringText(text.substr(0, TextCapacity)) + ") sh");
  }

  void PageHeader() {
    ++Printing.PageNumber;
    if (Printing.PageNumber > 1) Line("showpage");
    Line("/x 48 def /y 744 def");
    Show(PrintedPuzzleName());
    Line("564 y moveto");
    std::string number = std::to_string(Printing.PageNumber);
    if (number.size() < 2) number = " " + number;
    Line("(" + number + ") sh");
    Line("/y y 24 sub def");
    if (Printing.PageNumber == 1 && firstPage.Present) {
      for (const std::string& text : firstPage.Lines) {
        Show(text);
        Line("/y y 12 sub def");
      }
      ++clueCounter;
    }
    Line("/y y 24 sub def");
  }
};

}  // namespace

char ToLatin1(char c) {
  static const unsigned char table[48] = {
      199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197,  // 128..143
      201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 165, 177, 247,  // 144..159
      225, 237, 243, 250, 241, 209, 170, 186, 191, 178, 172, 189, 188, 161, 171, 187,  // 160..175
  };
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 128 && u <= 175 ? static_cast<char>(table[u - 128]) : c;
}

std::string PostScriptStringText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

std::string BuildPostScriptManuscript(const FirstPageText& firstPage) {
  PostScriptWriter writer{firstPage, {}, 0};
  for (const char* line : {"%!PS-Adobe-3.0", "%%BoundingBox: 36 36 576 756", "/sh {show} def",
                           "/x 48 def /y 744 def", "1 setlinewidth", "/Courier findfont", "dup length dict begin",
                           "{1 index /FID ne {def} {pop pop} ifelse} forall", "/Encoding ISOLatin1Encoding def",
                           "currentdict end", "/Courier-ISOLatin exch definefont pop",
                           "/Courier-ISOLatin findfont 12 scalefont setfont"})
    writer.Line(line);
  const ManuscriptNumbers numbers = NumberManuscriptSquares();
  writer.PageHeader();
  for (int clue = 1;; ++clue) {
    ++writer.clueCounter;
    std::string text = ClueText(Printing.Puzzle, clue);
    for (char& c : text) c = ToLatin1(c);
    writer.Show(std::string(1, ClueLabel(clue)) + ". " + text);
    writer.Line("/y y 12 sub def");
    const std::string numbersLine = ("   " + AnswerNumbersLine(numbers, clue)).substr(0, TextCapacity);
    std::string blanks = "   ";
    for (size_t m = (numbersLine.size() + 1) / 4; m > 0; --m) blanks += "___ ";
    writer.Show(blanks);
    writer.Line("/y y 12 sub def");
    writer.Show(numbersLine);
    const int counter = writer.clueCounter;
    if (counter == 13 || counter == 26 || counter == 39)
      writer.PageHeader();
    else
      writer.Line("/y y 24 sub def");
    if (clue >= MaxClues || ClueText(Printing.Puzzle, clue + 1).empty()) break;
  }
  const std::string quotation = QuotationText();
  for (size_t at = 0; at < quotation.size(); at += QuotationLine) {
    writer.Line("/y y 12 sub def");
    writer.Show(quotation.substr(at, QuotationLine));
  }
  writer.Line("showpage");
  return writer.out;
}

bool PostScriptManuscript() {
  const FirstPageText firstPage = ReadFirstPageText(FirstPageTextPath(EnvStrings()));
  const std::string bytes = BuildPostScriptManuscript(firstPage);
  const bool written = Lpt1Write(bytes);
  return Lpt1Close() && written;
}
