// The answer finder's search.
//
// The letters left after the acrostic letters and the built answers are the
// pool; each open clue takes a word whose letters after the first come out
// of the pool. The search works in attempts. An attempt takes the clues with
// the fewest words first and gives each the word that best drains the
// letters the pool holds more of than the remaining answers would use in
// ordinary English (W, H, F and T from "with", "what", "of"), at a length
// near the average still needed, common words ahead of rare ones, with a
// little seeded noise. The last few clues are then solved exactly: a
// depth-first search over the words that fit, the most constrained clue
// first, the last clue found at once by its letters' counts. A failed
// attempt keeps its first words and redoes the last ones, and now and then
// starts afresh.
#include "finder/finder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <unordered_map>

namespace {

constexpr int Alphabet = 26;
// The clues an attempt leaves to the exact search, and its budget.
constexpr int ExactClues = 5;
constexpr long ExactNodes = 4000;
using Pool = std::array<int, Alphabet>;

// A word as a clue's answer: the counts of its letters after the first.
struct Candidate {
  std::array<uint8_t, Alphabet> Tail{};
  uint32_t Mask = 0;  // the letters the tail uses
  int TailLength = 0;
  int First = 0;
  int Score = 0;
  int StemId = 0;
  int Word = 0;  // index in the word list
};

uint64_t KeyOf(int first, const uint8_t* counts) {
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(first);
  for (int l = 0; l < Alphabet; ++l) h = (h ^ counts[l]) * 1099511628211ull;
  return h;
}

uint64_t KeyOfPool(int first, const Pool& pool) {
  std::array<uint8_t, Alphabet> c{};
  for (int l = 0; l < Alphabet; ++l) c[l] = static_cast<uint8_t>(std::min(pool[l], 255));
  return KeyOf(first, c.data());
}

// The words of the request's lengths, indexed by first letter and by their
// letters' counts.
struct Index {
  std::vector<Candidate> Candidates;
  std::array<std::vector<int>, Alphabet> ByFirst;  // best score first
  // By first letter and by a letter the tail holds, best score first.
  std::array<std::array<std::vector<int>, Alphabet>, Alphabet> ByFirstAndLetter;
  std::unordered_map<uint64_t, std::vector<int>> ByCounts;
  std::array<double, Alphabet> Frequency{};  // of each letter in common tails
  std::vector<std::string> Stems;
};

Index BuildIndex(const WordList& words, int minLength, int maxLength, uint32_t firsts,
                 std::unordered_map<std::string, int>& stemIds) {
  Index index;
  std::array<double, Alphabet> letters{};
  double total = 0;
  for (size_t i = 0; i < words.Words.size(); ++i) {
    const std::string& text = words.Words[i].Text;
    const int n = static_cast<int>(text.size());
    if (n < minLength || n > maxLength || n > 31) continue;
    const int first = text[0] - 'A';
    if (first < 0 || first >= Alphabet || !(firsts >> first & 1)) continue;
    Candidate c;
    c.First = first;
    c.TailLength = n - 1;
    c.Score = words.Words[i].Score;
    c.Word = static_cast<int>(i);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const int l = text[k] - 'A';
      if (l < 0 || l >= Alphabet) {
        ok = false;
        break;
      }
      ++c.Tail[l];
      c.Mask |= 1u << l;
    }
    if (!ok) continue;
    const auto [it, added] = stemIds.emplace(Stem(text), static_cast<int>(stemIds.size()));
    c.StemId = it->second;
    if (c.Score >= CommonScore) {
      for (int l = 0; l < Alphabet; ++l) letters[l] += c.Tail[l];
      total += c.TailLength;
    }
    index.Candidates.push_back(c);
  }
  for (int l = 0; l < Alphabet; ++l) index.Frequency[l] = total > 0 ? letters[l] / total : 1.0 / Alphabet;
  for (size_t i = 0; i < index.Candidates.size(); ++i) {
    const Candidate& c = index.Candidates[i];
    index.ByFirst[c.First].push_back(static_cast<int>(i));
    index.ByCounts[KeyOf(c.First, c.Tail.data())].push_back(static_cast<int>(i));
  }
  const auto byScore = [&](int a, int b) { return index.Candidates[a].Score > index.Candidates[b].Score; };
  for (auto& list : index.ByFirst) std::stable_sort(list.begin(), list.end(), byScore);
  for (int f = 0; f < Alphabet; ++f)
    for (int i : index.ByFirst[f])
      for (int l = 0; l < Alphabet; ++l)
        if (index.Candidates[i].Tail[l]) index.ByFirstAndLetter[f][l].push_back(i);
  return index;
}

