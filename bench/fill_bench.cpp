// The answer finder's speed on real quotations: every case of
// bench/quotations.txt filled with the built-in word list, one after another
// on one core; per case the time, whether it filled, the share of answers
// from the common tier; then the median and the longest time.
//
//   fill_bench [--quotations FILE] [--time SECONDS] [--seed N] [--answers]
//   fill_bench --write-lp DIR [--quotations FILE]
//     writes each case as an integer program (CPLEX LP format) for glpsol:
//     a binary variable per clue and candidate word, each clue one word,
//     each letter used exactly as often as the quotation has it, each word
//     once at most (bench/fill_glpk.sh runs them).
//   fill_bench --glpk-answers FILE
//     reads the variables set to 1 in a glpsol solution (one name a line)
//     and prints the answers and how many are common words.
//
// Times are the processor time of the search's thread: the machine may be
// shared, and the goal is for one core.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "finder/builtin/word_list.h"
#include "finder/finder.h"

namespace {

struct Case {
  std::string Acrostic;
  std::string Quotation;
};

// Reads lines of the form ACROSTIC|QUOTATION, split at the first bar. Empty lines, lines starting
// with '#' and lines without a bar are skipped. An unreadable file gives no cases, and main
// reports that.
std::vector<Case> ReadCases(const std::string& path) {
  std::vector<Case> cases;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    cases.push_back({line.substr(0, bar), line.substr(bar + 1)});
  }
  return cases;
}

// Strips spaces only, not tabs. For example, "  AB C " becomes "AB C", and an all-space string
// becomes "".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// One case as an integer program: x_k_i when clue k takes word i.
bool WriteProgram(const std::string& path, const Case& c, const WordList& words) {
  // pool counts each letter of the quotation minus the acrostic's letters, since each answer's
  // first letter is fixed by its clue. Letters are indexed as ch - 'A'.
  const std::string letters = LettersOf(c.Quotation), acrostic = LettersOf(c.Acrostic);
  int pool[26] = {};
  for (char ch : letters) ++pool[ch - 'A'];
  for (char ch : acrostic) --pool[ch - 'A'];
  std::vector<std::vector<int>> cands(acrostic.size());
  std::map<int, std::vector<std::string>> byWord;  // word -> its variables
  std::vector<std::vector<std::pair<int, std::string>>> byLetter(26);
  std::vector<std::string> binaries;
  for (size_t k = 0; k < acrostic.size(); ++k) {
    for (size_t i = 0; i < words.Words.size(); ++i) {
      const std::string& w = words.Words[i].Text;
      // Candidates are words of 3 to 15 letters starting with the clue's acrostic letter. The
      // --max option does not apply here.
      if (w.size() < 3 || w.size() > 15 || w[0] != acrostic[k]) continue;
      int tail[26] = {};
      bool fits = true;
      // Counts the word's letters after the first and rejects it once any count exceeds the pool.
      // For example, with one E in the pool, "TEE" fails at its second E.
      for (size_t n = 1; n < w.size() && fits; ++n) fits = ++tail[w[n] - 'A'] <= pool[w[n] - 'A'];
      if (!fits) continue;
      // The variable is named x<clue>_<word index>. The index is the word's position in
      // words.Words, which GlpkAnswers uses to map a solution back to text.
      const std::string name = "x" + std::to_string(k) + "_" + std::to_string(i);
      cands[k].push_back(static_cast<int>(i));
      binaries.push_back(name);
      byWord[static_cast<int>(i)].push_back(name);
      // In each letter's constraint, a variable's coefficient is how many times that letter
      // appears in the word's tail.
      for (int l = 0; l < 26; ++l)
        if (tail[l]) byLetter[l].push_back({tail[l], name});
    }
  }
  std::ofstream o(path);
  // The objective is zero times one variable, so the solver only has to find any feasible
  // assignment.
  o << "\\ " << Trim(c.Acrostic) << "\nMinimize\n obj: 0 x0_" << (cands[0].empty() ? 0 : cands[0][0]) << "\nSubject To\n";
  // Writes " c name" terms joined by " + ", with a line break after every 8 terms so long
  // constraints span several lines.
  const auto sum = [&](const std::vector<std::pair<int, std::string>>& terms) {
    int n = 0;
    for (const auto& [coef, name] : terms) {
      o << (n ? " + " : " ") << coef << " " << name;
      if (++n % 8 == 0) o << "\n";
    }
  };
  for (size_t k = 0; k < acrostic.size(); ++k) {
    std::vector<std::pair<int, std::string>> terms;
    for (int i : cands[k]) terms.push_back({1, "x" + std::to_string(k) + "_" + std::to_string(i)});
    // A clue with no candidate becomes 0 x0_0 = 1. No assignment satisfies that, so glpsol reports
    // the case infeasible.
    if (terms.empty()) terms.push_back({0, "x0_0"});
    o << " clue" << k << ":";
    sum(terms);
    o << " = 1\n";
  }
  for (int l = 0; l < 26; ++l) {
    if (byLetter[l].empty()) {
      // A letter the quotation still needs but no candidate supplies gets 0 x0_0 = count, which is
      // likewise unsatisfiable. A letter with no candidates and a count of zero or less gets no
      // constraint.
      if (pool[l] > 0) o << " letter" << static_cast<char>('A' + l) << ": 0 x0_0 = " << pool[l] << "\n";
      continue;
    }
    o << " letter" << static_cast<char>('A' + l) << ":";
    sum(byLetter[l]);
    o << " = " << pool[l] << "\n";
  }
  // A word that is a candidate for only one clue needs no limit, because that clue's own
  // constraint already allows it once.
  for (const auto& [word, names] : byWord) {
    if (names.size() < 2) continue;
    std::vector<std::pair<int, std::string>> terms;
    for (const std::string& n : names) terms.push_back({1, n});
    o << " word" << word << ":";
    sum(terms);
    o << " <= 1\n";
  }
  o << "Binary\n";
  for (const std::string& n : binaries) o << " " << n << "\n";
  o << "End\n";
  // False if the file could not be opened or a write failed.
  return static_cast<bool>(o);
}

