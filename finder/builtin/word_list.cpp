// The built-in word list and the user's additions.
#include "finder/builtin/word_list.h"

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern const char QuillWordData[];
extern const std::size_t QuillWordDataSize;

const WordList& BuiltInWords() {
  // Built on the first call only, since C++ makes the static's initialisation thread-safe; later
  // calls share the same list.
  static const WordList list = [] {
    WordList l;
    AddWords(l, std::string(QuillWordData, QuillWordDataSize), DefaultUserScore, true);
    return l;
  }();
  return list;
}

WordList UserWordList(std::string& warning) {
  warning.clear();
  const char* path = std::getenv("QUILLVANE_WORDS");
  // Unset or empty: a copy of the built-in list.
  if (path == nullptr || *path == 0) return BuiltInWords();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    warning = std::string("QUILLVANE_WORDS: cannot read ") + path + "; the built-in word list is used";
    return BuiltInWords();
  }
  const std::string words = text.str();
  WordList list;
  // Unless the file replaces the list, its words are added to a copy of the built-in ones, with
  // false where the built-in load passes true.
  if (!ReplacesList(words)) list = BuiltInWords();
  AddWords(list, words, DefaultUserScore, false);
  return list;
}
