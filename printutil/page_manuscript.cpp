// The manuscript's layout on letter pages: see page_manuscript.h.
#include "printutil/page_manuscript.h"

#include "printutil/manuscript.h"
#include "printutil/print_run.h"

namespace {

constexpr size_t TextCapacity = 120;
constexpr size_t QuotationLine = 75;
constexpr int PageNumberX = 564;

struct Layout {
  ManuscriptPageWriter& out;
  const FirstPageText& firstPage;
  int clueCounter = 0;

  // Working texts are cut to 120 characters.
  void Show(const std::string& text) { out.Show(text.substr(0, TextCapacity)); }

  void PageHeader() {
    ++Printing.PageNumber;
    out.StartPage();
    Show(PrintedPuzzleName());
    std::string number = std::to_string(Printing.PageNumber);
    if (number.size() < 2) number = " " + number;
    out.ShowAt(PageNumberX, number);
    out.Down(24);
    if (Printing.PageNumber == 1 && firstPage.Present) {
      for (const std::string& text : firstPage.Lines) {
        Show(text);
        out.Down(12);
      }
      ++clueCounter;
    }
    out.Down(24);
  }
};

}  // namespace

void LayOutManuscript(ManuscriptPageWriter& out, const FirstPageText& firstPage) {
  Layout layout{out, firstPage, 0};
  const ManuscriptNumbers numbers = NumberManuscriptSquares();
  layout.PageHeader();
  for (int clue = 1;; ++clue) {
    ++layout.clueCounter;
    const std::string text = std::string(1, ClueLabel(clue)) + ". " + ClueText(Printing.Puzzle, clue);
    out.ShowClue(text.substr(0, TextCapacity));
    out.Down(12);
    const std::string numbersLine = ("   " + AnswerNumbersLine(numbers, clue)).substr(0, TextCapacity);
    std::string blanks = "   ";
    for (size_t m = (numbersLine.size() + 1) / 4; m > 0; --m) blanks += "___ ";
    layout.Show(blanks);
    out.Down(12);
    layout.Show(numbersLine);
    const int counter = layout.clueCounter;
    if (counter == 13 || counter == 26 || counter == 39)
      layout.PageHeader();
    else
      out.Down(24);
    if (clue >= MaxClues || ClueText(Printing.Puzzle, clue + 1).empty()) break;
  }
  const std::string quotation = QuotationText();
  for (size_t at = 0; at < quotation.size(); at += QuotationLine) {
    out.Down(12);
    layout.Show(quotation.substr(at, QuotationLine));
  }
  out.Finish();
}