// Processor time of the calling thread, so the difference around FindFill leaves out time spent
// waiting on a shared machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Each solution line "x<clue>_<word>" is parsed: atoi stops at the underscore, and the number
// after it indexes words.Words. Out-of-range indices are skipped, and a later line for the same
// clue overwrites an earlier one. The output is the common count, the answer count, then the
// answers in clue order, since the map is sorted by clue.
int GlpkAnswers(const std::string& path, const WordList& words) {
  std::ifstream in(path);
  std::map<int, std::string> answers;
  for (std::string name; std::getline(in, name);) {
    const size_t bar = name.find('_');
    if (name.size() < 4 || name[0] != 'x' || bar == std::string::npos) continue;
    const int clue = std::atoi(name.c_str() + 1);
    const long word = std::atol(name.c_str() + bar + 1);
    if (word < 0 || word >= static_cast<long>(words.Words.size())) continue;
    answers[clue] = words.Words[static_cast<size_t>(word)].Text;
  }
  int common = 0;
  std::string line;
  for (const auto& [clue, text] : answers) {
    line += " " + text;
    // Scans the whole list for each answer and adds one for every entry with that text and a
    // common score.
    for (const FinderWord& w : words.Words)
      if (w.Text == text) common += w.Score >= CommonScore;
  }
  std::printf("%d %zu%s\n", common, answers.size(), line.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file = "bench/quotations.txt", lpDir;
  double timeLimit = 10;
  uint64_t seed = 1;
  int maxLength = 15;
  bool showAnswers = false;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    // An option that needs a value but comes last has none, and falls to the usage message.
    const bool hasValue = a + 1 < argc;
    if (arg == "--quotations" && hasValue) {
      file = argv[++a];
    } else if (arg == "--time" && hasValue) {
      timeLimit = std::atof(argv[++a]);
    } else if (arg == "--max" && hasValue) {
      maxLength = std::atoi(argv[++a]);
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++a], nullptr, 10);
    } else if (arg == "--write-lp" && hasValue) {
      lpDir = argv[++a];
    } else if (arg == "--glpk-answers" && hasValue) {
      // Returns at once, so any arguments after it are ignored and no quotations are read.
      return GlpkAnswers(argv[++a], BuiltInWords());
    } else if (arg == "--answers") {
      showAnswers = true;
    } else {
      std::fprintf(stderr,
                   "usage: fill_bench [--quotations FILE] [--time SECONDS] [--seed N] [--max N] [--answers]\n"
                   "       fill_bench --write-lp DIR [--quotations FILE]\n"
                   "       fill_bench --glpk-answers FILE\n");
      return 2;
    }
  }
  const std::vector<Case> cases = ReadCases(file);
  if (cases.empty()) {
    std::fprintf(stderr, "fill_bench: no cases in %s\n", file.c_str());
    return 1;
  }
  const WordList& words = BuiltInWords();
  // LP mode writes case01.lp, case02.lp and so on, one file per case numbered from 1, and runs no
  // search.
  if (!lpDir.empty()) {
    for (size_t n = 0; n < cases.size(); ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "/case%02zu.lp", n + 1);
      if (!WriteProgram(lpDir + name, cases[n], words)) {
        std::fprintf(stderr, "fill_bench: cannot write %s%s\n", lpDir.c_str(), name);
        return 1;
      }
    }
    return 0;
  }
  // Maps each word to its score; if a text appears more than once in the list, the last entry's
  // score wins.
  std::map<std::string, int> score;
  for (const FinderWord& w : words.Words) score[w.Text] = w.Score;

  std::printf("%-3s %-36s %7s %7s %5s %9s %9s %6s %7s\n", "#", "acrostic", "letters", "answers", "avg", "cpu s",
              "wall s", "filled", "common");
  std::vector<double> times;
  int filled = 0, answers = 0, common = 0;
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    FillRequest request;
    request.Letters = c.Quotation;
    request.Acrostic = c.Acrostic;
    request.Words = &words;
    request.TimeLimit = timeLimit;
    request.Seed = seed;
    request.MaxLength = maxLength;
    // Both wall-clock time and thread processor time are measured, but only the processor time
    // goes into times for the summary.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadSeconds();
    const FillResult result = FindFill(request);
    const double seconds = ThreadSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.push_back(seconds);
    const size_t letters = LettersOf(c.Quotation).size(), clues = LettersOf(c.Acrostic).size();
    int caseCommon = 0;
    const bool ok = result.Reason == FillReason::Filled;
    if (ok) {
      ++filled;
      // operator[] gives 0 for an answer missing from the list, so such an answer never counts as
      // common.
      for (const std::string& a : result.Answers) caseCommon += score[a] >= CommonScore;
      answers += static_cast<int>(result.Answers.size());
      common += caseCommon;
    }
    std::printf("%-3zu %-36s %7zu %7zu %5.1f %9.4f %9.4f %6s %6.0f%%\n", n + 1, Trim(c.Acrostic).c_str(), letters,
                clues, static_cast<double>(letters) / static_cast<double>(clues), seconds, wall, ok ? "yes" : "NO",
                ok ? 100.0 * caseCommon / static_cast<double>(clues) : 0.0);
    if (!ok) std::printf("    %s\n", result.Message.c_str());
    if (ok && showAnswers) {
      std::string line;
      for (const std::string& a : result.Answers) line += " " + a;
      std::printf("   %s\n", line.c_str());
    }
    // Flushed after each case so every line appears as soon as that case finishes.
    std::fflush(stdout);
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const size_t k = sorted.size();
  // Odd count: the middle time; even count: the mean of the two middle times. For example, 1, 2,
  // 3, 4 gives 2.5. cases is not empty here, so back() is valid.
  const double median = k % 2 ? sorted[k / 2] : (sorted[k / 2 - 1] + sorted[k / 2]) / 2;
  std::printf("\nfilled %d of %zu; processor time median %.4f s, longest %.4f s; %d of %d answers common (%.1f%%)\n",
              filled,
              cases.size(), median, sorted.back(), common, answers, answers ? 100.0 * common / answers : 0.0);
  // Exits 1 if any case failed to fill.
  return filled == static_cast<int>(cases.size()) ? 0 : 1;
}
