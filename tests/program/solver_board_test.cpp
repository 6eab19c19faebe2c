// The chooser's pages, the check of a chosen file and the board, drawn on a
// surface in memory with puzzle files in a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/graphics/graph.h"
#include "platform/graphics/memory_device.h"
#include "puzzle/file.h"
#include "shell/kit.h"
#include "shell/main_screen.h"
#include "shell/state.h"
#include "solver/solver.h"
#include "tests/program/scratch_folder.h"
#include "tests/system/solver_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%02d.QLV", n);
  return name;
}

void ExpectPage(const ChooserPage& page, int first, int last, const std::string& what) {
  ASSERT_EQ(page.Count, last - first + 1) << what;
  for (int k = 1; k <= page.Count; ++k) EXPECT_EQ(page.Entries[k], Name(first + k - 1)) << what << " row " << k;
}

}  // namespace

using ChooserPages = InFolder;

TEST_F(ChooserPages, FortyFilesPageForwardAndBack) {
  for (int n = 1; n <= 40; ++n) Touch(Name(n));
  Touch("NOTES.TXT");
  ChooserPage page;
  FillChooserPage(page);
  ExpectPage(page, 1, 18, "first page");
  PageBack(page);
  ExpectPage(page, 1, 18, "back on the first page");
  PageForward(page);
  ExpectPage(page, 19, 36, "second page");
  PageForward(page);
  ExpectPage(page, 37, 40, "last page");
  PageForward(page);
  ExpectPage(page, 37, 40, "forward on the last page");
  PageBack(page);
  ExpectPage(page, 19, 36, "back from the last page");
  PageBack(page);
  ExpectPage(page, 1, 18, "back to the first page");
}

TEST_F(ChooserPages, ExactlyOnePageOrNone) {
  ChooserPage page;
  FillChooserPage(page);
  EXPECT_EQ(page.Count, 0);
  for (int n = 1; n <= 18; ++n) Touch(Name(n));
  FillChooserPage(page);
  ExpectPage(page, 1, 18, "18 files");
  EXPECT_FALSE(page.More);
  PageForward(page);
  ExpectPage(page, 1, 18, "forward with 18 files");
}

using ChosenFile = InFolder;

TEST_F(ChosenFile, RowsAndColumnsMustBeUsableAsAWhole) {
  struct Case {
    int16_t columns, rows;
    bool valid;
  };
  const Case cases[] = {
      {10, 8, true},     {10, 12, true},     {10, 7, false},   {10, 13, false},
      {10, 0x0108, false},                     // low byte 8, high byte 1
      {10, static_cast<int16_t>(0xFF0C), false},
      {1, 8, true},      {31, 8, true},      {0, 8, false},    {32, 8, false},
      {0x011F, 8, false}, {-1, 8, false},
  };
  for (const Case& c : cases) {
    PuzzleRecord p = solverfixture::Hamlet();
    p.Columns = c.columns;
    p.Rows = c.rows;
    solverfixture::WritePuzzleFile(folder_ / "CASE.QLV", p);
    EXPECT_EQ(ValidatePuzzle("CASE.QLV") == PuzzleAccess::Ok, c.valid) << c.columns << " x " << c.rows;
  }
  std::string shortFile = solverfixture::Bytes(solverfixture::Hamlet());
  shortFile.resize(RecordSize - 1);
  std::ofstream(folder_ / "SHORT.QLV", std::ios::binary) << shortFile;
  EXPECT_EQ(ValidatePuzzle("SHORT.QLV"), PuzzleAccess::NotAPuzzle);
  EXPECT_EQ(ValidatePuzzle("MISSING.QLV"), PuzzleAccess::CannotOpen);
}

namespace {

// The main screen in memory, in the 480- or the 350-line mode.
class OnBoard : public InFolder {
 protected:
  void Open(int height) {
    DeviceGeometry g;
    g.width = 640;
    g.height = height;
    device_ = std::make_unique<MemoryDevice>(g);
    SetScreenDevice(device_.get());
    ASSERT_EQ(OpenScreen(), ScreenOpening::Open);
    DrawMainScreen();
    SetColor(14);
    Program = ProgramState{};
    Board = GridPlacement{};
  }
  void SetUp() override {
    InFolder::SetUp();
    Open(480);
  }
  void TearDown() override {
    Program = ProgramState{};  // lets the puzzle's lock go
    CloseGraph();
    SetScreenDevice(nullptr);
    InFolder::TearDown();
  }
  // How many pixels of a colour lie in a rectangle of the screen.
  static int Count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
  std::unique_ptr<MemoryDevice> device_;
};

constexpr int Blue = 1, Cyan = 3, DarkGray = 8, White = 15;

}  // namespace

