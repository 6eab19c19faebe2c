// The keyboard buffer: DOS key codes in the order they were typed.
#include "platform/input/keyboard.h"

#include <cstddef>
#include <deque>

#include "platform/input/input.h"

namespace {

// Far more than a typist gets ahead; a script's "type" line may fill it.
constexpr size_t BufferLimit = 4096;

std::deque<uint8_t>& Buffer() {
  static std::deque<uint8_t> buffer;
  return buffer;
}

void (*InputService)() = nullptr;

}  // namespace

void SetInputService(void (*service)()) { InputService = service; }

void TakeInputTurn() {
  if (InputService != nullptr) InputService();
}

void PushKey(uint8_t code) {
  if (Buffer().size() < BufferLimit) Buffer().push_back(code);
}

void PushExtendedKey(uint8_t scanCode) {
  // Both codes or neither, so a full buffer never splits a pair.
  if (Buffer().size() + 2 > BufferLimit) return;
  Buffer().push_back(0);
  Buffer().push_back(scanCode);
}

void ClearKeys() { Buffer().clear(); }

bool KeysWaiting() { return !Buffer().empty(); }

bool KeyPressed() {
  TakeInputTurn();
  return !Buffer().empty();
}

uint8_t ReadKey() {
  while (Buffer().empty()) TakeInputTurn();
  const uint8_t code = Buffer().front();
  Buffer().pop_front();
  return code;
}

bool TakeWaitingKey(uint8_t code) {
  TakeInputTurn();
  std::deque<uint8_t>& buffer = Buffer();
  for (size_t n = 0; n < buffer.size(); ++n) {
    if (buffer[n] == 0) {
      ++n;  // an extended key: its scan code is not a key of its own
      continue;
    }
    if (buffer[n] == code) {
      buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(n));
      return true;
    }
  }
  return false;
}
