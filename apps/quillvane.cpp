// QUILLVANE: solve and construct acrostic puzzles.
#include "platform/screen/host.h"
#include "shell/main_screen.h"

int main(int argc, char** argv) {
  if (!StartHost(argc, argv)) return 2;
  return RunQuillvane();
}
