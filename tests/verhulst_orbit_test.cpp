// `verhulst orbit` as a user calls it: what it prints, the files it writes,
// its usage errors and failed writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Builds the command prefix for every run: the built `verhulst` binary followed by " orbit", so
// callers append a space and their own arguments.
std::string Tool() { return BuildPath("verhulst") + " orbit"; }

// gtest builds this fixture anew for each test, so each test has its own TTempFolder, and counts
// of its entries start from that test's own writes.
struct OrbitTool : ::testing::Test {
  TTempFolder folder{"orbit"};
  // A reference into `folder`. It is declared after `folder`, so the folder already exists when
  // `Path()` is read.
  const fs::path& dir = folder.Path();
  std::string In(const char* name) const { return (dir / name).string(); }
  // Tests compare this count with what they wrote, to show that a run left no extra files,
  // temporary files or files named by a stray argument.
  int Entries() const { return int(folder.Names().size()); }
};

}  // namespace

TEST_F(OrbitTool, PrintsPeriodExponentAndVerdictAndNothingElse) {
  const struct {
    const char* arguments;
    // The pattern must match the whole of standard output, final newline included, because
    // std::regex_match accepts only a full match. Rows with `\d{4}` fix only the sign and the
    // four-digit format of the exponent.
    const char* out;  // a pattern
  } rows[] = {
      {"--k 1.5", "period: 1\nlyapunov: -0.6931\nverdict: stable\n"},  // ln 0.5
      {"--k 1.99", "period: 1\nlyapunov: -0.0101\nverdict: stable\n"},  // ln 0.99, settling slowly
      {"--k 2.2", "period: 2\nlyapunov: -0.9163\nverdict: stable\n"},  // ln 0.16 / 2
      // However few steps the CSV or melody takes, the exponent has its own.
      {"--k 2.2 --steps 1", "period: 2\nlyapunov: -0.9163\nverdict: stable\n"},
      {"--k 2.2 --steps 3", "period: 2\nlyapunov: -0.9163\nverdict: stable\n"},
      {"--k 2.446", "period: 2\nlyapunov: -0\\.\\d{4}\nverdict: stable\n"},  // just below the doubling at sqrt(6)
      {"--k 2.449", "period: 2\nlyapunov: -0\\.\\d{4}\nverdict: stable\n"},
      {"--k 2.5", "period: 4\nlyapunov: -0\\.\\d{4}\nverdict: stable\n"},
      {"--k 2.55", "period: 8\nlyapunov: -0\\.\\d{4}\nverdict: stable\n"},
      {"--k 2.83", "period: 3\nlyapunov: -0\\.\\d{4}\nverdict: stable\n"},
      {"--k 3 --lyapunov-steps 1000000", "period: none\nlyapunov: 0.6931\nverdict: chaotic\n"},  // ln 2
      // On the repelling fixed points 1 and 0, multipliers 1 - k and 1 + k.
      {"--k 2.5 --start 1", "period: 1\nlyapunov: 0.4055\nverdict: unstable\n"},
      {"--k 2.5 --start 0", "period: 1\nlyapunov: 1.2528\nverdict: unstable\n"},
      {"--k 1.5 --start 0 --transient 0 --steps 1", "period: 1\nlyapunov: 0.9163\nverdict: unstable\n"},
      {"--k 0 --start 5", "period: 1\nlyapunov: 0.0000\nverdict: neutral\n"},
      {"--k 2", "period: none\nlyapunov: -0\\.\\d{4}\nverdict: converging slowly\n"},  // the doubling itself
  };
  for (const auto& row : rows) {
    const TRun run = RunCaptured(Tool() + " " + row.arguments);
    EXPECT_EQ(run.status, 0) << row.arguments << run.err;
    // Both the exit status and an empty standard error are checked alongside the pattern, so a
    // warning on standard error would also fail the row.
    EXPECT_TRUE(std::regex_match(run.out, std::regex(row.out))) << row.arguments << ": " << run.out;
    EXPECT_EQ(run.err, "") << row.arguments;
  }
}

