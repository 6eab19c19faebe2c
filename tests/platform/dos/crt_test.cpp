// The text screen: code page 437 shown as UTF-8.
#include <gtest/gtest.h>

#include "platform/dos/crt.h"

namespace {

TEST(TextScreen, CodePage437BecomesUtf8) {
  const struct {
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"Plain ASCII ~", "Plain ASCII ~"},
      {"\xB3\xBF\xC0\xC4\xCD\xD9\xDA\xDB", "│┐└─═┘┌█"},
      {"\x80\x81\x9B\xA5\xE1\xF8\xFB\xFE\xFF", "Çü¢Ñß°√■\u00A0"},
      {"\x7F", "⌂"},
  };
  // Each case converts a whole byte string in one call, so plain ASCII, box drawing, accented and
  // high characters are each checked as a run.
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
}

}  // namespace
