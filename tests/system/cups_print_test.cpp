// Printing through CUPS with a real scheduler: the private one that
// tests/system/cups/scheduler.sh starts (CI does; the test is skipped
// without it), whose queue "quilltest" writes each job's document and title
// to files and whose queue "quillstopped" is stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/system/harness.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

struct Scheduler {
  std::string server;  // CUPS_SERVER
  fs::path jobs;       // where the test backend writes
};

// The scheduler the environment names; empty when there is none.
Scheduler TestScheduler() {
  const char* dir = std::getenv("QUILLVANE_TEST_CUPS_DIR");
  const char* server = std::getenv("CUPS_SERVER");
  if (!dir || !server || !*dir || !*server) return {};
  return {server, fs::path(dir) / "jobs"};
}

std::vector<fs::path> JobFiles(const fs::path& jobs) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(jobs))
    if (entry.path().extension() == ".data") files.push_back(entry.path());
  return files;
}

// The one job file that appears beside those already there, waiting up to
// ten seconds for it.
fs::path NewJob(const fs::path& jobs, const std::vector<fs::path>& before) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    for (const fs::path& file : JobFiles(jobs))
      if (std::find(before.begin(), before.end(), file) == before.end()) return file;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

struct CupsCase {
  const char* program;
  std::vector<std::string> args;
  const char* format;  // the document format the queue is told
  const char* file;    // the file the run writes and sends; nullptr: what it writes to LPT1
};
void PrintTo(const CupsCase& c, std::ostream* out) {
  *out << c.program;
  for (const std::string& arg : c.args) *out << " " << arg;
}
const CupsCase CupsCases[] = {
    {"QLV2PS", {"WILDE", "/N", "/S", "/1"}, "application/postscript", nullptr},
    {"QLV2PS", {"WILDE", "/M", "/N"}, "application/postscript", nullptr},
    {"QLV2HPLJ", {"WILDE", "/N", "/1"}, "application/vnd.cups-raw", nullptr},
    {"QLV2EP24", {"WILDE", "/S"}, "application/vnd.cups-raw", nullptr},
    {"QLV2PDF", {"WILDE", "/M", "/N", "/S", "/1"}, "application/pdf", "WILDE.pdf"},
};

}  // namespace

class CupsPrinting : public ::testing::TestWithParam<CupsCase> {
 protected:
  void SetUp() override {
    scheduler = TestScheduler();
    if (scheduler.server.empty()) GTEST_SKIP() << "no CUPS scheduler for the tests (tests/system/cups/scheduler.sh)";
  }
  Scheduler scheduler;
};
INSTANTIATE_TEST_SUITE_P(Utilities, CupsPrinting, ::testing::ValuesIn(CupsCases),
                         [](const ::testing::TestParamInfo<CupsCase>& info) {
                           return std::string(info.param.program) + "_" + std::to_string(info.index);
                         });

// One run is one job titled with the puzzle's name, declared as PostScript,
// PDF or raw, and the backend gets the bytes the utility writes to a file
// port (QLV2PDF: the PDF it writes beside the puzzle).
TEST_P(CupsPrinting, OneRunIsOneJobWithTheUtilitysBytes) {
  const CupsCase& c = GetParam();
  ScratchDir dir(std::string("cups_") + c.program);
  fs::copy_file(SourcePath("samples/WILDE.QLV"), dir.File("WILDE.QLV"));
  if (c.file == nullptr) {
    const RunResult local = RunProgram(dir.path, c.program, c.args, {{"QUILLVANE_LPT1", "expected.prn"}});
    ASSERT_EQ(local.status, 0) << local.err;
  }

  const std::vector<fs::path> before = JobFiles(scheduler.jobs);
  const RunResult r = RunProgram(dir.path, c.program, c.args,
                                 {{"QUILLVANE_LPT1", "cups:quilltest"}, {"CUPS_SERVER", scheduler.server}});
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path job = NewJob(scheduler.jobs, before);
  ASSERT_FALSE(job.empty()) << "no job reached the backend";
  EXPECT_TRUE(ReadFile(job) == ReadFile(dir.File(c.file ? c.file : "expected.prn")))
      << "the job's bytes differ from the utility's";
  fs::path title = job;
  title.replace_extension(".title");
  EXPECT_EQ(ReadFile(title), "WILDE");
  fs::path format = job;
  format.replace_extension(".type");
  EXPECT_EQ(ReadFile(format), c.format);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(JobFiles(scheduler.jobs).size(), before.size() + 1) << "one job per run";
}

// A stopped queue is a printer that is not ready: the utility says so and
// no job is made.
TEST(CupsPrinterStatus, StoppedQueueIsNotReady) {
  const Scheduler scheduler = TestScheduler();
  if (scheduler.server.empty()) GTEST_SKIP() << "no CUPS scheduler for the tests (tests/system/cups/scheduler.sh)";
  ScratchDir dir("cups_stopped");
  fs::copy_file(SourcePath("samples/WILDE.QLV"), dir.File("WILDE.QLV"));
  for (const char* queue : {"quillstopped", "nosuchqueue"}) {
    const std::vector<fs::path> before = JobFiles(scheduler.jobs);
    const RunResult r = RunProgram(dir.path, "QLV2HPLJ", {"WILDE", "/N"},
                                   {{"QUILLVANE_LPT1", std::string("cups:") + queue}, {"CUPS_SERVER", scheduler.server}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("***Printer Offline or Not Working"), std::string::npos) << queue << ": " << r.out;
    EXPECT_EQ(JobFiles(scheduler.jobs).size(), before.size()) << queue;
  }
}
