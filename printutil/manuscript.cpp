// The text manuscript.
#include "printutil/manuscript.h"

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/printer/printer_port.h"
#include "printutil/print_run.h"

namespace {

constexpr size_t LineCapacity = 80;
constexpr size_t QuotationLine = 75;
const std::string CrLf = "\r\n";
const std::string FormFeed = "\x0c";

struct TextManuscriptWriter {
  const FirstPageText& firstPage;
  std::string out;
  int clueCounter = 0;

  void Line(const std::string& text) { out += text + CrLf; }

  void PageHeader() {
    ++Printing.PageNumber;
    if (Printing.PageNumber > 1) out += FormFeed + CrLf;
    const std::string name = PrintedPuzzleName();
    const size_t pad = name.size() < 74 ? 74 - name.size() : 0;
    Line(name + std::string(pad, ' ') + "PAGE " + std::to_string(Printing.PageNumber));
    Line("");
    if (Printing.PageNumber == 1 && firstPage.Present) {
      for (const std::string& text : firstPage.Lines) Line(text.substr(0, LineCapacity));
      Line("");
      ++clueCounter;
    }
    Line("");
  }
};

}  // namespace

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

ManuscriptNumbers NumberManuscriptSquares() {
  ManuscriptNumbers numbers;
  const SquareNumbering numbering = NumberSquares(Printing.Puzzle);
  for (int row = 1; row <= std::min<int>(Printing.Puzzle.Rows, MaxRows); ++row) {
    for (int column = 1; column <= std::min<int>(Printing.Puzzle.Columns, MaxColumns); ++column) {
      if (Printing.Puzzle.SolutionGrid[column][row] == BlackSquare) continue;
      std::string text = std::to_string(numbering.Number[column][row]);
      if (text.size() < 3) text += std::string(3 - text.size(), ' ');
      numbers.Texts[column][row] = text;
    }
  }
  return numbers;
}

std::string AnswerNumbersLine(const ManuscriptNumbers& numbers, int clue) {
  // A reference to no letter square (only a damaged file has one) keeps its
  // place in the line with three blanks, so the blanks still count letters.
  auto text = [&](int reference) {
    int column = 0, row = 0;
    if (!PrintedSquare(reference, column, row) || numbers.Texts[column][row].empty()) return std::string(3, ' ');
    return numbers.Texts[column][row];
  };
  std::string line;
  const int first = AnswerEntry(Printing.Puzzle, AnswerIndex(1, clue));
  if (first == 0) return line;
  line = text(first);
  for (int position = 2; position <= MaxAnswerLength; ++position) {
    const int reference = AnswerEntry(Printing.Puzzle, AnswerIndex(position, clue));
    if (reference == 0) break;
    line += " " + text(reference);
  }
  return line;
}

std::string QuotationText() {
  std::string text;
  const PuzzleRecord& puzzle = Printing.Puzzle;
  for (int row = 1; row <= std::min<int>(puzzle.Rows, MaxRows); ++row)
    for (int column = 1; column <= std::min<int>(puzzle.Columns, MaxColumns); ++column) {
      const uint8_t square = puzzle.SolutionGrid[column][row];
      text += square == BlackSquare ? ' ' : UpperLetter(static_cast<char>(square));
    }
  return text;
}

std::string BuildTextManuscript(char printerKind, const FirstPageText& firstPage) {
  TextManuscriptWriter writer{firstPage, {}, 0};
  const ManuscriptNumbers numbers = NumberManuscriptSquares();
  if (printerKind == 'e') writer.out += "\x1bx\x01";  // Epson: letter quality
  if (printerKind == 'h') writer.Line("\x1b(0");
  writer.PageHeader();
  for (int clue = 1;; ++clue) {
    ++writer.clueCounter;
    writer.Line(std::string(1, ClueLabel(clue)) + ". " + ClueText(Printing.Puzzle, clue) + " ");
    const std::string numbersLine = AnswerNumbersLine(numbers, clue).substr(0, LineCapacity);
    std::string blanks;
    for (size_t m = (numbersLine.size() + 1) / 4; m > 0; --m) blanks += "___ ";
    writer.Line("   " + blanks);
    writer.Line("   " + numbersLine);
    const int counter = writer.clueCounter;
    if (counter == 13 || counter == 26 || counter == 39)
      writer.PageHeader();
    else
      writer.Line("");
    if (clue >= MaxClues || ClueText(Printing.Puzzle, clue + 1).empty()) break;
  }
  writer.Line("");
  const std::string quotation = QuotationText();
  for (size_t at = 0; at < quotation.size(); at += QuotationLine) writer.Line(quotation.substr(at, QuotationLine));
  writer.out += FormFeed + CrLf;
  return writer.out;
}

bool TextManuscript(char printerKind) {
  const FirstPageText firstPage = ReadFirstPageText(FirstPageTextPath(EnvStrings()));
  const std::string bytes = BuildTextManuscript(printerKind, firstPage);
  const bool written = Lpt1Write(bytes);
  return Lpt1Close() && written;
}
