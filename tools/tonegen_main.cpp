// tonegen: the tone generator on the command line. Writes the tone it builds
// as a WAV file, or plays it and returns when it has ended.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/sound.h"
#include "tonegen/ToneGen.h"

using namespace tonegen;

namespace {

const char* const Usage =
    "usage: tonegen [OPTIONS] --output FILE    write the tone as a WAV file (\"-\" writes to standard output)\n"
    "       tonegen [OPTIONS] --play           play it through the sound output; return when it has ended\n"
    "  --frequency HZ (440)   --duration MS (100)   --waveform sine|square|triangle|sawtooth|noise (sine)\n"
    "  --bits 8|16 (16)       --rate 44100|96000 (96000)\n"
    "  --envelope             shape the tone with the ADSR envelope; without it the tone is plain\n"
    "  --attack PCT (10)  --decay PCT (20)  --sustain PCT (50)  --release PCT (30)\n"
    "  --volume LEFT[,RIGHT] (100)   --help\n";

[[noreturn]] void BadUsage(const std::string& why) {
  std::fprintf(stderr, "tonegen: %s\n%s", why.c_str(), Usage);
  std::exit(2);
}

std::optional<long> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

// A number for option name, clamped to min ... max as the component would.
int16_t Ranged(const std::string& name, const std::string& text, long min, long max) {
  const auto value = Number(text);
  if (!value) BadUsage("not a number for " + name + ": '" + text + "'");
  if (*value >= min && *value <= max) return int16_t(*value);
  const long used = *value < min ? min : max;
  std::fprintf(stderr, "tonegen: %s must be between %ld and %ld; using %ld\n", name.c_str(), min, max, used);
  return int16_t(used);
}

struct TOptions {
  TToneGen* tone = nullptr;
  bool envelope = false, play = false;
  std::optional<std::string> output;
};

void Parse(int argc, char** argv, TOptions& options) {
  TToneGen& tone = *options.tone;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) BadUsage("missing value for " + option);
      return argv[++i];
    };
    if (option == "--help") {
      std::fputs(Usage, stdout);
      std::exit(0);
    } else if (option == "--frequency") {
      tone.SetFrequency(Ranged(option, value(), 20, 20000));
    } else if (option == "--duration") {
      tone.SetDuration(Ranged(option, value(), 10, 32767));
    } else if (option == "--waveform") {
      const std::string name = value();
      const char* const names[] = {"sine", "square", "triangle", "sawtooth", "noise"};
      int found = -1;
      for (int w = 0; w < 5; ++w)
        if (name == names[w]) found = w;
      if (found < 0) BadUsage("unknown waveform '" + name + "'");
      tone.SetWaveform(TTGWave(found));
    } else if (option == "--bits") {
      const std::string bits = value();
      if (bits != "8" && bits != "16") BadUsage("--bits takes 8 or 16");
      tone.SetResolution(bits == "8" ? tg8Bit : tg16Bit);
    } else if (option == "--rate") {
      const std::string rate = value();
      if (rate != "44100" && rate != "96000") BadUsage("--rate takes 44100 or 96000");
      tone.SetQuality(rate == "96000" ? tgHiQ : tgLoQ);
    } else if (option == "--envelope") {
      options.envelope = true;
    } else if (option == "--attack") {
      tone.SetAttack(Ranged(option, value(), 0, 100));
    } else if (option == "--decay") {
      tone.SetDecay(Ranged(option, value(), 0, 100));
    } else if (option == "--sustain") {
      tone.SetSustain(Ranged(option, value(), 0, 100));
    } else if (option == "--release") {
      tone.SetRelease(Ranged(option, value(), 0, 100));
    } else if (option == "--volume") {
      const std::string both = value();
      const auto comma = both.find(',');
      const int16_t left = Ranged(option, both.substr(0, comma), 0, 100);
      const int16_t right = comma == std::string::npos ? left : Ranged(option, both.substr(comma + 1), 0, 100);
      tone.SetLeftVolume(left);
      tone.SetRightVolume(right);
    } else if (option == "--output") {
      options.output = value();
    } else if (option == "--play") {
      options.play = true;
    } else {
      BadUsage("unknown option '" + option + "'");
    }
  }
  if (!options.output && !options.play) BadUsage("say --output FILE or --play");
}

// 0 when every byte was written, else the error.
int WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    size -= size_t(written);
  }
  return 0;
}

int CannotWrite(const std::string& what, int error) {
  std::fprintf(stderr, "tonegen: cannot write %s: %s\n", what.c_str(), std::strerror(error));
  return 1;
}

int WriteImage(const std::string& path, const uint8_t* image, size_t size) {
  if (path == "-") {
    const int error = WriteAll(STDOUT_FILENO, image, size);
    return error ? CannotWrite("to standard output", error) : 0;
  }
  // A device or pipe is written as it is.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return CannotWrite(path, errno);
    int error = WriteAll(fd, image, size);
    if (::close(fd) != 0 && !error) error = errno;
    return error ? CannotWrite(path, error) : 0;
  }
  // A file is replaced whole, through a temporary file beside it, so that a
  // failure leaves no partial file behind.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return CannotWrite(path, errno);
  int error = WriteAll(fd, image, size);
  const mode_t mask = ::umask(0);  // a new file gets the usual permissions, not mkstemp's 0600
  ::umask(mask);
  if (!error && ::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    std::remove(temporary.c_str());
    return CannotWrite(path, error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TToneGen tone(nullptr);
  TOptions options;
  options.tone = &tone;
  Parse(argc, argv, options);

  if (options.envelope)
    tone.PrepareADSR();
  else
    tone.Prepare();
  if (!tone.WaveImage()) {
    std::fprintf(stderr, "tonegen: not enough memory for the tone\n");
    return 1;
  }
  if (options.output) {
    const size_t size = size_t(WaveHeaderSize) + size_t(tone.WaveDataLength());
    if (const int status = WriteImage(*options.output, tone.WaveImage(), size)) return status;
  }
  if (options.play) {
    // The player keeps its own lines to itself: the tool says what went wrong.
    platform::SetSoundNotices(false);
    // Synchronous: returns once the tone has been heard.
    if (platform::SystemSound().PlaySound(tone.WaveImage(), platform::SND_MEMORY) != platform::TPlayResult::Played) {
      std::fprintf(stderr, "tonegen: nothing played: no sound output (no sound server or audio device answered)\n");
      return 1;
    }
  }
  return 0;
}
