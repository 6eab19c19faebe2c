// The solver's message boxes: a rejected puzzle file, a puzzle file that
// could not be read, saved or renamed, one another run holds, and a printer
// utility that could not run.
#include <string>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/input/mouse.h"
#include "platform/sound/sound.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/state.h"
#include "solver/solver.h"

namespace {

// The three middle lines of each box; the heading and the prompt are common.
struct NoticeText {
  const char* first;
  const char* second;
  const char* third;
};

NoticeText TextOf(Notice notice) {
  switch (notice) {
    case Notice::Rejected:
      return {" Puzzle Is Not In QLV", "File Format! Puzzle Has", " Been Changed To BAD."};
    case Notice::RejectedNotRenamed:
      return {" Puzzle Is Not In QLV", "File Format! It Could", " Not Be Changed To BAD."};
    case Notice::ReadFailed:
      return {" Puzzle Could Not Be", "Read! The Board Is", " Left As It Was."};
    case Notice::SaveFailed:
      return {" Puzzle Could Not Be", "Saved! Your Letters Are", " Still On The Board."};
    case Notice::InUse:
      return {"  Puzzle Is In Use", " By Another QUILLVANE!", " The Board Is As It Was."};
    case Notice::WorkNotSaved:
      return {" Puzzle Could Not Be", "Saved! Your Work Is Kept:", " Try SAVE Again Later."};
    case Notice::RenameFailed:
      return {" Puzzle Saved, But Its", "Name Could Not Be", " Changed To QL!."};
    case Notice::UtilityNotRun:
      return {" Printer Utility", "QLV2LPT1.EXE Could Not", " Be Run: Nothing Printed."};
    case Notice::NoFill:
      return {" No Fill Was Found:", "", ""};
  }
  return {"", "", ""};
}

}  // namespace

void ShowNotice(Notice notice) {
  const NoticeText text = TextOf(notice);
  ShowNotice(notice, text.second, text.third);
}

void ShowNotice(Notice notice, const std::string& second, const std::string& third) {
  const int w = Metrics.CellWidth;
  const int h = Metrics.CellHeight;
  const int x1 = 12 * w, y1 = 4 * h, x2 = 14 * w + 184, y2 = 6 * h + 60;
  NoticeText text = TextOf(notice);
  text.second = second.c_str();
  text.third = third.c_str();

  Delay(500);
  SavedPicture under = SaveUnder(x1, y1, x2, y2);
  DrawMessageBox(x1, y1, x2, y2, 13 * w,
                 {{5 * h, "      ** ERROR **"},
                  {5 * h + 12, text.first},
                  {5 * h + 24, text.second},
                  {5 * h + 36, text.third},
                  {5 * h + 52, "       [ CLICK ]"}});
  // The box closes on the press; the release is taken here so that the
  // screen under the box does not see it as a click.
  AwaitMessageClick(true);
  RestoreUnder(under);
}

void RefusePuzzle(const std::string& name, PuzzleAccess access) {
  switch (access) {
    case PuzzleAccess::Ok:
      break;
    case PuzzleAccess::NotAPuzzle: {
      std::string renamed;
      const bool moved = RenamePuzzle(name, ".BAD", renamed);
      ShowNotice(moved ? Notice::Rejected : Notice::RejectedNotRenamed);
      break;
    }
    case PuzzleAccess::CannotOpen:
      ShowNotice(Notice::ReadFailed);
      break;
    case PuzzleAccess::InUse:
      ShowNotice(Notice::InUse);
      break;
  }
}

void ShowNoticeOverAnything(Notice notice) {
  const DrawingSettings settings = GetDrawingSettings();
  const bool shown = PointerVisible();
  if (shown) HidePointer();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ShowNotice(notice);
  SetDrawingSettings(settings);
  if (shown) ShowPointer();
}