bool Fits(const Candidate& c, const Pool& pool, uint32_t emptyMask) {
  if (c.Mask & emptyMask) return false;
  for (int l = 0; l < Alphabet; ++l)
    if (c.Tail[l] > pool[l]) return false;
  return true;
}

uint32_t EmptyMask(const Pool& pool) {
  uint32_t m = 0;
  for (int l = 0; l < Alphabet; ++l)
    if (pool[l] <= 0) m |= 1u << l;
  return m;
}

int Total(const Pool& pool) {
  int t = 0;
  for (int v : pool) t += v;
  return t;
}

std::string Spaced(const std::string& letters) {
  std::string s;
  for (char c : letters) {
    if (!s.empty()) s += ' ';
    s += c;
  }
  return s;
}

FillResult Refuse(FillReason reason, const std::string& letters, const std::string& message) {
  FillResult r;
  r.Reason = reason;
  r.Letters = Spaced(letters);
  r.Message = message + (letters.empty() ? "" : ": " + r.Letters);
  return r;
}

struct Search {
  const Index& Words;
  std::vector<int> OpenClues;       // clue numbers from 0
  std::vector<int> ClueFirst;       // acrostic letter per clue
  std::vector<int> Chosen;          // candidate per clue, -1 while open
  std::vector<uint8_t> StemUsed;
  int MinTail = 2, MaxTail = 14;
  std::mt19937_64 Random;
  Pool Left{};
  long Nodes = 0;
  std::array<double, Alphabet> Hard{};  // letters left over by failed attempts

  bool LengthOk(int tailLength, int total, int othersOpen) const {
    const int rest = total - tailLength;
    return rest >= othersOpen * MinTail && rest <= othersOpen * MaxTail;
  }

  void Take(int clue, int cand) {
    const Candidate& c = Words.Candidates[cand];
    for (int l = 0; l < Alphabet; ++l) Left[l] -= c.Tail[l];
    StemUsed[c.StemId] = 1;
    Chosen[clue] = cand;
  }
  void Give(int clue) {
    const Candidate& c = Words.Candidates[Chosen[clue]];
    for (int l = 0; l < Alphabet; ++l) Left[l] += c.Tail[l];
    StemUsed[c.StemId] = 0;
    Chosen[clue] = -1;
  }

  // The greedy step: the letter the pool holds most of for what the
  // remaining answers would use goes first; among the open clues' words
  // holding it, the one that best drains the surplus letters, at a length
  // near the average still needed, common words ahead of rare ones, clues
  // with few words ahead of clues with many. False when no word fits.
  bool Step(std::vector<int>& open, bool rare, double noise) {
    const int total = Total(Left);
    const int others = static_cast<int>(open.size()) - 1;
    const double average = static_cast<double>(total) / (others + 1);
    std::array<double, Alphabet> weight{};
    int hardest = -1;
    for (int l = 0; l < Alphabet; ++l) {
      weight[l] = std::log((Left[l] + 0.3) / (total * Words.Frequency[l] + 0.3));
      if (Left[l] > 0 && (hardest < 0 || weight[l] > weight[hardest])) hardest = l;
    }
    if (hardest < 0) return false;
    const uint32_t empty = EmptyMask(Left);
    std::uniform_real_distribution<double> jitter(0.0, noise);
    int best = -1;
    size_t bestClue = 0;
    double bestValue = -1e300;
    for (size_t k = 0; k < open.size(); ++k) {
      const int first = ClueFirst[open[k]];
      const double crowd = -0.3 * std::log(1.0 + Words.ByFirst[first].size());
      for (int i : Words.ByFirstAndLetter[first][hardest]) {
        const Candidate& c = Words.Candidates[i];
        if (!rare && c.Score < CommonScore) break;  // the list is best score first
        if (!LengthOk(c.TailLength, total, others) || !Fits(c, Left, empty) || StemUsed[c.StemId]) continue;
        double value = crowd;
        for (int l = 0; l < Alphabet; ++l)
          if (c.Tail[l]) value += c.Tail[l] * weight[l];
        value += 1.5 * c.Score / 100.0 - 0.35 * std::fabs(c.TailLength - average) + jitter(Random);
        if (value > bestValue) {
          bestValue = value;
          best = i;
          bestClue = k;
        }
      }
    }
    if (best < 0) return false;
    Take(open[bestClue], best);
    open.erase(open.begin() + static_cast<long>(bestClue));
    return true;
  }

