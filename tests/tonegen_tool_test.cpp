// The tone tool as a user calls it: the file it writes, its clamping, its
// usage errors and a failed write.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

std::string Tool() { return BuildPath("tonegen"); }

struct ToolTest : RecordingSoundTest {
  fs::path dir;
  void SetUp() override {
    RecordingSoundTest::SetUp();
    char pattern[] = "/tmp/zweigant-tool-XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override {
    fs::remove_all(dir);
    RecordingSoundTest::TearDown();
  }
};

}  // namespace

TEST_F(ToolTest, WritesExactlyTheImageTheComponentBuilds) {
  struct Row {
    std::string arguments;
    void (*configure)(tonegen::TToneGen&);
    bool envelope;
  } rows[] = {
      {"", [](tonegen::TToneGen&) {}, false},
      {"--frequency 1000 --duration 15 --waveform square --bits 16 --rate 44100",
       [](tonegen::TToneGen& t) {
         t.SetFrequency(1000), t.SetDuration(15), t.SetWaveform(tonegen::tgSquare);
         t.SetQuality(tonegen::tgLoQ);
       },
       false},
      {"--frequency 441 --duration 400 --waveform triangle --bits 8 --rate 44100 --envelope --attack 5 "
       "--decay 0 --sustain 80 --release 40",
       [](tonegen::TToneGen& t) {
         t.SetFrequency(441), t.SetDuration(400), t.SetWaveform(tonegen::tgTriangle);
         t.SetResolution(tonegen::tg8Bit), t.SetQuality(tonegen::tgLoQ);
         t.SetAttack(5), t.SetDecay(0), t.SetSustain(80), t.SetRelease(40);
       },
       true},
      {"--frequency 2332 --rate 44100 --continuous",
       [](tonegen::TToneGen& t) { t.SetFrequency(2332), t.SetQuality(tonegen::tgLoQ), t.SetContinuous(true); },
       false},
  };
  for (const Row& row : rows) {
    const std::string file = (dir / "tone.wav").string();
    const TRun run = RunCaptured(Tool() + " " + row.arguments + " --output " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    tonegen::TToneGen tone(nullptr);
    row.configure(tone);
    row.envelope ? tone.PrepareADSR() : tone.Prepare();
    const auto expected = DeclaredImage(tone);
    const std::string written = ReadFile(file);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected) << row.arguments;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
  }
}

TEST_F(ToolTest, DashWritesToStandardOutput) {
  const TRun run = RunCaptured(Tool() + " --duration 10 --bits 8 --rate 44100 --output -");
  ASSERT_EQ(run.status, 0);
  const TWav wav = ReadWav(reinterpret_cast<const uint8_t*>(run.out.data()), run.out.size());
  EXPECT_EQ(run.out.size(), 44u + 441u);
  EXPECT_EQ(wav.rate, 44100u);
}

TEST_F(ToolTest, OutOfRangeNumbersAreClampedWithOneLine) {
  struct Row {
    std::string arguments, said;
    uint32_t rate;
  } rows[] = {
      {"--frequency 99999", "--frequency must be between 20 and 20000; using 20000", 96000},
      {"--frequency 3", "--frequency must be between 20 and 20000; using 20", 96000},
      {"--duration 1", "--duration must be between 10 and 32767; using 10", 96000},
      {"--sustain 300", "--sustain must be between 0 and 100; using 100", 96000},
      {"--volume 120,-4", "--volume must be between 0 and 100; using 100", 96000},
  };
  for (const Row& row : rows) {
    const TRun run = RunCaptured(Tool() + " " + row.arguments + " --output -");
    EXPECT_EQ(run.status, 0) << row.arguments;
    EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
  }
  const TRun run = RunCaptured(Tool() + " --duration 5 --bits 8 --rate 44100 --output -");
  EXPECT_EQ(run.out.size(), 44u + 441u) << "the clamped 10 ms were used";
}

TEST_F(ToolTest, MalformedCallsPrintTheUsageAndExitWith2) {
  for (const std::string arguments :
       {"--output", "--frequency --output -", "--frequency abc --output -", "--rate 48000 --output -",
        "--bits 12 --output -", "--waveform organ --output -", "--loud --output -", "--duration 400",
        "--volume 50,x --output -"}) {
    const TRun run = RunCaptured(Tool() + " " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("usage: tonegen"), std::string::npos) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
  }
  const TRun help = RunCaptured(Tool() + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--envelope"), std::string::npos);
}

TEST_F(ToolTest, AFailedWriteGivesTheReasonAndLeavesNoPartialFile) {
  const TRun missing = RunCaptured(Tool() + " --output " + (dir / "no/such/tone.wav").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;

  fs::create_directory(dir / "taken");  // a folder stands where the file should go
  const TRun taken = RunCaptured(Tool() + " --output " + (dir / "taken").string());
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.err.find("cannot write"), std::string::npos);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1) << "only the folder; no temporary file left";

  const TRun full = RunCaptured(Tool() + " --duration 3000 --output /dev/full");
  EXPECT_EQ(full.status, 1);
}

TEST_F(ToolTest, PlayReturnsWhenTheToneHasEnded) {
  const auto start = std::chrono::steady_clock::now();
  const TRun run = RunCaptured("SDL_AUDIODRIVER=dummy " + Tool() + " --duration 400 --play");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
}
