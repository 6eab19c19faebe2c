// The constructor: building a puzzle from a typed quotation through its grid,
// acrostic, answers and clues.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/layout.h"
#include "puzzle/record.h"
#include "solver/solver.h"

// What the construction chooser returned.
constexpr int NothingChosen = 0;
constexpr int MakeNewPuzzle = 1;
constexpr int OpenExistingPuzzle = 2;

// The name of the chooser's first entry, which starts a new puzzle.
inline const std::string CreateEntryName = "[CREATE].QLV";

// The constructor's state while it runs; nothing of it is stored.
struct ConstructorState {
  bool ConstructorRunning = false;
  int OpenKind = NothingChosen;
  bool UnsavedChanges = false;
  bool NotEscaped = true;  // the clue entry was not left with escape
  // The record in memory is a puzzle being built (laid out or opened), which
  // closing the window saves.
  bool WorkInMemory = false;
  // The chooser's page: "[CREATE].QLV" leads the first page; PageStart is
  // the page's Offset (-1 stands for that entry).
  ChooserPage Page;
};
extern ConstructorState Constructor;

// The workspace.
void Construct();
void DrawConstructorPanel();
int ChooseConstructionFile();
void ListPuzzlePage();
void WorkOnPuzzle();
void ShowCounters(unsigned letters, unsigned acrosticLength);
void DrawWorkButtons();

// A new puzzle: name and quotation.
void NewPuzzle();
void ShowPrompt(const std::string& line1, const std::string& line2, const std::string& line3);
void EnterPuzzleName();
// Returns the number of characters typed.
int EnterQuotation();

// The grid, the acrostic and the answers.
void EditGrid();
void EnterAcrostic();
void EnterAnswer(int clue);
void PickLetters(int start, int clue);
void SpillAnswer(int clue);
// F: the answer finder fills every open answer (its acrostic letter alone).
void FillOpenAnswers();
// The finder's reason for no fill ("NO FILL IN TIME, HARDEST: D Y W") in
// the red box's two free lines, each a blank and 23 characters at most: the
// cause on the first when it fits, else broken between words; the letters
// follow it, cut between letters when they do not fit.
std::array<std::string, 2> NoFillLines(const std::string& message);

// The clues.
void Autoclue();
void EnterClues();
void EditClueText(const std::string& answer, int& clue, int& count);

// ---------------------------------------------------------------------------
// The pieces the screens above are built from.

// A square picked as letter `count` of the acrostic (clue 0) or of an
// answer: the square yellow, its letter in box `count` of the row.
void ShowPick(int column, int row, int count, int clue);
// The n-th character of the quotation at the cursor, the cursor behind it
// (at the start of the next line after every 62nd).
void ShowQuotationCharacter(char key, int n);

// Writes the record to the puzzle file. A failure is told in the red message
// box; the record in memory is kept and false comes back.
bool SaveConstruction();
// When the program is asked to end from outside: the puzzle being built is
// saved. True when it is kept (or none is being built); a failed save is
// told in a message box over whatever is on screen, unless `tell` is false
// (no screen is left to tell it on).
bool KeepConstruction(bool tell = true);

// Every letter square of the grid is used by an answer letter.
bool ConstructionComplete(const PuzzleRecord& record);
// The answer of clue j spelled from its squares.
std::string SpellAnswer(const PuzzleRecord& record, int clue);
