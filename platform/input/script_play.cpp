// Playing the input script into the mouse driver and the keyboard buffer.
#include "platform/input/input.h"

#include <unistd.h>

#include "platform/dos/text_screen.h"
#include "platform/graphics/device.h"
#include "platform/graphics/png.h"
#include "platform/graphics/text_picture.h"
#include "platform/input/quit_request.h"
#include "platform/input/script.h"

namespace {

// What the screen shows: the graphics surface, or the text screen while
// graphics is closed.
bool WriteShot(const std::string& path, std::string& error) {
  if (GraphicsIsOpen()) return WriteScreenShot(path, error);
  const TextScreenCells& text = ShownTextScreen();
  TextPicture picture;
  DrawTextPicture(&text.chars[0][0], &text.attrs[0][0], TextColumns, TextRows, text.fontHeight, picture);
  std::vector<uint8_t> rgb(picture.rgb.size() * 3);
  for (size_t i = 0; i < picture.rgb.size(); ++i) {
    rgb[3 * i] = uint8_t(picture.rgb[i] >> 16);
    rgb[3 * i + 1] = uint8_t(picture.rgb[i] >> 8);
    rgb[3 * i + 2] = uint8_t(picture.rgb[i]);
  }
  return WriteRgbPng(path, picture.width, picture.height, rgb, error);
}

}  // namespace

bool ScriptUsedUp(const ScriptPlayer& player, long long now) {
  return player.next >= player.steps.size() && player.waitUntil <= now;
}

bool PlayScript(ScriptPlayer& player, long long now, std::string& error) {
  bool mouseChanged = false;
  while (player.next < player.steps.size() && player.waitUntil <= now) {
    const ScriptStep& step = player.steps[player.next];
    // After a mouse step only its waits run now, so they count from it.
    if (mouseChanged && step.kind != StepKind::Wait) break;
    const bool buttonStep = step.kind == StepKind::Press || step.kind == StepKind::Release;
    if (buttonStep && ButtonChangePending()) break;
    if (step.kind == StepKind::Until && access(step.file.c_str(), F_OK) != 0) break;
    ++player.next;
    if (step.kind != StepKind::Wait) player.lastRun = now;
    switch (step.kind) {
      case StepKind::Move:
        MouseMovedTo(step.x, step.y);
        mouseChanged = true;
        break;
      case StepKind::Press:
        SetMouseButtons(MouseButtons() | step.buttons);
        mouseChanged = true;
        break;
      case StepKind::Release:
        SetMouseButtons(0);
        mouseChanged = true;
        break;
      case StepKind::Key:
        PushKey(step.key);
        break;
      case StepKind::Wait:
        // Waits in a row add up.
        player.waitUntil = player.lastRun + step.ms;
        player.lastRun = player.waitUntil;
        continue;
      case StepKind::Until:
        break;
      case StepKind::Close:
        // The program answers the request at this read; the steps behind
        // it wait for the next.
        RequestQuit();
        return true;
      case StepKind::Shot: {
        std::string why;
        if (!WriteShot(step.file, why)) {
          error = "line " + std::to_string(step.line) + ": shot '" + step.file + "' failed: " + why;
          return false;
        }
        break;
      }
    }
  }
  return true;
}
