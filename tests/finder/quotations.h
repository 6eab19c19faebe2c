// Real quotations the finder's tests fill, with their authors and works.
#pragma once

namespace testquotes {

struct Quote {
  const char* acrostic;
  const char* text;
};

// Answers of 11 letters on average from letters long words use little.
inline constexpr Quote Dickens{
    "DICKENS THE CAROL",
    "I will honour Christmas in my heart, and try to keep it all the year. I will live in the Past, the Present, "
    "and the Future. The Spirits of all Three shall strive within me. I will not shut out the lessons that they "
    "teach!"};

// 17 answers of 14 letters on average under a cap of 15, with no L but the
// acrostic's.
inline constexpr Quote Alice{
    "ALICE IN WONDERLAND",
    "Alice was beginning to get very tired of sitting by her sister on the bank, and of having nothing to do: once "
    "or twice she had peeped into the book her sister was reading, but it had no pictures or conversations in it, "
    "and what is the use of a book, thought Alice, without pictures or conversations?"};

// 22 answers of 14 letters on average.
inline constexpr Quote Austen{
    "AUSTEN FIRST IMPRESSIONS",
    "It is a truth universally acknowledged, that a single man in possession of a good fortune, must be in want of "
    "a wife. However little known the feelings or views of such a man may be on his first entering a "
    "neighbourhood, this truth is so well fixed in the minds of the surrounding families, that he is considered "
    "as the rightful property of some one or other of their daughters."};

}  // namespace testquotes
