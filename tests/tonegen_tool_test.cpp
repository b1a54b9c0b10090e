// The tone tool as a user calls it: the file it writes, its clamping, its
// usage errors and notes, a failed write, and what replacing a file keeps.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <pty.h>
#include <set>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The built tonegen executable, found through BuildPath.
std::string Tool() { return BuildPath("tonegen"); }

// A short tone (441 bytes of data) for the tests of where it goes.
const std::string ShortTone = " --duration 10 --bits 8 --rate 44100";

// Writes the text as the whole file, replacing any previous content.
void WriteText(const fs::path& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

// Names only, as a set, so tests can compare folder contents without regard to order.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A zeroed stat comes back if the path cannot be read.
struct stat StatOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// The file a traced process has open as fd.
std::string OpenFileOf(pid_t pid, unsigned long long fd) {
  // Reads the /proc/<pid>/fd/<fd> link. On error the error_code overload yields an empty path, so
  // the result is an empty string.
  std::error_code error;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error).string();
}

// Runs argv under ptrace up to its first write into a file in folder, calls
// there() there, sends it signal and lets it go on; returns its wait status
// (0 with a failure when it never wrote).
int SignalAtTheFirstFileWrite(const std::vector<std::string>& argv, const fs::path& folder, int signal,
                              const std::function<void()>& there) {
  // The child asks to be traced, so its exec stops it with a SIGTRAP that the parent collects
  // before setting options. Its stdout and stderr go to /dev/null.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);  // stopped at the exec
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  // The signal to hand back on the next resume: 0 after a system-call stop, otherwise the stop
  // signal itself, so the child still receives the signals sent to it.
  int pass = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass);
    ::waitpid(pid, &status, 0);
    // The child ended without stopping, so it never made a matching write.
    if (!WIFSTOPPED(status)) break;
    // TRACESYSGOOD sets bit 0x80 on system-call stops, which tells them apart from real SIGTRAPs.
    pass = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    __ptrace_syscall_info info{};
    // Only a write's entry counts, on a descriptor above 2, before the child has run it. The
    // folder is canonicalised because the /proc link holds the resolved path.
    if (pass == 0 && ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
        info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_write && info.entry.args[0] > 2 &&
        // A sanitizer's runtime writes descriptors of its own: the write that
        // counts goes into the folder of the tone's file.
        fs::path(OpenFileOf(pid, info.entry.args[0])).parent_path() == fs::canonical(folder)) {
      // The child is frozen at that write, so there() sees the folder as the tool left it. The
      // signal is then queued, the tracer detaches and waitpid collects the signalled exit.
      there();
      ::kill(pid, signal);
      ::ptrace(PTRACE_DETACH, pid, nullptr, 0);
      ::waitpid(pid, &status, 0);
      return status;
    }
  }
  ADD_FAILURE() << "it never wrote a file";
  return 0;
}

// Runs the tool with its standard output and error on a terminal; what the
// terminal showed, and the exit status.
std::pair<std::string, int> RunOnATerminal(const std::vector<std::string>& arguments) {
  // The tool's own path comes first, as argv[0].
  std::vector<std::string> argv{Tool()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const TRun run = RunOnTerminal(argv);
  return {run.out, run.status};
}

struct ToolTest : RecordingSoundTest {
  TTempFolder folder{"tool"};
  // A reference into folder, which is declared first and so built first. Swapping the two members
  // would bind it to a path not yet built.
  const fs::path& dir = folder.Path();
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
    // Each row overwrites tone.wav in the same folder.
    const TRun run = RunCaptured(Tool() + " " + row.arguments + " --output " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    tonegen::TToneGen tone(nullptr);
    row.configure(tone);
    // The reference image comes from a component set up like the tool. In these rows --rate 44100
    // is matched by tgLoQ and --bits 8 by tg8Bit, and the image is built with or without the
    // envelope as the row says.
    row.envelope ? tone.PrepareADSR() : tone.Prepare();
    const auto expected = DeclaredImage(tone);
    const std::string written = ReadFile(file);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected) << row.arguments;
    // The written file must be readable by others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
  }
}

