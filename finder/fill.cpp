// The answer finder's front: checks the request, names the reason when a
// fill cannot exist (a missing letter, a letter no word can use, lengths that
// cannot add up), then runs the search (finder/search.h) until it finds a
// fill, the time runs out or the caller stops it.
#include "finder/finder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "finder/candidates.h"
#include "finder/sample.h"
#include "finder/search.h"

namespace {

using Pool = LetterCounts;
// Moves between two progress reports and looks at the clock.
constexpr long MovesPerAttempt = 64;
// Fills drawn each round once rare words have joined the search.
constexpr int SamplesPerAttempt = 32;

int Total(const Pool& pool) {
  int t = 0;
  for (int v : pool) t += v;
  return t;
}

// Puts one blank between letters and none at the ends: "QQX" becomes "Q Q X", and an empty string
// stays empty.
std::string Spaced(const std::string& letters) {
  std::string s;
  for (char c : letters) {
    if (!s.empty()) s += ' ';
    s += c;
  }
  return s;
}

// The colon and the spaced letters are added only when some letters are named, so the checks that
// name none give the bare message.
FillResult Refuse(FillReason reason, const std::string& letters, const std::string& message) {
  FillResult r;
  r.Reason = reason;
  r.Letters = Spaced(letters);
  r.Message = message + (letters.empty() ? "" : ": " + r.Letters);
  return r;
}

}  // namespace

// Each byte is read as unsigned, so bytes outside ASCII are dropped rather than folded; the result
// holds only A to Z, which the pool indexing below relies on.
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
  // Lengths above 31 are refused because the search's LengthCost table has 32 entries, indexed by
  // a candidate's length.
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
    // Each missing copy is listed once: a pool with one E against an acrostic needing three E
    // gives "EE".
    for (int l = 0; l < Alphabet; ++l)
      for (int k = pool[l]; k < need[l]; ++k) missing += static_cast<char>('A' + l);
    if (!missing.empty()) return Refuse(FillReason::MissingLetter, missing, "THE QUOTATION LACKS");
  }
  std::vector<std::string> fixed(clues);
  std::vector<int> open;
  uint32_t firsts = 0;
  for (int k = 0; k < clues; ++k) {
    std::string answer = k < static_cast<int>(request.Fixed.size()) ? LettersOf(request.Fixed[k]) : "";
    // An empty answer or any single letter counts as open, even a letter that differs from the
    // acrostic's; it is replaced by the acrostic letter.
    if (answer.size() <= 1) {
      open.push_back(k);
      firsts |= 1u << (acrostic[k] - 'A');
      answer = std::string(1, acrostic[k]);
    } else if (answer[0] != acrostic[k]) {
      return Refuse(FillReason::BadRequest, std::string(1, acrostic[k]), "A BUILT ANSWER DOES NOT START WITH");
    }
    fixed[k] = answer;
    // Open clues subtract their first letter here, so from now on the pool holds only the tails
    // the open answers must share out.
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
    // With every answer fixed, the fill is done only if no letter is left over.
    if (total == 0) return done;
    std::string left;
    for (int l = 0; l < Alphabet; ++l) left += std::string(pool[l], static_cast<char>('A' + l));
    return Refuse(FillReason::WrongLength, left, "NO OPEN ANSWER TAKES");
  }
  // Each open answer adds a tail of Length - 1 letters: four open clues with MinLength 3 need at
  // least 8 letters left.
  if (total < m * (request.MinLength - 1))
    return Refuse(FillReason::WrongLength, "",
                  "TOO FEW LETTERS FOR " + std::to_string(m) + " ANSWERS OF " + std::to_string(request.MinLength));
  if (total > m * (request.MaxLength - 1))
    return Refuse(FillReason::WrongLength, "",
                  "TOO MANY LETTERS FOR " + std::to_string(m) + " ANSWERS OF " + std::to_string(request.MaxLength));

  const uint32_t allFirsts = firsts;
  CandidateIndex index = BuildCandidates(*request.Words, request.MinLength, request.MaxLength, allFirsts, pool);
  {
    std::string none;
    for (int k : open)
      if (index.Begin[acrostic[k] - 'A'] == index.Begin[acrostic[k] - 'A' + 1] &&
          none.find(acrostic[k]) == std::string::npos)
        none += acrostic[k];
    if (!none.empty()) return Refuse(FillReason::NoWordStarts, none, "NO WORD STARTS WITH");
    // The most copies of each letter the open clues' words can hold.
    std::array<int, Alphabet> room{};
    std::array<std::array<int, Alphabet>, Alphabet> most{};
    // most[f][l] is the largest count of letter l in one tail of a word starting with f; summing
    // it over the open clues bounds what they can hold. Two open S clues whose words hold at most
    // one Q each give room 2, so a pool with three Q names "Q".
    for (const Candidate& c : index.All)
      for (int l = 0; l < Alphabet; ++l) most[c.First][l] = std::max<int>(most[c.First][l], c.Tail[l]);
    for (int k : open)
      for (int l = 0; l < Alphabet; ++l) room[l] += most[acrostic[k] - 'A'][l];
    std::string unusable;
    for (int l = 0; l < Alphabet; ++l)
      for (int k = room[l]; k < pool[l]; ++k) unusable += static_cast<char>('A' + l);
    if (!unusable.empty()) return Refuse(FillReason::UnusableLetters, unusable, "NO WORD USES");
  }

  SearchSetup setup;
  setup.Index = &index;
  for (int k : open) setup.First.push_back(acrostic[k] - 'A');
  setup.Pool = pool;
  for (int k = 0; k < clues; ++k)
    if (fixed[k].size() > 1) setup.TakenStems.push_back(StemNumber(index, fixed[k]));
  setup.MinTail = request.MinLength - 1;
  setup.MaxTail = request.MaxLength - 1;
  setup.Seed = request.Seed;
  Search search(setup);
  std::optional<Sampler> sampler;  // made once the search takes rare words

  FillProgress progress;
  progress.TimeLimit = request.TimeLimit;
  long attempts = 0;
  // Turns each open clue's chosen candidate back into its word's text; fixed answers are already
  // in done.
  const auto filled = [&] {
    for (size_t n = 0; n < open.size(); ++n)
      done.Answers[open[n]] = request.Words->Words[index.All[search.Chosen[n]].Word].Text;
    done.Attempts = attempts;
    return done;
  };
  for (;;) {
    ++attempts;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    progress.Attempts = attempts;
    progress.Seconds = seconds;
    // Progress runs before the time check, so a caller can cancel even during the last round.
    if (request.Progress && !request.Progress(progress)) {
      FillResult r = Refuse(FillReason::Cancelled, "", "STOPPED");
      r.Attempts = attempts;
      return r;
    }
    // The first round always runs, even with a time limit of zero.
    if (attempts > 1 && seconds > request.TimeLimit) break;
    if (search.Run(MovesPerAttempt)) return filled();
    // Common words alone have not done: fills are drawn as well.
    if (search.Rare) {
      if (!sampler) sampler.emplace(setup);
      if (sampler->Run(SamplesPerAttempt)) {
        // Adopt loads the drawn fill into the search so its rare answers are polished, and
        // filled() then reads search.Chosen.
        search.Adopt(sampler->Chosen);
        return filled();
      }
    }
  }

  std::string hardest;
  // Up to three letters, those the search most often left off at its low points.
  for (int l : search.HardLetters()) hardest += static_cast<char>('A' + l);
  FillResult r = Refuse(FillReason::NotFound, hardest, "NO FILL IN TIME, HARDEST");
  r.Attempts = attempts;
  return r;
}
