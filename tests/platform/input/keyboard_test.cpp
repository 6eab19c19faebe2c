// The keyboard buffer: a task that watches for one key takes only that key
// and leaves the rest, extended keys whole, in the order they were typed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/input/keyboard.h"

namespace {

struct Typed {
  uint8_t code;
  bool extended;
};

std::vector<uint8_t> Drain() {
  std::vector<uint8_t> left;
  while (KeysWaiting()) left.push_back(ReadKey());
  return left;
}

TEST(Keyboard, TakingAWaitingKeyLeavesEveryOtherKeyInOrder) {
  constexpr uint8_t Esc = 27;
  struct Case {
    const char* what;
    std::vector<Typed> typed;
    bool taken;
    std::vector<uint8_t> left;
  };
  const std::vector<Case> cases = {
      {"nothing typed", {}, false, {}},
      {"letters only", {{'A', false}, {'B', false}}, false, {'A', 'B'}},
      {"ESC between letters", {{'A', false}, {Esc, false}, {'B', false}}, true, {'A', 'B'}},
      {"the first of two ESCs", {{Esc, false}, {'F', false}, {Esc, false}}, true, {'F', Esc}},
      // An extended key whose scan code is 27 is not ESC.
      {"a scan code of 27", {{Esc, true}, {'C', false}}, false, {0, Esc, 'C'}},
      {"ESC after an arrow", {{0x48, true}, {Esc, false}}, true, {0, 0x48}},
  };
  SetInputService(nullptr);
  for (const Case& c : cases) {
    ClearKeys();
    for (const Typed& t : c.typed) {
      if (t.extended)
        PushExtendedKey(t.code);
      else
        PushKey(t.code);
    }
    EXPECT_EQ(TakeWaitingKey(Esc), c.taken) << c.what;
    EXPECT_EQ(Drain(), c.left) << c.what;
  }
}

}  // namespace
