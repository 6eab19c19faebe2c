// The PDF manuscript: the manuscript's layout written as PDF text pages.
#include "printutil/pdf_manuscript.h"

#include <vector>

#include "platform/printer/pdf_document.h"
#include "printutil/page_manuscript.h"

namespace {

constexpr double LeftMargin = 48;
constexpr double FirstLine = 744;

struct PdfWriter : ManuscriptPageWriter {
  std::vector<PdfTextLine> lines;
  double y = FirstLine;
  bool pageOpen = false;

  void StartPage() override {
    EndPage();
    y = FirstLine;
    pageOpen = true;
  }
  void Show(const std::string& text) override { lines.push_back({LeftMargin, y, text}); }
  void ShowAt(int x, const std::string& text) override { lines.push_back({double(x), y, text}); }
  void Down(int points) override { y -= points; }
  void Finish() override { EndPage(); }

  void EndPage() {
    if (pageOpen) PdfTextPage(lines);
    lines.clear();
    pageOpen = false;
  }
};

}  // namespace

void PdfManuscript(const FirstPageText& firstPage) {
  PdfWriter writer;
  LayOutManuscript(writer, firstPage);
}