TEST_F(ToolTest, DashWritesToStandardOutput) {
  const TRun run = RunCaptured(Tool() + " --duration 10 --bits 8 --rate 44100 --output -");
  ASSERT_EQ(run.status, 0);
  const TWav wav = ReadWav(reinterpret_cast<const uint8_t*>(run.out.data()), run.out.size());
  // 44 header bytes plus 441 data bytes: 10 ms at 44100 Hz, one byte per 8-bit mono sample.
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
      {"--frequency 99999999999999999999", "--frequency must be between 20 and 20000; using 20000", 96000},
      {"--duration -99999999999999999999", "--duration must be between 10 and 32767; using 10", 96000},
  };
  for (const Row& row : rows) {
    const TRun run = RunCaptured(Tool() + " " + row.arguments + " --output -");
    EXPECT_EQ(run.status, 0) << row.arguments;
    // The clamp is reported on stderr, but the run still succeeds. The last two rows overflow any
    // integer type and still clamp to the nearer bound.
    EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
  }
  // A duration of 5 is clamped to 10, giving the same 485 bytes as a 10 ms tone.
  const TRun run = RunCaptured(Tool() + " --duration 5 --bits 8 --rate 44100 --output -");
  EXPECT_EQ(run.out.size(), 44u + 441u) << "the clamped 10 ms were used";
}

TEST_F(ToolTest, MalformedCallsPrintTheUsageAndExitWith2) {
  for (const std::string arguments :
       {"--output", "--frequency --output -", "--frequency abc --output -", "--rate 48000 --output -",
        "--bits 12 --output -", "--waveform organ --output -", "--loud --output -", "--duration 400",
        "--volume 50,x --output -", "--output ''", "--frequency '' --output -"}) {
    // Each case gives exit code 2, the usage text on stderr and nothing on stdout, including a
    // missing or empty --output.
    const TRun run = RunCaptured(Tool() + " " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("usage: tonegen"), std::string::npos) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
  }
  // --help is no error: it exits with 0 and prints the usage on stdout.
  const TRun help = RunCaptured(Tool() + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--envelope"), std::string::npos);
}

TEST_F(ToolTest, AFailedWriteGivesTheReasonAndLeavesNoPartialFile) {
  const TRun missing = RunCaptured(Tool() + " --output " + (dir / "no/such/tone.wav").string());
  // A missing folder fails with exit 1 and the system's reason text.
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;

  fs::create_directory(dir / "taken");  // a folder stands where the file should go
  const TRun taken = RunCaptured(Tool() + " --output " + (dir / "taken").string());
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.err.find("cannot write"), std::string::npos);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1) << "only the folder; no temporary file left";

  // /dev/full accepts the open but fails the writes, which must still end in exit 1.
  const TRun full = RunCaptured(Tool() + " --duration 3000 --output /dev/full");
  EXPECT_EQ(full.status, 1);
}

TEST_F(ToolTest, PlayReturnsWhenTheToneHasEnded) {
  const auto start = std::chrono::steady_clock::now();
  // The dummy SDL driver plays without a device. --play blocks until the 400 ms tone ends, and 350
  // ms leaves slack for timing.
  const TRun run = RunCaptured("SDL_AUDIODRIVER=dummy " + Tool() + " --duration 400 --play");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
}

