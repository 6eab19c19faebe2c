// F in the work loop: the answer finder fills every answer that still holds
// only its acrostic letter. The answers the user built stay; ESC stops the
// search and leaves the record as it was; no fill is told in the red box.
#include <algorithm>
#include <string>

#include "constructor/constructor.h"
#include "finder/builtin/word_list.h"
#include "finder/finder.h"
#include "platform/graphics/graph.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound.h"
#include "puzzle/answer_fill.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

// The list is read once a run; the user's file joins it.
const WordList& Words() {
  static const WordList list = [] {
    std::string warning;
    return UserWordList(warning);
  }();
  return list;
}

// A line of the message box holds a blank and this many characters.
constexpr size_t LineWidth = 23;

// Each press gives another fill of the same open answers.
uint64_t FillSeed = 0;

}  // namespace

std::array<std::string, 2> NoFillLines(const std::string& message) {
  const size_t colon = message.find(':');
  std::string cause = message.substr(0, colon == std::string::npos ? message.size() : colon + 1);
  std::string letters = colon == std::string::npos ? "" : message.substr(std::min(colon + 2, message.size()));
  std::string first = cause, second;
  if (cause.size() > LineWidth) {
    // Broken at the last blank that leaves the first line short enough.
    const size_t blank = cause.rfind(' ', LineWidth);
    const size_t cut = blank == std::string::npos || blank == 0 ? LineWidth : blank;
    first = cause.substr(0, cut);
    second = cause.substr(cut + (cut == blank ? 1 : 0));
  }
  if (!letters.empty()) second += (second.empty() ? "" : " ") + letters;
  if (second.size() > LineWidth) {
    // Cut between letters (they stand a blank apart).
    const size_t blank = second.rfind(' ', LineWidth);
    second.resize(blank == std::string::npos ? LineWidth : blank);
  }
  return {" " + first.substr(0, LineWidth), " " + second};
}

void FillOpenAnswers() {
  PuzzleRecord& p = Program.Puzzle;
  const RecordLetters letters = LettersOfRecord(p);
  if (letters.Acrostic.empty()) {
    BeepError();
    return;
  }
  FillRequest request;
  request.Letters = letters.Letters;
  request.Acrostic = letters.Acrostic;
  request.Fixed = letters.Answers;
  request.Words = &Words();
  request.TimeLimit = 10;
  request.Seed = ++FillSeed;
  // ESC stops the search; other keys wait for the work loop.
  request.Progress = [](const FillProgress&) { return !TakeWaitingKey(EntryEscape); };
  const FillResult result = FindFill(request);
  if (result.Reason == FillReason::Cancelled) {
    BeepError();
    return;
  }
  std::string error;
  if (result.Reason != FillReason::Filled || !PlaceAnswers(p, result.Answers, error)) {
    const std::string message = result.Reason == FillReason::Filled ? error : result.Message;
    const int colour = GetColor();
    HidePointer();
    SelectViewport("full");
    const std::array<std::string, 2> lines = NoFillLines(message);
    ShowNotice(Notice::NoFill, lines[0], lines[1]);
    SetColor(colour);
    ShowPointer();
    return;
  }
  Constructor.UnsavedChanges = true;
  // Every square an answer now uses is blank white, as picked squares are.
  HidePointer();
  SetFillStyle(SolidFill, 15);
  SelectViewport("grid");
  for (int col = 1; col <= p.Columns; ++col)
    for (int row = 1; row <= p.Rows; ++row)
      if (p.CellLinks[col][row] > BlackLink) {
        CellOutline(col, row);
        FillPoly(4, CellPoints);
      }
  SelectViewport("full");
  ShowPointer();
  BeepClick();
}
