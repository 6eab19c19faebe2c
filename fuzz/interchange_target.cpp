// Files of the other acrostic programs from the fuzz data: the first byte
// chooses ipuz, JPZ or APZ, the rest is the file. A file that is read gives
// a record that keeps every invariant of the puzzle file, and that record
// comes back the same through an ipuz and a JPZ export.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/session.h"
#include "interchange/acrostic.h"
#include "interchange/formats.h"
#include "puzzle/invariants.h"
#include "puzzle/record.h"

using namespace fuzzsession;

namespace {

bool Read(int format, const std::string& text, InterchangeAcrostic& acrostic, std::string& error) {
  switch (format) {
    case 0: return ReadIpuz(text, acrostic, error);
    case 1: return ReadJpz(text, acrostic, error);
    default: return ReadApz(text, acrostic, error);
  }
}

std::string Bytes(const PuzzleRecord& record) {
  uint8_t bytes[RecordSize];
  EncodeRecord(record, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), RecordSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int format = data[0] % 3;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  InterchangeAcrostic acrostic;
  std::string error;
  PuzzleRecord record;
  if (!Read(format, text, acrostic, error) || !RecordFromAcrostic(acrostic, record, error)) return 0;
  const auto problems = RecordInvariantProblems(record);
  if (!problems.empty()) Fail("an imported record breaks the invariants", problems);

  InterchangeAcrostic exported;
  if (!AcrosticFromRecord(record, "FUZZ", exported, error)) Fail("an imported record cannot be exported: " + error);
  for (int back = 0; back < 2; ++back) {
    const std::string file = back == 0 ? WriteIpuz(exported) : WriteJpz(exported);
    InterchangeAcrostic again;
    PuzzleRecord returned;
    if (!Read(back, file, again, error) || !RecordFromAcrostic(again, returned, error))
      Fail(std::string(back == 0 ? "ipuz" : "JPZ") + " export does not read back: " + error);
    if (Bytes(returned) != Bytes(record)) Fail(std::string(back == 0 ? "ipuz" : "JPZ") + " round trip changed the record");
  }
  return 0;
}