TEST_F(ToolTest, ReplacingAFileKeepsWhatTheUserSet) {
  // The bytes that every write below must produce.
  const std::string image = RunCaptured(Tool() + ShortTone + " --output -").out;
  ASSERT_EQ(image.size(), 44u + 441u);
  const auto write = [&](const fs::path& path) {
    const TRun run = RunCaptured(Tool() + ShortTone + " --output '" + path.string() + "'");
    EXPECT_EQ(run.status, 0) << path << run.err;
  };

  // A symbolic link (relative, into another folder): its target is written.
  fs::create_directory(dir / "sub");
  WriteText(dir / "sub/target.wav", "old");
  // The link is relative to its own folder, so it names dir/sub/target.wav.
  fs::create_symlink("sub/target.wav", dir / "link.wav");
  write(dir / "link.wav");
  // The link itself survives as a link.
  EXPECT_TRUE(fs::is_symlink(dir / "link.wav"));
  EXPECT_EQ(ReadFile(dir / "sub/target.wav"), image);

  // A hard link: both names still share the one file.
  WriteText(dir / "a.wav", "old");
  fs::create_hard_link(dir / "a.wav", dir / "b.wav");
  write(dir / "a.wav");
  // Still one file under both names, so the write shows through the other name.
  EXPECT_TRUE(fs::equivalent(dir / "a.wav", dir / "b.wav"));
  EXPECT_EQ(ReadFile(dir / "b.wav"), image);

  // Mode, owner and group (another owner only where the test may give one).
  WriteText(dir / "private.wav", "old");
  ::chmod((dir / "private.wav").c_str(), 0600);
  // Only root can hand the file to uid and gid 65534.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dir / "private.wav").c_str(), 65534, 65534), 0);
  }
  const struct stat before = StatOf(dir / "private.wav");
  write(dir / "private.wav");
  const struct stat after = StatOf(dir / "private.wav");
  // 07777 keeps the special bits too, so the mode must be exactly 0600.
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(ReadFile(dir / "private.wav"), image);

  // A name as long as a folder takes (255 bytes): no room left for a suffix.
  const fs::path longName = dir / (std::string(251, 't') + ".wav");
  // 251 t's plus .wav make 255 bytes, the longest name a folder entry takes, so no temporary name
  // can be formed by lengthening this one.
  write(longName);
  EXPECT_EQ(ReadFile(longName), image);
  EXPECT_EQ(Entries(dir), (std::set<std::string>{"sub", "link.wav", "a.wav", "b.wav", "private.wav",
                                                  longName.filename().string()}))
      << "no temporary file left";
}

TEST_F(ToolTest, AFileThatARenameCannotKeepIsWrittenInPlace) {
  // setpriv and chown need root.
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string image = RunCaptured(Tool() + ShortTone + " --output -").out;
  const auto writeAsNobody = [&](const fs::path& path) {
    // Runs the tool as uid and gid 65534 with no supplementary groups.
    const TRun run = RunCaptured("setpriv --reuid=65534 --regid=65534 --clear-groups " + Tool() + ShortTone +
                                 " --output " + path.string());
    EXPECT_EQ(run.status, 0) << path << run.err;
  };
  ::chmod(dir.c_str(), 0755);
  // The user may write the file but not the folder it is in.
  fs::create_directory(dir / "locked");
  // mkdtemp made dir 0700, so the chmod above lets uid 65534 reach these folders. locked was
  // created by root, so the tool cannot put a file beside tone.wav and must write into it.
  WriteText(dir / "locked/tone.wav", "old");
  ASSERT_EQ(::chown((dir / "locked/tone.wav").c_str(), 65534, 65534), 0);
  writeAsNobody(dir / "locked/tone.wav");
  EXPECT_EQ(ReadFile(dir / "locked/tone.wav"), image);

  // The user may write the file and the folder, but a new file would be
  // theirs: the file keeps its owner.
  fs::create_directory(dir / "open");
  ::chmod((dir / "open").c_str(), 0777);
  WriteText(dir / "open/shared.wav", "old");
  // Owned by root and group 65534 with group write, so the tool may write the file only through
  // its group.
  ASSERT_EQ(::chown((dir / "open/shared.wav").c_str(), 0, 65534), 0);
  ::chmod((dir / "open/shared.wav").c_str(), 0664);
  writeAsNobody(dir / "open/shared.wav");
  EXPECT_EQ(ReadFile(dir / "open/shared.wav"), image);
  // A renamed new file would belong to 65534; the owner staying 0 shows the file was written in
  // place.
  EXPECT_EQ(StatOf(dir / "open/shared.wav").st_uid, 0u);
  // No temporary file is left behind.
  EXPECT_EQ(Entries(dir / "open"), std::set<std::string>{"shared.wav"});
}

TEST_F(ToolTest, ASignalDuringAWriteRemovesTheTemporaryFile) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    WriteText(dir / "tone.wav", "old");
    // A 3000 ms tone gives the tool a long write. The check runs at its first write into dir, when
    // the temporary file exists beside tone.wav.
    const int status = SignalAtTheFirstFileWrite(
        {Tool(), "--duration", "3000", "--output", (dir / "tone.wav").string()}, dir, signal,
        [&] { EXPECT_EQ(Entries(dir).size(), 2u) << "the temporary file is being written"; });
    // The status must show termination by that very signal.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // Afterwards only the original file remains, with its old content.
    EXPECT_EQ(Entries(dir), std::set<std::string>{"tone.wav"});
    EXPECT_EQ(ReadFile(dir / "tone.wav"), "old");
  }
}

