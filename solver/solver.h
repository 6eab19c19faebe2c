// The solver: choosing a puzzle, the board, letter entry, the solution,
// finishing and saving.
#pragma once

#include <string>
#include <vector>

#include "puzzle/file.h"
#include "puzzle/record.h"

constexpr int SolveView = 0;
constexpr int ConstructionView = 1;

void ChoosePuzzle();
void DrawBoard(const std::string& name, int view);
// Draws the record in memory as DrawBoard does after its load.
void ShowBoard(const std::string& name, int view);
void BeginEntry();
void ShowSolution();
// Writes the record to the bound puzzle file. On failure the player is told
// in a message box and false comes back; the record in memory is kept.
bool SavePuzzle();
void FinishPuzzle();
// When the program is asked to end from outside (the window's close button,
// SIGTERM, SIGHUP): the open puzzle is saved (and renamed when solved) as
// QUIT does, without its screens. True when it is kept (or none is open); a
// failed save is told in a message box over whatever is on screen, unless
// `tell` is false (no screen is left to tell it on).
bool KeepSolverPuzzle(bool tell = true);
void PrintDialog();
// Flips one tick flag and repaints the inside of its box: dark gray when
// ticked, white when not.
void ToggleBox(int x1, int x2, int y1, int y2, bool& flag);
// What the printer utility is given: the display name of the puzzle as one
// argument, then /N, /S and /1 for the ticked items in that order; the whole
// command line never longer than 60 characters.
std::vector<std::string> PrintArguments(const std::string& puzzleName, bool numbered, bool solution, bool page);

// Letter entry.
int ReadEntryKey();
void GridEntry();
void AnswerEntry();
void ShowClueText(int clue);

// Finishing.
void ShowIncompleteBox(bool noneEmpty);
void PlayNote(int frequency, int tone, int pause);
void PlayFanfare();

// ---------------------------------------------------------------------------
// The pieces the screens above are built from.

// Entry key codes.
constexpr int EntryBackspace = 8;
constexpr int EntryEnter = 13;
constexpr int EntryEscape = 27;
constexpr int EntrySpace = 32;
constexpr int EntryPlus = 43;

// The solver's message boxes: red with a yellow outline, five lines, a wait
// for a click (and its release); the picture under the box comes back.
enum class Notice {
  Rejected,
  RejectedNotRenamed,
  ReadFailed,
  SaveFailed,
  RenameFailed,
  InUse,
  WorkNotSaved,
  UtilityNotRun,
  NoFill,  // the answer finder's reason: its two lines come with the call
};
void ShowNotice(Notice notice);
// A notice whose second and third lines are given (the box holds 24
// characters a line).
void ShowNotice(Notice notice, const std::string& second, const std::string& third);
// The same box over any screen at any moment: the drawing settings, the
// viewport and the pointer are as they were afterwards.
void ShowNoticeOverAnything(Notice notice);
// A puzzle file that could not be opened: a damaged one is renamed ".BAD";
// the user is told why in the notice that fits.
void RefusePuzzle(const std::string& name, PuzzleAccess access);

// Board (GridPlacement) from the record's Columns and Rows and the metrics.
void PlaceGrid(int columns, int rows);

// The letter a grid holds at a cell reference, or 0 when the reference
// names no letter square of the record's grid.
uint8_t PlayerLetterAt(const PuzzleRecord& record, int reference);
uint8_t SolutionLetterAt(const PuzzleRecord& record, int reference);

// The letters of clue c's answer that name letter squares of the grid:
// positions 1, 2, ... up to the first entry that is 0, points outside the
// grid or at a black square, at most 31. 0 for a clue outside 1..31.
int PlayableAnswerLength(const PuzzleRecord& record, int clue);

// The acrostic box an answer index marks (its clue), or 0 when the value is
// no answer index (position and clue both 1..31).
int MarkedClue(int cellLink);

// The next square of the walk along the quotation: column + 1, then column 1
// of the next row. False at the last square of the grid.
bool StepForward(int columns, int rows, int& col, int& row);
// The square before; false at (1, 1).
bool StepBack(int columns, int& col, int& row);

// The letter a key puts into a square: a letter, the square's own letter
// (ENTER), the solution's (+) or 0 (space).
uint8_t EnteredLetter(int key, uint8_t playerLetter, uint8_t solutionLetter);

// Word-wraps a clue text for the clue box: the lines above the last one and
// the last one, as the box shows them (at most five lines and the rest).
struct WrappedClue {
  std::vector<std::string> Lines;  // every line before the last
  std::string Last;
};
WrappedClue WrapClueText(const std::string& text, int limit);

// The completion check over the letter squares (black squares never count).
struct Completion {
  bool Solved = true;
  bool NoneEmpty = true;
};
Completion CheckCompletion(const PuzzleRecord& record);

// One page of the chooser's list of "*.QLV" files.
constexpr int ChooserPageSize = 18;
struct ChooserPage {
  std::string Entries[ChooserPageSize + 1];  // 1..Count
  int Count = 0;
  int Offset = 0;     // directory entries before the end of the page
  bool More = false;  // the search had a further file
  // An entry shown before the first file on the first page (none when
  // empty); it takes one of the page's places and counts as -1 in Offset.
  std::string Lead;
};
void FillChooserPage(ChooserPage& page);
void PageBack(ChooserPage& page);
void PageForward(ChooserPage& page);

// The chooser's box: the list (x1, y1)-(x2, y2) with its scroll bar from
// stripLeft to x1, halved at mid; names start at nameX.
struct ChooserGeometry {
  int x1, y1, x2, y2;
  int stripLeft;
  int mid;
  int nameX;
};
ChooserGeometry ChooserBox();
// The white box with its red outline and inner frame and the two strips of
// the scroll bar in the given fill pattern.
void DrawChooserBox(const ChooserGeometry& g, int stripPattern);
// The colour of a name: red for the page's leading entry, blue for a file.
int ChooserNameColour(const ChooserPage& page, const std::string& name);
void DrawChooserNames(const ChooserGeometry& g, const ChooserPage& page);
// The rows now shown, as the pointer test of the list.
bool PointerOnChooserList(const ChooserGeometry& g, const ChooserPage& page);
// One row's band and name, in the fill and colour set by the caller.
void DrawChooserRow(const ChooserGeometry& g, int rowTop, const std::string& name);
// With the pointer on the list: highlights the name under it and waits, the
// pointer shown, until a button goes down or the pointer leaves the row (a
// press that came with the poll that brought the pointer there is taken at
// once). The pointer is hidden on return and the row still highlighted; k
// and rowTop give the row. True when the pointer is still on the row.
bool HighlightChooserRow(const ChooserGeometry& g, const ChooserPage& page, int& k, int& rowTop);
// The pointer is on the scroll bar: waits for a press there; a press on a
// strip turns the page, waits for the release and lists the new page (the
// pointer is hidden then). True when the page was turned.
bool TurnChooserPage(const ChooserGeometry& g, ChooserPage& page);

// The solution tune and the fanfare, as (Hz, tone ms, pause ms).
struct TuneNote {
  int Hz;
  int Tone;
  int Pause;
};
extern const TuneNote SolutionTune[6];
extern const TuneNote Fanfare[32];
