// The printer utilities: one source, built once per printer profile
// (QLV2_PROFILE names it: QLV2HPLJ, QLV2DJ5, QLV2EP24, QLV2PS, QLV2EP9 or
// QLV2PDF).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/screen/host.h"
#include "printutil/flow.h"
#include "printutil/profile.h"

#define QLV2_STRING(name) #name
#define QLV2_NAME(name) QLV2_STRING(name)

int main(int argc, char** argv) {
  if (!StartHost(argc, argv)) return 2;
  const BuildProfile* profile = FindBuildProfile(QLV2_NAME(QLV2_PROFILE));
  if (profile == nullptr) {
    std::fprintf(stderr, "no build profile named %s\n", QLV2_NAME(QLV2_PROFILE));
    return 2;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunPrinterUtility(*profile, args);
}