TEST_F(ToolTest, VolumeScalesTheWrittenSamples) {
  // Square waves: low and high halves, scaled around silence and cut toward zero.
  struct Row {
    std::string arguments;
    uint16_t channels;
    std::set<int> left, right;
  } rows[] = {
      {"--frequency 1000 --volume 50", 1, {-16383, 16383}, {}},
      {"--frequency 441 --bits 8 --rate 44100 --volume 50", 1, {-64, 63}, {}},
      {"--frequency 1000 --volume 100,0", 2, {-32767, 32767}, {0}},
      {"--frequency 1000 --volume 0", 1, {0}, {}},
  };
  // 16-bit full scale is ±32767, so 50 % gives ±16383 (cut from 16383.5). 8-bit runs from -128 to
  // 127, so 50 % gives -64 and 63 (cut from 63.5). 100,0 leaves the right channel all zero.
  for (const Row& row : rows) {
    const TRun run = RunCaptured(Tool() + " --waveform square " + row.arguments + " --output -");
    ASSERT_EQ(run.status, 0) << run.err;
    const TWav wav = ReadWav(reinterpret_cast<const uint8_t*>(run.out.data()), run.out.size());
    EXPECT_EQ(wav.channels, row.channels) << row.arguments;
    const auto left = wav.Samples(0);
    // The default 100 ms tone has rate / 10 samples per channel.
    EXPECT_EQ(left.size(), wav.rate / 10) << row.arguments;
    EXPECT_EQ(std::set<int>(left.begin(), left.end()), row.left) << row.arguments;
    if (row.channels == 2) {
      const auto right = wav.Samples(1);
      EXPECT_EQ(std::set<int>(right.begin(), right.end()), row.right) << row.arguments;
    }
  }
}

TEST_F(ToolTest, SaysWhatTheToneWillNotDo) {
  struct Row {
    std::string arguments, said;
  } rows[] = {
      {"--attack 5 --release 40", "tonegen: note: --attack, --release change nothing without --envelope\n"},
      {"--envelope --attack 5", ""},
      // Two samples a period: every sine sample is on a zero crossing.
      {"--frequency 15000 --rate 44100",
       "tonegen: a 15000 Hz sine has two samples a period at 44100 Hz and comes out silent; try --rate 96000\n"},
      {"--frequency 14700 --rate 44100", ""},
      {"--frequency 15000", ""},
      {"--frequency 15000 --rate 44100 --waveform square", ""},
      {"--frequency 15000 --rate 44100 --continuous", ""},  // at its exact phase: heard
  };
  for (const Row& row : rows) {
    const TRun run = RunCaptured(Tool() + " " + row.arguments + " --output -");
    EXPECT_EQ(run.status, 0) << row.arguments;
    // stderr must be exactly the note or empty, so a setting that works says nothing at all.
    EXPECT_EQ(run.err, row.said) << row.arguments;
  }
  // The warned tone is still written as built, with every sample at 0.
  const TRun silent = RunCaptured(Tool() + " --frequency 15000 --rate 44100 --output -");
  const auto samples = ReadWav(reinterpret_cast<const uint8_t*>(silent.out.data()), silent.out.size()).Samples();
  EXPECT_EQ(std::set<int>(samples.begin(), samples.end()), std::set<int>{0}) << "the image stays as it is";
}

TEST_F(ToolTest, RefusesToWriteTheToneToATerminal) {
  // Standard output and error share the terminal, so shown holds both.
  const auto [shown, status] = RunOnATerminal({"--output", "-"});
  EXPECT_EQ(status, 1);
  EXPECT_NE(shown.find("not writing a WAV file to a terminal"), std::string::npos) << shown;
  // No WAV bytes reached the terminal.
  EXPECT_EQ(shown.find("RIFF"), std::string::npos);
}
