// The SDL2 window.
#include "platform/screen/window_device.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/dos/text_screen.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/text_picture.h"
#include "platform/input/input.h"
#include "platform/input/mouse.h"
#include "platform/input/quit_request.h"
#include "platform/screen/x_connection.h"

namespace {

constexpr int LogicalWidth = 640;
constexpr int ShownHeight = 480;     // every mode is shown at 4:3
constexpr long long PresentGapMs = 10;  // at most about 100 pictures a second
constexpr int DelayStepMs = 4;
constexpr int HeldBackWaitMs = 10;  // an idle wait while mouse events are held back
// A delay this long shows what was drawn before it (a pressed button); a
// shorter one, such as a step of a sound cue, leaves that to the next read so
// that it keeps its length.
constexpr int PresentingDelayMs = 25;

// The software pointer: an arrow, B black edge, W white face, hot spot at the
// top-left corner.
const char* const Arrow[] = {
    "B",         "BB",        "BWB",      "BWWB",     "BWWWB",      "BWWWWB",
    "BWWWWWB",   "BWWWWWWB",  "BWWWWWWWB", "BWWWWWWWWB", "BWWWWWBBBBB", "BWWBWWB",
    "BWB BWWB",  "BB  BWWB",  "B    BWWB", "     BWWB", "      BB",
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int height = 480;  // logical lines
  // The text screen, shown while graphics is closed (a child program runs).
  SDL_Texture* textTexture = nullptr;
  int textHeight = 0;
  uint64_t textVersion = 0;
  bool showingText = false;
  // What the window shows now.
  bool stale = true;
  uint64_t version = 0;
  bool pointerShown = false;
  int pointerX = -1, pointerY = -1;
  std::chrono::steady_clock::time_point lastPresent;
};

Window& W() {
  static Window window;
  return window;
}

long long MsSince(std::chrono::steady_clock::time_point then) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - then).count();
}

void DestroyWindow() {
  Window& w = W();
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.textTexture) SDL_DestroyTexture(w.textTexture);
  w.textTexture = nullptr;
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // lets go of what SDL holds besides
}

// The largest whole factor at which a 640 x 480 picture fits the display.
int ChooseScale() {
  const int asked = WindowScreen().Scale;
  if (asked > 0) return asked;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  return std::max(1, std::min(bounds.w / LogicalWidth, bounds.h / ShownHeight));
}

bool ScreenChanged() {
  const Window& w = W();
  if (!GraphicsIsOpen()) return w.stale || !w.showingText || w.textVersion != ShownTextScreen().version;
  const bool shown = PointerVisible();
  return w.stale || w.version != SurfaceVersion() || w.pointerShown != shown ||
         (shown && (w.pointerX != PointerScreenX() || w.pointerY != PointerScreenY()));
}

void DrawPointer(uint32_t* pixels, int pitch, int height) {
  const int px = PointerScreenX();
  const int py = PointerScreenY();
  for (int row = 0; row < static_cast<int>(std::size(Arrow)); ++row) {
    const int y = py + row;
    if (y < 0 || y >= height) continue;
    const char* line = Arrow[row];
    for (int col = 0; line[col] != '\0'; ++col) {
      const int x = px + col;
      if (x < 0 || x >= LogicalWidth || line[col] == ' ') continue;
      pixels[y * pitch + x] = line[col] == 'B' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

// The text screen in the console font, stretched to the whole window as the
// monitor shows a text mode.
void PresentText() {
  Window& w = W();
  const TextScreenCells& text = ShownTextScreen();
  TextPicture picture;
  DrawTextPicture(&text.chars[0][0], &text.attrs[0][0], TextColumns, TextRows, text.fontHeight, picture);
  if (!w.textTexture || w.textHeight != picture.height) {
    if (w.textTexture) SDL_DestroyTexture(w.textTexture);
    w.textTexture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      picture.width, picture.height);
    w.textHeight = picture.height;
    if (!w.textTexture) return;
  }
  void* locked = nullptr;
  int pitchBytes = 0;
  if (SDL_LockTexture(w.textTexture, nullptr, &locked, &pitchBytes) != 0) return;
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + y * pitchBytes);
    for (int x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | picture.rgb[size_t(y) * picture.width + x];
  }
  SDL_UnlockTexture(w.textTexture);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.textTexture, nullptr, nullptr);
  SDL_RenderPresent(w.renderer);
  w.textVersion = text.version;
  w.showingText = true;
  w.stale = false;
  w.lastPresent = std::chrono::steady_clock::now();
}

