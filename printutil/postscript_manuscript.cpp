// The PostScript manuscript.
#include "printutil/postscript_manuscript.h"

#include "platform/dos/dos.h"
#include "platform/printer/printer_port.h"
#include "printutil/manuscript.h"
#include "printutil/page_manuscript.h"
#include "printutil/print_run.h"

namespace {

struct PostScriptWriter : ManuscriptPageWriter {
  std::string out;

  void Line(const std::string& text) { out += text + "\r\n"; }

  void StartPage() override {
    if (Printing.PageNumber > 1) Line("showpage");
    Line("/x 48 def /y 744 def");
  }
  void Show(const std::string& text) override {
    Line("x y moveto");
    Line("(" + PostScriptStringText(text) + ") sh");
  }
  void ShowAt(int x, const std::string& text) override {
    Line(std::to_string(x) + " y moveto");
    Line("(" + PostScriptStringText(text) + ") sh");
  }
  void ShowClue(const std::string& text) override {
    std::string latin = text;
    for (char& c : latin) c = ToLatin1(c);
    Show(latin);
  }
  void Down(int points) override { Line("/y y " + std::to_string(points) + " sub def"); }
  void Finish() override { Line("showpage"); }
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
  PostScriptWriter writer;
  for (const char* line : {"%!PS-Adobe-3.0", "%%BoundingBox: 36 36 576 756", "/sh {show} def",
                           "/x 48 def /y 744 def", "1 setlinewidth", "/Courier findfont", "dup length dict begin",
                           "{1 index /FID ne {def} {pop pop} ifelse} forall", "/Encoding ISOLatin1Encoding def",
                           "currentdict end", "/Courier-ISOLatin exch definefont pop",
                           "/Courier-ISOLatin findfont 12 scalefont setfont"})
    writer.Line(line);
  LayOutManuscript(writer, firstPage);
  return writer.out;
}

bool PostScriptManuscript() {
  const FirstPageText firstPage = ReadFirstPageText(FirstPageTextPath(EnvStrings()));
  const std::string bytes = BuildPostScriptManuscript(firstPage);
  const bool written = Lpt1Write(bytes);
  return Lpt1Close() && written;
}
