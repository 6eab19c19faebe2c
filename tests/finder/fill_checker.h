// An independent check of a fill: written from the rules of the puzzle, not
// from the finder's code.
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "finder/words.h"

namespace fillcheck {

inline std::string Upper(const std::string& text) {
  std::string s;
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c))) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Empty when the answers are a fill of the quotation and acrostic: one per
// clue, starting with its letter, together the quotation's letters exactly,
// each either the clue's fixed answer or a listed word of the lengths, no
// word twice.
inline std::string Problems(const std::string& quotation, const std::string& acrostic,
                            const std::vector<std::string>& fixed, const WordList& words,
                            const std::vector<std::string>& answers, int minLength = 3, int maxLength = 15) {
  const std::string a = Upper(acrostic);
  if (answers.size() != a.size()) return "answer count " + std::to_string(answers.size());
  std::set<std::string> listed;
  for (const auto& w : words.Words) listed.insert(w.Text);
  std::string all;
  std::set<std::string> seen;
  for (size_t k = 0; k < answers.size(); ++k) {
    const std::string& ans = answers[k];
    if (ans.empty() || ans[0] != a[k]) return "answer " + std::to_string(k + 1) + " does not start with " + a[k];
    if (!seen.insert(ans).second) return "repeated " + ans;
    const bool isFixed = k < fixed.size() && fixed[k].size() > 1;
    if (isFixed && ans != Upper(fixed[k])) return "fixed answer changed: " + ans;
    if (!isFixed) {
      if (!listed.count(ans)) return "not in the list: " + ans;
      if (static_cast<int>(ans.size()) < minLength || static_cast<int>(ans.size()) > maxLength)
        return "length of " + ans;
    }
    all += ans;
  }
  std::string q = Upper(quotation);
  std::sort(q.begin(), q.end());
  std::sort(all.begin(), all.end());
  if (q != all) return "letters differ: " + all + " vs " + q;
  return "";
}

}  // namespace fillcheck