void Present() {
  Window& w = W();
  if (!GraphicsIsOpen()) {
    PresentText();
    return;
  }
  w.showingText = false;
  void* locked = nullptr;
  int pitchBytes = 0;
  if (SDL_LockTexture(w.texture, nullptr, &locked, &pitchBytes) != 0) return;
  uint32_t* pixels = static_cast<uint32_t*>(locked);
  const int pitch = pitchBytes / 4;
  uint32_t colours[256];
  for (int v = 0; v < 256; ++v) colours[v] = 0xFF000000u | ShownColour(static_cast<uint8_t>(v));
  const Surface& surface = GraphicsSurface();
  for (int y = 0; y < w.height; ++y) {
    uint32_t* row = pixels + y * pitch;
    const bool inside = y < surface.height && surface.width > 0 &&
                        surface.pixels.size() >= static_cast<size_t>(surface.width) * surface.height;
    for (int x = 0; x < LogicalWidth; ++x) {
      row[x] = inside && x < surface.width ? colours[surface.pixels[static_cast<size_t>(y) * surface.width + x]]
                                           : colours[0];
    }
  }
  w.pointerShown = PointerVisible();
  w.pointerX = PointerScreenX();
  w.pointerY = PointerScreenY();
  if (w.pointerShown) DrawPointer(pixels, pitch, w.height);
  SDL_UnlockTexture(w.texture);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);  // stretched to the whole window
  SDL_RenderPresent(w.renderer);
  w.version = SurfaceVersion();
  w.stale = false;
  w.lastPresent = std::chrono::steady_clock::now();
}

// Window pixels to screen pixels, whatever size the window has now.
void PointerAt(int windowX, int windowY) {
  Window& w = W();
  int width = 0, height = 0;
  SDL_GetWindowSize(w.window, &width, &height);
  if (width <= 0 || height <= 0) return;
  MouseMovedTo(static_cast<int>(static_cast<long long>(windowX) * LogicalWidth / width),
               static_cast<int>(static_cast<long long>(windowY) * w.height / height));
}

uint16_t ButtonBit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return LeftButton;
  if (button == SDL_BUTTON_RIGHT) return RightButton;
  return 0;
}

void KeyDown(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PushKey(13); return;
    case SDLK_ESCAPE: PushKey(27); return;
    case SDLK_BACKSPACE: PushKey(8); return;
    case SDLK_TAB: PushKey(9); return;
    case SDLK_HOME: PushExtendedKey(71); return;
    case SDLK_UP: PushExtendedKey(72); return;
    case SDLK_PAGEUP: PushExtendedKey(73); return;
    case SDLK_LEFT: PushExtendedKey(75); return;
    case SDLK_RIGHT: PushExtendedKey(77); return;
    case SDLK_END: PushExtendedKey(79); return;
    case SDLK_DOWN: PushExtendedKey(80); return;
    case SDLK_PAGEDOWN: PushExtendedKey(81); return;
    case SDLK_INSERT: PushExtendedKey(82); return;
    case SDLK_DELETE: PushExtendedKey(83); return;
    default: break;
  }
  if (key.keysym.sym >= SDLK_F1 && key.keysym.sym <= SDLK_F10)
    PushExtendedKey(static_cast<uint8_t>(59 + (key.keysym.sym - SDLK_F1)));
}

// Printable ASCII only; a character outside it is dropped whole.
void TextTyped(const char* text) {
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    if (*c >= 32 && *c < 127) PushKey(*c);
  }
}

// Everything but the mouse. True when input came in.
bool TakeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window asks the program to end; it keeps its work first.
      RequestQuit();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        RequestQuit();
        return true;
      }
      W().stale = true;
      return false;
    case SDL_KEYDOWN:
      KeyDown(event.key);
      return true;
    case SDL_TEXTINPUT:
      TextTyped(event.text.text);
      return true;
    default:
      return false;
  }
}

