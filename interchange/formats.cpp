/*
 * Tells whether a label or clue text marks the whole quotation: spaces dropped, letters
 * upper-cased, three markers matched.
 */
#include <cctype>

#include "interchange/formats.h"

bool IsQuotationClue(const std::string& labelOrText) {
  std::string upper;
  for (const char c : labelOrText)
    if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "[QUOTE]" || upper == "[ATTRIBUTION]" || upper == "QUOTE";
}
