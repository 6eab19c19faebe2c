#include "interchange/xml.h"

#include <charconv>

bool ParseXml(const std::string& text, pugi::xml_document& doc, std::string& error) {
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) error = std::string("the file is not XML (") + parsed.description() + ")";
  return static_cast<bool>(parsed);
}

bool WholeNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [rest, status] = std::from_chars(text.data(), end, value);
  return status == std::errc() && rest == end;
}
