// Script lines for the constructor's whole-program tests: where its buttons,
// boxes and dialogs lie in each screen mode, and the record a construction
// should leave, built here on its own from the quotation and the picks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/record.h"
#include "tests/support/puzzle_files.h"
#include "tests/system/solver_fixture.h"

namespace constructorfixture {

using solverfixture::Click;
using solverfixture::Mode;
using solverfixture::Placement;

inline std::string RClick(int x, int y) { return "rclick " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// The main screen's CONSTRUCT panel, then the constructor's own controls.
inline std::string ClickConstruct(const Mode& m) { return Click(19 * m.W, 19 * m.H); }
inline std::string ClickOpen(const Mode& m) { return Click(3 * m.W, 19 * m.H); }  // later SAVE
inline std::string ClickSave(const Mode& m) { return ClickOpen(m); }
inline std::string ClickExit(const Mode& m) { return Click(3 * m.W, 21 * m.H); }
inline std::string ClickSpill(const Mode& m) { return Click(3 * m.W, 23 * m.H); }
inline std::string ClickAutoclue(const Mode& m) { return Click(19 * m.W, 23 * m.H); }
// A key let in alone: the letter picker reads the mouse before the keys, and
// a press that came with a key would be taken first.
inline std::string Key(const std::string& key) { return "key " + key + "\nwait 150\n"; }
// A click beside the grid, which closes a message box.
inline std::string ClickAside(const Mode& m) { return Click(28 * m.W, 11 * m.H); }

// The prompt box, which ends the grid editing.
inline std::string ClickPrompt(const Mode& m) { return Click(8 * m.W, 21 * m.H); }

using solverfixture::ClickNo;
using solverfixture::ClickYes;
using solverfixture::QuestionLeft;

// The incomplete-construction box and its OKAY.
inline int IncompleteLeft(const Mode& m) { return m.maxX - 5 * m.W - 224; }
inline std::string ClickOkay(const Mode& m) {
  return Click(IncompleteLeft(m) + 5 * m.W + 20, 7 * m.H + 4 * m.H + 24 + m.H / 2);
}

using solverfixture::ClickSquare;
inline std::string RClickSquare(const Mode& m, const Placement& g, int col, int row) {
  return RClick(g.left + (col - 1) * m.W + m.W / 2, g.top + (row - 1) * m.H + m.H / 2);
}

// The quotation every construction test types, and where it lands: 44
// characters take the 10 x 8 grid with 36 spare squares, 18 before it.
inline const std::string Quotation = "IMAGINATION IS MORE IMPORTANT THAN KNOWLEDGE";
inline std::string LaidOut() { return std::string(18, ' ') + Quotation; }

struct Square {
  int col, row;
};

// The acrostic E I N S T E I N and every answer's squares after its first.
inline const std::vector<Square> Acrostic = {{7, 4}, {9, 2}, {4, 3}, {2, 4}, {6, 3}, {9, 6}, {7, 3}, {9, 3}};
// The other 31 letter squares in numbering order, dealt to clues 1..8 in turn.
inline std::vector<std::vector<Square>> AnswerTails() {
  const std::vector<Square> rest = {{10, 2}, {1, 3}, {2, 3}, {3, 3}, {5, 3}, {8, 3}, {1, 4}, {4, 4},
                                    {5, 4},  {6, 4}, {9, 4}, {10, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5},
                                    {5, 5},  {6, 5}, {7, 5}, {9, 5}, {10, 5}, {1, 6}, {2, 6}, {4, 6},
                                    {5, 6},  {6, 6}, {7, 6}, {8, 6}, {10, 6}, {1, 7}, {2, 7}};
  std::vector<std::vector<Square>> tails(8);
  for (size_t i = 0; i < rest.size(); ++i) tails[i % 8].push_back(rest[i]);
  return tails;
}
inline const std::vector<std::string> ClueTexts = {
    "Where E = mc2 came from", "Second: a (short) clue", "3rd clue, with digits 1234", "Fourth clue",
    "Fifth clue", "Sixth clue", "Seventh clue", "Eighth and last clue"};

// The record the whole construction should leave, built without the program.
inline PuzzleRecord ExpectedRecord() {
  PuzzleRecord p;
  testpuzzles::LayQuotation(p, 10, 8, LaidOut());
  const auto tails = AnswerTails();
  for (int c = 1; c <= 8; ++c) {
    const Square first = Acrostic[c - 1];
    testpuzzles::LinkLetter(p, 1, c, CellRef(first.col, first.row));
    for (size_t k = 0; k < tails[c - 1].size(); ++k)
      testpuzzles::LinkLetter(p, static_cast<int>(k) + 2, c, CellRef(tails[c - 1][k].col, tails[c - 1][k].row));
    SetClueText(p, c, ClueTexts[c - 1]);
  }
  return p;
}

// Field by field, naming the first difference of each field.
inline void ExpectSameRecord(const PuzzleRecord& actual, const PuzzleRecord& expected) {
  EXPECT_EQ(actual.Columns, expected.Columns);
  EXPECT_EQ(actual.Rows, expected.Rows);
  for (int col = 1; col <= MaxColumns; ++col)
    for (int row = 1; row <= MaxRows; ++row) {
      EXPECT_EQ(actual.SolutionGrid[col][row], expected.SolutionGrid[col][row]) << "SolutionGrid " << col << "," << row;
      EXPECT_EQ(actual.PlayerGrid[col][row], expected.PlayerGrid[col][row]) << "PlayerGrid " << col << "," << row;
      EXPECT_EQ(actual.CellLinks[col][row], expected.CellLinks[col][row]) << "CellLinks " << col << "," << row;
    }
  for (int n = 1; n <= AnswerMapEntries; ++n)
    EXPECT_EQ(actual.AnswerMap[n], expected.AnswerMap[n]) << "AnswerMap " << n;
  for (int c = 1; c <= MaxClues; ++c) EXPECT_EQ(ClueText(actual, c), ClueText(expected, c)) << "clue " << c;
}

// From the main screen to the quotation laid out: CONSTRUCT, OPEN,
// "[CREATE]", YES, the name and the quotation, ESC.
inline std::string NewPuzzleScript(const Mode& m, const std::string& name) {
  return ClickConstruct(m) + ClickOpen(m) + solverfixture::ClickChooserRow(m, 1) + ClickYes(m) + "type " + name +
         "\nkey ENTER\ntype " + Quotation + "\n" + Key("ESC");
}

// The whole construction the tests and the benchmark run.
inline std::string Pick(const Mode& m, const Placement& g, const Square& s) { return ClickSquare(m, g, s.col, s.row); }

inline std::string PickAll(const Mode& m, const Placement& g, const std::vector<Square>& squares, size_t from = 0,
                    size_t to = 99) {
  std::string s;
  for (size_t i = from; i < squares.size() && i < to; ++i) s += Pick(m, g, squares[i]);
  return s;
}

// A screenshot once the picker has taken what came before.
inline std::string ShotLine(const std::string& name) { return "wait 200\nshot " + name + "\n"; }

// Typed with a slip or two: an early ESC (too short), a wrong last letter,
// two characters too many taken back.
inline std::string QuotationWithSlips() {
  return "type IMAGINATION\nkey ESC\ntype  IS MORE IMPORTANT THAN KNOWLEDGRXY\nkey BACKSPACE\nkey BACKSPACE\n";
}

// The whole construction, from the main screen back to it.
inline std::string BuildScript(const Mode& m) {
  const Placement g = solverfixture::Place(m, 10, 8);
  const auto tails = AnswerTails();
  std::string s = ClickConstruct(m) + "wait 20\nshot panel.png\n" + ClickOpen(m) + "wait 20\nshot chooser.png\n";
  s += solverfixture::ClickChooserRow(m, 1) + ClickYes(m) + "type einstein\nwait 20\nshot name.png\nkey ENTER\n";
  s += QuotationWithSlips() + "wait 20\nshot quotation.png\nkey ESC\nwait 20\nshot board.png\n";

  // Grid editing: M made black and given back its letter, the slip mended
  // through two refused keys, a black square made black again, a click
  // beside the grid refused.
  s += RClickSquare(m, g, 10, 2) + "wait 20\nshot blackened.png\n" + ClickSquare(m, g, 10, 2) + "key m\n";
  s += ClickSquare(m, g, 2, 7) + "key 7\nkey LEFT\nkey e\n" + RClickSquare(m, g, 3, 7);
  s += Click(25 * m.W, 3 * m.H) + "wait 20\nshot edited.png\n" + ClickPrompt(m);

  // The acrostic, with a black square, a used square, the right button and
  // a pick taken back on the way.
  s += Pick(m, g, Acrostic[0]) + ClickSquare(m, g, 1, 1) + Pick(m, g, Acrostic[0]);
  s += PickAll(m, g, Acrostic, 1, 5) + RClick(25 * m.W, 3 * m.H);
  s += ClickSquare(m, g, 10, 2) + ShotLine("acrostic.png") + Key("BACKSPACE");
  s += PickAll(m, g, Acrostic, 5) + Key("ENTER") + ShotLine("acrostic_done.png");

  // Answers.
  s += solverfixture::ClickAcrostic(m, 1) + PickAll(m, g, tails[0]) + ShotLine("answer.png") + Key("ENTER");
  s += solverfixture::ClickAcrostic(m, 2) + PickAll(m, g, tails[1], 0, 2) + Key("ENTER");
  s += solverfixture::ClickAcrostic(m, 3) + PickAll(m, g, tails[2]) + ClickSpill(m) + ShotLine("spilled.png");
  s += solverfixture::ClickAcrostic(m, 3) + PickAll(m, g, tails[2]) + Key("BACKSPACE") + Pick(m, g, tails[2].back());
  s += RClick(25 * m.W, 3 * m.H);
  for (int c = 4; c <= 7; ++c) s += solverfixture::ClickAcrostic(m, c) + PickAll(m, g, tails[c - 1]) + Key("ENTER");
  s += ClickAutoclue(m) + "wait 20\nshot incomplete.png\n" + ClickOkay(m);
  s += solverfixture::ClickAcrostic(m, 8) + PickAll(m, g, tails[7]) + Key("ENTER");
  s += solverfixture::ClickAcrostic(m, 2) + ShotLine("reopened.png") + PickAll(m, g, tails[1], 2) + Key("ENTER");

  // Clues: PgUp from clue 2 keeps clue 1 and drops what was typed; ESC at
  // clue 3 leaves; AUTOCLUE again resumes at clue 3.
  s += ClickAutoclue(m) + "type " + ClueTexts[0] + "\nwait 20\nshot clue.png\nkey ENTER\n";
  s += "type zzz\nkey PGUP\nkey ENTER\ntype " + ClueTexts[1] + "\nkey ENTER\ntype abc\n" + Key("ESC");
  s += ClickAutoclue(m) + "wait 20\nshot resume.png\n" + ClickYes(m);
  for (int c = 3; c <= 8; ++c) s += "type " + ClueTexts[c - 1] + "\nkey ENTER\n";
  s += "wait 3000\n";
  s += ClickSave(m) + ClickExit(m) + "wait 20\nshot main.png\n" + solverfixture::ClickQuit(m);
  return s;
}

}  // namespace constructorfixture