TEST_F(OnBoard, SolveViewDrawsTheGridTheAcrosticAndThePlayersLetters) {
  for (int height : {480, 350}) {
    Open(height);
    const int w = Metrics.CellWidth, h = Metrics.CellHeight;
    PuzzleRecord p = solverfixture::Hamlet();
    p.PlayerGrid[1][1] = 'T';  // square 1: the first letter of answer 1
    p.AnswerMap[AnswerIndex(1, 4)] = 0;  // a gap in the acrostic
    solverfixture::WritePuzzleFile(folder_ / "HAMLET.QLV", p);
    Program.PuzzleName = "HAMLET.QLV";
    DrawBoard(Program.PuzzleName, SolveView);

    EXPECT_TRUE(Program.PuzzleLoaded);
    EXPECT_EQ(Program.File.Name, "HAMLET.QLV");
    EXPECT_EQ(Board.AcrosticLength, 4) << height;
    EXPECT_EQ(Board.LetterSquareCount, 30) << height;
    const int left = Board.GridLeft, top = Board.GridTop;
    EXPECT_EQ(left, 218);
    EXPECT_EQ(GetPixel(left, top), Blue) << "letter square outline";
    EXPECT_EQ(GetPixel(left + 1, top + 1), White) << "letter square face";
    EXPECT_GT(Count(left + 1, top + 1, left + w - 1, top + h - 1, Blue), 5) << "the player's T";
    EXPECT_EQ(Count(left + w + 1, top + 1, left + 2 * w - 1, top + h - 1, Blue), 0) << "an empty square";
    EXPECT_EQ(GetPixel(left + 2 * w + 1, top + 1), DarkGray) << "black square (3, 1)";
    EXPECT_EQ(GetPixel(left + 2 * w, top + h / 2), DarkGray) << "black squares have no outline";
    EXPECT_EQ(GetPixel(left + w, top + 5 * h), DarkGray) << "squares behind the quotation";
    EXPECT_EQ(GetPixel(left - 1, top), Cyan) << "left of the grid";
    EXPECT_EQ(GetPixel(Board.GridRight + 1, top), Cyan) << "right of the grid";
    // Acrostic boxes 1, 2, 3 and 5; box 4 stays cyan.
    EXPECT_GT(Count(w + 1, 14 * h + 1, 2 * w - 1, 15 * h - 1, Blue), 5) << "T in acrostic box 1";
    EXPECT_EQ(GetPixel(3 * w + 1, 14 * h + 1), White);
    EXPECT_EQ(GetPixel(4 * w + w / 2, 14 * h + h / 2), Cyan) << "box 4";
    EXPECT_EQ(GetPixel(5 * w + 1, 14 * h + 1), White) << "box 5";
    EXPECT_EQ(GetPixel(6 * w + w / 2, 14 * h + h / 2), Cyan) << "box 6";
  }
}

TEST_F(OnBoard, ASecondPuzzleClearsTheFirstOnesSquares) {
  solverfixture::WritePuzzleFile(folder_ / "BIG.QLV",
                                 solverfixture::MakePuzzle(31, 12, std::string(31 * 12, 'E'), 31));
  solverfixture::WritePuzzleFile(folder_ / "HAMLET.QLV", solverfixture::Hamlet());
  DrawBoard("BIG.QLV", SolveView);
  EXPECT_EQ(Board.AcrosticLength, 31);
  DrawBoard("HAMLET.QLV", SolveView);
  const int w = Metrics.CellWidth, h = Metrics.CellHeight;
  EXPECT_EQ(GetPixel(w + 2, h + 2), Cyan) << "grid area";
  EXPECT_EQ(GetPixel(31 * w + 2, 14 * h + 2), Cyan) << "acrostic box 31";
  EXPECT_EQ(Board.AcrosticLength, 5);
  EXPECT_EQ(Board.LetterSquareCount, 31 * 12 + 30) << "the count is never reset here";
}

TEST_F(OnBoard, AnAcrosticReferenceOutsideTheGridShowsAnEmptyBox) {
  PuzzleRecord p = solverfixture::Hamlet();
  p.AnswerMap[AnswerIndex(1, 2)] = 3199;
  p.AnswerMap[AnswerIndex(1, 3)] = static_cast<int16_t>(CellRef(1, 9));
  solverfixture::WritePuzzleFile(folder_ / "ODD.QLV", p);
  DrawBoard("ODD.QLV", SolveView);
  const int w = Metrics.CellWidth, h = Metrics.CellHeight;
  EXPECT_EQ(Board.AcrosticLength, 5);
  for (int c : {2, 3}) EXPECT_EQ(Count(c * w + 1, 14 * h + 1, (c + 1) * w - 1, 15 * h - 1, Blue), 0) << c;
  EXPECT_EQ(GetPixel(2 * w + 1, 14 * h + 1), White);
}

TEST_F(OnBoard, ConstructionViewShowsUnusedLettersAndEveryAcrosticPlace) {
  PuzzleRecord p = solverfixture::Hamlet();
  p.CellLinks[2][1] = 0;  // the O of square (2, 1) is used by no answer yet
  solverfixture::WritePuzzleFile(folder_ / "[CREATE].QLV", p);
  DrawBoard("[CREATE].QLV", ConstructionView);
  const int w = Metrics.CellWidth, h = Metrics.CellHeight;
  const int left = Board.GridLeft, top = Board.GridTop;
  EXPECT_FALSE(Program.PuzzleLoaded);
  EXPECT_EQ(Count(left + 1, top + 1, left + w - 1, top + h - 1, Blue), 0) << "a used square shows nothing";
  EXPECT_GT(Count(left + w + 1, top + 1, left + 2 * w - 1, top + h - 1, Blue), 5) << "the unused O";
  EXPECT_GT(Count(w + 1, 14 * h + 1, 2 * w - 1, 15 * h - 1, Blue), 5) << "acrostic letters are the solution's";
  EXPECT_EQ(GetPixel(31 * w, 14 * h + 5), Blue) << "an empty place has an outline";
  EXPECT_EQ(GetPixel(31 * w + 5, 14 * h + 5), Cyan) << "and nothing inside";
  // The name goes on the lower panel; the upper one keeps CONSTRUCT's face.
  EXPECT_GT(Count(16 * w + 5, 20 * h + 5, 23 * w - 5, 22 * h - 5, 14), 0);
}