  // The last clue: the word whose letters are exactly what is left.
  bool Last(int clue, bool rare) {
    const int first = ClueFirst[clue];
    const auto found = Words.ByCounts.find(KeyOfPool(first, Left));
    if (found == Words.ByCounts.end()) return false;
    for (int i : found->second) {
      const Candidate& c = Words.Candidates[i];
      if (c.First != first || StemUsed[c.StemId] || (!rare && c.Score < CommonScore)) continue;
      bool same = true;
      for (int l = 0; l < Alphabet && same; ++l) same = c.Tail[l] == Left[l];
      if (!same) continue;
      Take(clue, i);
      return true;
    }
    return false;
  }

  // Exact search over the open clues in `clues`, each with the words that
  // may still fit it.
  bool Exact(std::vector<int> clues, const std::vector<std::vector<int>>& lists, bool rare, long limit) {
    if (clues.size() == 1) return Last(clues[0], rare);
    if (++Nodes > limit) return false;
    const int total = Total(Left);
    const int others = static_cast<int>(clues.size()) - 1;
    const uint32_t empty = EmptyMask(Left);
    std::vector<std::vector<int>> fitting(clues.size());
    size_t pick = 0;
    for (size_t k = 0; k < clues.size(); ++k) {
      for (int i : lists[k]) {
        const Candidate& c = Words.Candidates[i];
        if (LengthOk(c.TailLength, total, others) && Fits(c, Left, empty) && !StemUsed[c.StemId])
          fitting[k].push_back(i);
      }
      if (fitting[k].empty()) return false;
      if (fitting[k].size() < fitting[pick].size()) pick = k;
    }
    if (!Reachable(fitting, total)) return false;
    const int clue = clues[pick];
    std::vector<int> rest;
    std::vector<std::vector<int>> restLists;
    for (size_t k = 0; k < clues.size(); ++k)
      if (k != pick) {
        rest.push_back(clues[k]);
        restLists.push_back(fitting[k]);
      }
    for (int i : fitting[pick]) {
      Take(clue, i);
      if (Exact(rest, restLists, rare, limit)) return true;
      Give(clue);
      if (Nodes > limit) return false;
    }
    return false;
  }

  // Every letter left fits in the words that may still come, and the
  // lengths can add up to what is left.
  bool Reachable(const std::vector<std::vector<int>>& fitting, int total) const {
    std::array<int, Alphabet> room{};
    int shortest = 0, longest = 0;
    for (const auto& list : fitting) {
      std::array<int, Alphabet> most{};
      int lo = 99, hi = 0;
      for (int i : list) {
        const Candidate& c = Words.Candidates[i];
        for (int l = 0; l < Alphabet; ++l) most[l] = std::max<int>(most[l], c.Tail[l]);
        lo = std::min(lo, c.TailLength);
        hi = std::max(hi, c.TailLength);
      }
      for (int l = 0; l < Alphabet; ++l) room[l] += most[l];
      shortest += lo;
      longest += hi;
    }
    if (total < shortest || total > longest) return false;
    for (int l = 0; l < Alphabet; ++l)
      if (room[l] < Left[l]) return false;
    return true;
  }

