// What the two XML readers (JPZ and APZ) share.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Parses the file's text; a failure is told in `error`.
bool ParseXml(const std::string& text, pugi::xml_document& doc, std::string& error);

// The text is a whole number and nothing else.
bool WholeNumber(std::string_view text, int& value);
