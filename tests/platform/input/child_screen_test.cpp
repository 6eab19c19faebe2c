// The keys typed in the window as the bytes a terminal passes to the child
// program: ESC as the escape byte the utilities look for, the cursor and
// editing keys as the sequences terminals send.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/child_screen.h"

namespace {

TEST(TerminalKeys, DosKeyCodesBecomeTerminalBytes) {
  const struct {
    uint8_t code;
    bool extended;
    std::string bytes;
  } cases[] = {
      {27, false, "\x1b"},    {13, false, "\r"},       {'a', false, "a"},       {8, false, "\b"},
      {0, false, ""},         {72, true, "\x1b[A"},    {80, true, "\x1b[B"},    {77, true, "\x1b[C"},
      {75, true, "\x1b[D"},   {71, true, "\x1b[H"},    {79, true, "\x1b[F"},    {73, true, "\x1b[5~"},
      {81, true, "\x1b[6~"},  {82, true, "\x1b[2~"},   {83, true, "\x1b[3~"},   {59, true, ""},  // F1: nothing
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalKeyBytes(c.code, c.extended), c.bytes) << int(c.code) << c.extended;
}

}  // namespace