  bool Endgame(const std::vector<int>& clues, long limit) {
    for (bool rare : {false, true}) {
      std::vector<std::vector<int>> lists;
      for (int clue : clues) {
        std::vector<int> list;
        for (int i : Words.ByFirst[ClueFirst[clue]]) {
          if (!rare && Words.Candidates[i].Score < CommonScore) break;
          list.push_back(i);
        }
        lists.push_back(std::move(list));
      }
      Nodes = 0;
      if (Exact(clues, lists, rare, limit)) return true;
    }
    return false;
  }

  void NoteHardLetters() {
    const int total = std::max(1, Total(Left));
    for (int l = 0; l < Alphabet; ++l)
      if (Left[l] > 0) Hard[l] += Left[l] / (total * Words.Frequency[l] + 0.1);
  }
};

}  // namespace

std::string LettersOf(const std::string& text) {
  std::string s;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') s += static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') s += static_cast<char>(c);
  }
  return s;
}

FillResult FindFill(const FillRequest& request) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (request.Words == nullptr || request.MinLength < 2 || request.MaxLength < request.MinLength ||
      request.MaxLength > 31)
    return Refuse(FillReason::BadRequest, "", "NO WORD LIST OR BAD ANSWER LENGTHS");

  const std::string quotation = LettersOf(request.Letters);
  const std::string acrostic = LettersOf(request.Acrostic);
  const int clues = static_cast<int>(acrostic.size());
  Pool pool{};
  for (char c : quotation) ++pool[c - 'A'];

  // The acrostic's letters come out of the quotation first.
  {
    Pool need{};
    for (char c : acrostic) ++need[c - 'A'];
    std::string missing;
    for (int l = 0; l < Alphabet; ++l)
      for (int k = pool[l]; k < need[l]; ++k) missing += static_cast<char>('A' + l);
    if (!missing.empty()) return Refuse(FillReason::MissingLetter, missing, "THE QUOTATION LACKS");
  }
  std::vector<std::string> fixed(clues);
  std::vector<int> open;
  uint32_t firsts = 0;
  for (int k = 0; k < clues; ++k) {
    std::string answer = k < static_cast<int>(request.Fixed.size()) ? LettersOf(request.Fixed[k]) : "";
    if (answer.size() <= 1) {
      open.push_back(k);
      firsts |= 1u << (acrostic[k] - 'A');
      answer = std::string(1, acrostic[k]);
    } else if (answer[0] != acrostic[k]) {
      return Refuse(FillReason::BadRequest, std::string(1, acrostic[k]), "A BUILT ANSWER DOES NOT START WITH");
    }
    fixed[k] = answer;
    for (char c : answer) --pool[c - 'A'];
  }
  {
    std::string over;
    for (int l = 0; l < Alphabet; ++l)
      for (int k = pool[l]; k < 0; ++k) over += static_cast<char>('A' + l);
    if (!over.empty()) return Refuse(FillReason::BadRequest, over, "THE BUILT ANSWERS USE LETTERS NOT LEFT");
  }

  FillResult done;
  done.Reason = FillReason::Filled;
  done.Answers = fixed;
  const int total = Total(pool);
  const int m = static_cast<int>(open.size());
  if (m == 0) {
    if (total == 0) return done;
    std::string left;
    for (int l = 0; l < Alphabet; ++l) left += std::string(pool[l], static_cast<char>('A' + l));
    return Refuse(FillReason::WrongLength, left, "NO OPEN ANSWER TAKES");
  }
  if (total < m * (request.MinLength - 1))
    return Refuse(FillReason::WrongLength, "",
                  "TOO FEW LETTERS FOR " + std::to_string(m) + " ANSWERS OF " + std::to_string(request.MinLength));
  if (total > m * (request.MaxLength - 1))
    return Refuse(FillReason::WrongLength, "",
                  "TOO MANY LETTERS FOR " + std::to_string(m) + " ANSWERS OF " + std::to_string(request.MaxLength));

  std::unordered_map<std::string, int> stemIds;
  const Index index = BuildIndex(*request.Words, request.MinLength, request.MaxLength, firsts, stemIds);
  {
    std::string none;
    for (int k : open)
      if (index.ByFirst[acrostic[k] - 'A'].empty() && none.find(acrostic[k]) == std::string::npos)
        none += acrostic[k];
    if (!none.empty()) return Refuse(FillReason::NoWordStarts, none, "NO WORD STARTS WITH");
    // The most copies of each letter the open clues' words can hold.
    std::array<int, Alphabet> room{};
    std::array<std::array<int, Alphabet>, Alphabet> most{};
    for (const Candidate& c : index.Candidates)
      for (int l = 0; l < Alphabet; ++l) most[c.First][l] = std::max<int>(most[c.First][l], c.Tail[l]);
    for (int k : open)
      for (int l = 0; l < Alphabet; ++l) room[l] += most[acrostic[k] - 'A'][l];
    std::string unusable;
    for (int l = 0; l < Alphabet; ++l)
      for (int k = room[l]; k < pool[l]; ++k) unusable += static_cast<char>('A' + l);
    if (!unusable.empty()) return Refuse(FillReason::UnusableLetters, unusable, "NO WORD USES");
  }

  Search search{index, {}, {}, std::vector<int>(clues, -1), std::vector<uint8_t>(stemIds.size() + 1, 0),
                request.MinLength - 1, request.MaxLength - 1, std::mt19937_64(request.Seed), pool, 0, {}};
  for (int k = 0; k < clues; ++k) search.ClueFirst.push_back(acrostic[k] - 'A');
  for (int k = 0; k < clues; ++k) {
    if (fixed[k].size() <= 1) continue;
    const auto it = stemIds.find(Stem(fixed[k]));
    if (it != stemIds.end()) search.StemUsed[it->second] = 1;
  }
  // The clues with the fewest words go first; the last ones, solved exactly,
  // are those with the most.
  std::sort(open.begin(), open.end(), [&](int a, int b) {
    return index.ByFirst[acrostic[a] - 'A'].size() < index.ByFirst[acrostic[b] - 'A'].size();
  });

  FillProgress progress;
  progress.TimeLimit = request.TimeLimit;
  long attempts = 0;
  for (;;) {
    ++attempts;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    progress.Attempts = attempts;
    progress.Seconds = seconds;
    if (request.Progress && !request.Progress(progress)) {
      FillResult r = Refuse(FillReason::Cancelled, "", "STOPPED");
      r.Attempts = attempts;
      return r;
    }
    if (attempts > 1 && seconds > request.TimeLimit) break;
    // Rare words join the greedy part only once common ones keep failing.
    const bool rare = attempts > 200 && attempts % 4 == 0;
    const double noise = attempts == 1 ? 0.0 : 0.8;
    std::vector<int> left = open;
    bool stuck = false;
    while (static_cast<int>(left.size()) > ExactClues && !stuck) stuck = !search.Step(left, rare, noise);
    if (!stuck && search.Endgame(left, ExactNodes)) {
      for (int k : open) done.Answers[k] = request.Words->Words[index.Candidates[search.Chosen[k]].Word].Text;
      done.Attempts = attempts;
      return done;
    }
    search.NoteHardLetters();
    for (int k : open)
      if (search.Chosen[k] >= 0) search.Give(k);
  }

  std::vector<int> order(Alphabet);
  for (int l = 0; l < Alphabet; ++l) order[l] = l;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return search.Hard[a] > search.Hard[b]; });
  std::string hardest;
  for (int k = 0; k < 3 && search.Hard[order[k]] > 0; ++k) hardest += static_cast<char>('A' + order[k]);
  FillResult r = Refuse(FillReason::NotFound, hardest, "NO FILL IN TIME, HARDEST");
  r.Attempts = attempts;
  return r;
}