TEST_F(OrbitTool, WritesTheOrbitAndItsMelody) {
  const TRun run =
      RunCaptured(Tool() + " --k 2.2 --steps 4 --pitch linear --csv " + In("o.csv") + " --wav " + In("m.wav"));
  // ASSERT stops the test here, so the files are read only after a run that succeeded.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "period: 2\nlyapunov: -0.9163\nverdict: stable\n");
  // 0.3 + 2.2 * 0.3 * 0.7 = 0.762, then 0.762 + 2.2 * 0.762 * 0.238.
  const std::string csv = ReadFile(In("o.csv"));
  // `rfind(prefix, 0) == 0` is a starts-with test. Values are printed with 17 significant digits,
  // so 0.3 reads 0.29999999999999999. The third value is 0.762 + 2.2 · 0.181356 = 1.1609832, and
  // row 3 is left open.
  EXPECT_EQ(csv.rfind("n,p\n0,0.29999999999999999\n1,0.76200000000000001\n2,1.1609832\n3,", 0), 0u) << csv;
  // With 4 steps the file holds the header plus rows 0 to 4, which is six newlines.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6);
  EXPECT_EQ(fs::status(In("o.csv")).permissions() & fs::perms::others_read, fs::perms::others_read);

  const TWav wav = ReadWavFile(In("m.wav"));
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.bits, 8);
  const std::vector<int> samples = wav.Samples();
  // Each step lasts half a second at 44100 Hz: 4 · 22050 samples.
  ASSERT_EQ(samples.size(), 4u * 22050);
  const auto tones = FindTones(samples, 44100, 5);
  ASSERT_EQ(tones.size(), 4u);
  // 100 Hz at p = 0.3, 100 + 3250 * 0.462 = 1601.5 Hz at p = 0.762.
  EXPECT_NEAR(DominantFrequency(samples, tones[0].begin + 2000, tones[0].begin + 12000, 44100), 100, 1);
  EXPECT_NEAR(DominantFrequency(samples, tones[1].begin + 2000, tones[1].begin + 12000, 44100), 1601.5, 1);

  // One step a second on the notes of C major over 0 ... 1.5, four octaves
  // from A2: p = 0.3 is 9.6 semitones up, G3; p = 0.762 is 24.4, A4. Over
  // 0.2 ... 0.8, p = 0.3 is a sixth of the band, 8 semitones up: F3; 0.762
  // is 44.96, nearer F6 (44) than G6 (46).
  const struct {
    const char* view;
    double first, second;
  } views[] = {{"", 196, 440}, {"--p 0.2:0.8 ", 174.6, 1396.9}};
  for (const auto& v : views) {
    // At tempo 1 each of the 2 steps lasts one second, so the file holds 2 · 44100 samples.
    const TRun major = RunCaptured(Tool() + " --k 2.2 --steps 2 --tempo 1 --pitch major " + v.view +
                                   "--continuous --wav " + In("m.wav"));
    ASSERT_EQ(major.status, 0) << major.err;
    const std::vector<int> slow = ReadWavFile(In("m.wav")).Samples();
    ASSERT_EQ(slow.size(), 2u * 44100);
    EXPECT_NEAR(DominantFrequency(slow, 10000, 30000, 44100), v.first, 1) << v.view;
    // The second window is the first window shifted by 44100 samples, one step later, so it
    // measures the second note.
    EXPECT_NEAR(DominantFrequency(slow, 54100, 74100, 44100), v.second, 1) << v.view;
  }
  // A square wave holds two levels through its sustain.
  ASSERT_EQ(RunCaptured(Tool() + " --k 2.2 --steps 1 --waveform square --wav " + In("m.wav")).status, 0);
  const std::vector<int> square = ReadWavFile(In("m.wav")).Samples();
  // Samples 6000 to 12000 lie inside the single note, so only the square wave's two levels should
  // appear there.
  EXPECT_EQ(std::set<int>(square.begin() + 6000, square.begin() + 12000).size(), 2u);
  // Every WAV above went to the same m.wav, so only o.csv and m.wav remain.
  EXPECT_EQ(Entries(), 2);
}