// Every queued event but the mouse's. True when input came in.
bool TakeOtherEvents() {
  bool fresh = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_MOUSEMOTION - 1) > 0 ||
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEWHEEL + 1, SDL_LASTEVENT) > 0)
    fresh = TakeEvent(event) || fresh;
  return fresh;
}

}  // namespace

int WindowDevice::Open(int mode, DeviceGeometry& geometry) {
  (void)mode;  // the adapter decides the mode
  Window& w = W();
  geometry = Geometry;
  // Graphics opened again after a child program ran: the same window.
  if (w.window && w.height == geometry.height) {
    w.stale = true;
    return grOk;
  }
  if (w.window) DestroyWindow();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // No display to show a window on: do not let SDL probe for one (it would
  // settle for a driver that shows nothing).
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return grNotDetected;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return grNotDetected;
  // Without a display SDL falls back to drivers that show nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return grNotDetected;
  }
  if (std::strcmp(driver, "x11") == 0) WatchXConnection();
  const int scale = ChooseScale();
  w.height = geometry.height;
  w.window = SDL_CreateWindow("QUILLVANE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, LogicalWidth * scale,
                              ShownHeight * scale, SDL_WINDOW_SHOWN);
  if (w.window) {
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w.renderer) {
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, LogicalWidth,
                                  w.height);
  }
  if (!w.texture) {
    DestroyWindow();
    return grNotDetected;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  w.stale = true;
  return grOk;
}

// The window stays: with graphics closed it shows the text screen, as the
// monitor did, until graphics opens again or the program ends.
void WindowDevice::Close(const Surface& surface) {
  (void)surface;
  W().stale = true;
}

WindowDevice& WindowScreen() {
  static WindowDevice device;
  return device;
}

bool WindowIsOpen() { return W().window != nullptr; }

bool PumpWindowEvents() {
  if (!WindowIsOpen()) return false;
  SDL_PumpEvents();
  bool fresh = TakeOtherEvents();
  SDL_Event event;
  // Mouse events in order; a press or release waits while the last one is
  // unread, and the events behind it wait with it.
  while (!ButtonChangePending() &&
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0) {
    if (event.type == SDL_MOUSEMOTION) {
      PointerAt(event.motion.x, event.motion.y);
      fresh = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      const uint16_t bit = ButtonBit(event.button.button);
      if (bit == 0) continue;
      PointerAt(event.button.x, event.button.y);
      const uint16_t now = MouseButtons();
      SetMouseButtons(event.type == SDL_MOUSEBUTTONDOWN ? now | bit : now & ~bit);
      fresh = true;
    }
  }
  return fresh;
}

void RefreshWindow(bool idle, int waitMs) {
  if (!WindowIsOpen()) {
    // Input read with no window open (before InitGraph or after CloseGraph):
    // nothing can come but the script, so do not spin.
    if (idle && waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return;
  }
  Window& w = W();
  if (ScreenChanged()) {
    const long long since = MsSince(w.lastPresent);
    if (since >= PresentGapMs) {
      Present();
      return;
    }
    waitMs = static_cast<int>(std::min<long long>(waitMs, PresentGapMs - since));
  }
  if (!idle || waitMs <= 0) return;
  // Mouse events held back would end the wait at once: sleep briefly instead.
  if (SDL_HasEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL))
    SDL_Delay(static_cast<Uint32>(std::min(waitMs, HeldBackWaitMs)));
  else
    SDL_WaitEventTimeout(nullptr, waitMs);
}

void WindowDelay(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  if (!WindowIsOpen()) {
    std::this_thread::sleep_until(end);
    return;
  }
  if (ms >= PresentingDelayMs && ScreenChanged()) Present();
  for (;;) {
    SDL_PumpEvents();
    TakeOtherEvents();  // mouse events stay queued for the next read
    if (W().stale) Present();
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    SDL_Delay(static_cast<Uint32>(std::clamp<long long>(left, 1, DelayStepMs)));
  }
}

std::chrono::steady_clock::time_point LastPresentTime() { return W().lastPresent; }
