// The answer finder: splits a quotation's letters into the answers of an
// acrostic. Letters in, answers out; no screen, no files.
//
// Every answer is a word of the list that starts with its acrostic letter;
// together the answers use every letter of the quotation exactly once. The
// search is randomized from the seed (the same request and seed give the same
// fill), stops at the time limit, reports progress and can be cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finder/words.h"

struct FillProgress {
  long Attempts = 0;    // rounds of the search so far (a few dozen moves each)
  double Seconds = 0;   // time spent so far
  double TimeLimit = 0;
};

struct FillRequest {
  std::string Letters;   // the quotation's letters (anything but A-Z ignored)
  std::string Acrostic;  // one letter per clue, in clue order
  // Per clue (may be shorter than the acrostic): the answer the user built,
  // kept as it is; an empty string or the acrostic letter alone is open.
  std::vector<std::string> Fixed;
  const WordList* Words = nullptr;
  int MinLength = 3;
  int MaxLength = 15;
  double TimeLimit = 1.0;  // seconds
  uint64_t Seed = 1;
  // Called now and then; returning false stops the search (Cancelled).
  std::function<bool(const FillProgress&)> Progress;
};

enum class FillReason {
  Filled,
  BadRequest,        // no word list, lengths out of order, a fixed answer with letters the quotation lacks
  MissingLetter,     // an acrostic letter the quotation lacks
  NoWordStarts,      // no word of the allowed lengths starts with an open clue's letter
  UnusableLetters,   // letters no word of any open clue can use
  WrongLength,       // too few or too many letters for the open answers' lengths
  NotFound,          // no fill within the time
  Cancelled,
};

struct FillResult {
  FillReason Reason = FillReason::NotFound;
  std::vector<std::string> Answers;  // every clue's answer, fixed ones included, when filled
  std::string Letters;               // the letters the reason names, blank-separated
  std::string Message;               // one line in capitals, e.g. "NO WORD USES: Q Q X"
  long Attempts = 0;
};

FillResult FindFill(const FillRequest& request);

// Letters only, in capitals: spaces and punctuation dropped, case folded.
std::string LettersOf(const std::string& text);