TEST_F(OrbitTool, MalformedCallsExitWith2) {
  for (const char* arguments :
       {"", "--start 0.3", "--k", "--k 3.1", "--k -0.1", "--k abc", "--k 2 --start -0.1", "--k 3 --start 1.34",
        "--k 2 --steps 0", "--k 2 --transient -1", "--k 2 --tempo 0", "--k 2 --tempo 11", "--k 2 --tempo 2.5",
        "--k 2 --waveform noise", "--k 2 --pitch minor", "--k 2 --loud", "--k 2 extra", "--k 2 --csv",
        "--k 2 --tempo 1 --steps 50000 --wav x.wav", "--k 2 --lyapunov-steps 9999", "--k 2 --p 0.5",
        "--k 2 --p 0.8:0.2", "--k 2 --p -2:1", "--k 2 --pitch band", "--k 2 --csv - --wav -"}) {
    // Runs from inside the test folder, so any relative output such as x.wav would appear there.
    // The entry count checked after the loop is zero.
    const TRun run = RunCaptured("cd " + dir.string() + " && " + Tool() + " " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    // Every refusal starts with the same prefix, and nothing goes to standard output.
    EXPECT_EQ(run.err.rfind("verhulst orbit: ", 0), 0u) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments;
  }
  EXPECT_EQ(Entries(), 0);
  // Help is not a usage error: it exits 0 and prints the options, including --continuous, on
  // standard output.
  const TRun help = RunCaptured(Tool() + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--continuous"), std::string::npos);
}

TEST_F(OrbitTool, AFailedWriteGivesTheReasonAndLeavesNothing) {
  // The parent folders do not exist, so the write fails with exit status 1 rather than the usage
  // status 2.
  const TRun missing = RunCaptured(Tool() + " --k 2 --csv " + In("no/such/o.csv"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot write"), std::string::npos) << missing.err;

  fs::create_directory(In("taken"));  // a folder stands where the file should go
  const TRun taken = RunCaptured(Tool() + " --k 2 --steps 3 --wav " + In("taken"));
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.err.find("cannot write " + In("taken") + ": "), std::string::npos) << taken.err;
  EXPECT_EQ(Entries(), 1) << "only the folder; no temporary file left";

  // Writing to /dev/full fails for lack of space, and the message must name the path.
  const TRun full = RunCaptured(Tool() + " --k 2 --csv /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("/dev/full"), std::string::npos);
}

TEST_F(OrbitTool, APipeIsWrittenNotReplaced) {
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0600), 0);
  // `cat` reads the pipe in the background while the tool writes into it. The trailing `wait`
  // keeps the shell alive until `cat` has copied everything into `read`.
  const TRun run = RunCaptured("cat " + In("pipe") + " > " + In("read") + " & " + Tool() +
                               " --k 2.2 --steps 1 --csv " + In("pipe") + "; wait");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(In("read")), "n,p\n0,0.29999999999999999\n1,0.76200000000000001\n");
  // The path is still a FIFO, so the tool wrote through it and did not put a new file in its
  // place.
  EXPECT_TRUE(fs::is_fifo(In("pipe")));
}

TEST_F(OrbitTool, FilesOnStandardOutputPushTheFiguresToStandardError) {
  const std::string figures = "period: 2\nlyapunov: -0.9163\nverdict: stable\n";
  // Runs inside the test folder, so a file literally named "-" would be counted by Entries.
  const TRun csv = RunCaptured("cd " + dir.string() + " && " + Tool() + " --k 2.2 --steps 1 --csv -");
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, "n,p\n0,0.29999999999999999\n1,0.76200000000000001\n");
  EXPECT_EQ(csv.err, figures);
  EXPECT_EQ(Entries(), 0) << "no file named -";

  // "-", and standard output's own file by a name of its own.
  for (const std::string wav : {"-", "/dev/stdout"}) {
    // "/dev/stdout" must behave like "-": the WAV bytes go to the redirected m.wav and the figures
    // move to standard error.
    const TRun run = RunCaptured(Tool() + " --k 2.2 --steps 2 --wav " + wav + " > " + In("m.wav"));
    EXPECT_EQ(run.status, 0) << wav << run.err;
    EXPECT_EQ(run.err, figures) << wav;
    const std::string bytes = ReadFile(In("m.wav"));
    EXPECT_EQ(bytes.rfind("RIFF", 0), 0u) << wav;
    EXPECT_EQ(ReadWavFile(In("m.wav")).Samples().size(), 2u * 22050) << wav;
  }
  // A CSV to a file and the WAV down a pipe.
  const TRun both = RunCaptured(Tool() + " --k 2.2 --steps 1 --csv " + In("o.csv") + " --wav - | wc -c");
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.err, figures);
  // `wc -c` counts the piped bytes: a 44-byte header plus 22050 one-byte samples for the single
  // 8-bit step.
  EXPECT_EQ(std::stol(both.out), 44 + 22050);
}

TEST_F(OrbitTool, AWavIsNotWrittenToATerminal) {
  // Runs with a terminal as output. What the terminal shows must hold the refusal, no WAV header
  // and no figures.
  const TRun run = RunOnTerminal({BuildPath("verhulst"), "orbit", "--k", "2.2", "--wav", "-"});
  const std::string& shown = run.out;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(shown.find("not writing a WAV file to a terminal"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("RIFF"), std::string::npos);
  EXPECT_EQ(shown.find("period:"), std::string::npos);
}
