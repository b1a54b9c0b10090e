// tonegen: the tone generator on the command line. Writes the tone it builds
// as a WAV file, or plays it and returns when it has ended.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/sound.h"
#include "tonegen/ToneGen.h"
#include "tonegen/WaveformNames.h"
#include "tools/tonegen_file.h"

using namespace tonegen;

namespace {

// Pairs a command-line word with the enum value it selects; the tables below are searched in
// order, word for word.
template <typename T>
struct TChoice {
  const char* name;
  T value;
};
// Spelt from WaveformNames, so the tool takes the words used elsewhere; each data() points at a
// null-terminated literal, so Find compares whole words.
constexpr TChoice<TTGWave> Waveforms[] = {{WaveformNames[tgSine].data(), tgSine},
                                           {WaveformNames[tgSquare].data(), tgSquare},
                                           {WaveformNames[tgTriangle].data(), tgTriangle},
                                           {WaveformNames[tgSawtooth].data(), tgSawtooth},
                                           {WaveformNames[tgNoise].data(), tgNoise}};
constexpr TChoice<TTGResolution> Resolutions[] = {{"8", tg8Bit}, {"16", tg16Bit}};
// The names double as the sample rate: NoteASilentSine reads the rate back with atoi, so they must
// stay plain numbers.
constexpr TChoice<TTGQuality> Rates[] = {{"44100", tgLoQ}, {"96000", tgHiQ}};

// Returns the first exact match or null; Chosen turns null into a usage error.
template <typename T, size_t N>
const TChoice<T>* Find(const TChoice<T> (&choices)[N], const std::string& name) {
  for (const auto& choice : choices)
    if (name == choice.name) return &choice;
  return nullptr;
}

template <typename T, size_t N>
std::string NameOf(const TChoice<T> (&choices)[N], T value) {
  for (const auto& choice : choices)
    if (choice.value == value) return choice.name;
  return "?";
}

// Joins all names with bars, e.g. Resolutions gives "8|16".
template <typename T, size_t N>
std::string Names(const TChoice<T> (&choices)[N]) {
  std::string names;
  for (const auto& choice : choices) names += (names.empty() ? "" : "|") + std::string(choice.name);
  return names;
}

// What one command line asks for.
struct TRequest {
  // Options act on the generator as they are parsed, so a repeated option keeps its last value.
  TToneGen& tone;
  bool envelope = false, play = false;
  std::optional<std::string> output{};
  std::vector<std::string> envelopeSettings{};  // given, in order
};

// One row of the option table: Parse finds the row by name and calls apply with the following
// argument, and Usage calls takes for the description.
struct TOption {
  const char* name;
  const char* value;  // the value's name in the usage; null: the option takes none
  void (*apply)(TRequest&, const TOption&, const std::string& value);
  // What it takes, for the usage, with the default read from a fresh generator.
  std::string (*takes)(const TOption&, const TToneGen& defaults);
  // Numbers: their range and the generator's setting.
  const TTGRange* range = nullptr;
  // Member pointers read only by ApplyNumber and TakesNumber; other rows leave them null.
  void (TToneGen::*set)(int16_t) = nullptr;
  int16_t (TToneGen::*get)() const = nullptr;
  // Marks settings that matter only with --envelope: TakesNumber says so in the usage and
  // ApplyNumber records the name for the note.
  bool envelopeOnly = false;
};

// Declared ahead since BadUsage and PrintUsage need it, while its body reads the Options table
// below them.
std::string Usage();

// Prints the reason and the full usage on standard error and exits with 2, so a caller's next line
// can rely on the check having passed.
[[noreturn]] void BadUsage(const std::string& why) {
  std::fprintf(stderr, "tonegen: %s\n%s", why.c_str(), Usage().c_str());
  std::exit(2);
}

std::string Span(const TTGRange& range) { return std::to_string(range.min) + ".." + std::to_string(range.max); }

// A number for option, clamped to range as the component would. Numbers too
// large for a long are out of range like any other.
int16_t Ranged(const std::string& option, const std::string& text, const TTGRange& range) {
  char* end = nullptr;
  const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
  // strtol leaves end at the first character it could not read, so "440Hz" or "abc" are refused;
  // leading white space is skipped by strtol and passes.
  if (text.empty() || *end != '\0') BadUsage("not a number for " + option + ": '" + text + "'");
  if (value >= range.min && value <= range.max) return int16_t(value);
  // E.g. --frequency 5 prints the warning and uses 20, and 99999 uses 20000.
  const int16_t used = value < range.min ? range.min : range.max;
  std::fprintf(stderr, "tonegen: %s must be between %d and %d; using %d\n", option.c_str(), range.min, range.max,
               used);
  return used;
}

void ApplyNumber(TRequest& request, const TOption& option, const std::string& value) {
  (request.tone.*option.set)(Ranged(option.name, value, *option.range));
  // A repeated envelope option is recorded once per appearance, and the note lists it that often.
  if (option.envelopeOnly) request.envelopeSettings.push_back(option.name);
}

std::string TakesNumber(const TOption& option, const TToneGen& defaults) {
  // E.g. --attack gives "0..100 [10], with --envelope", the default read from the fresh generator.
  return Span(*option.range) + " [" + std::to_string((defaults.*option.get)()) + "]" +
         (option.envelopeOnly ? ", with --envelope" : "");
}

template <typename T, size_t N>
T Chosen(const TChoice<T> (&choices)[N], const TOption& option, const std::string& value) {
  const TChoice<T>* choice = Find(choices, value);
  if (!choice) BadUsage(std::string(option.name) + " takes " + Names(choices) + ", not '" + value + "'");
  return choice->value;
}

// Prints to standard output and exits with 0 at once, so arguments after --help are never parsed.
[[noreturn]] void PrintUsage(TRequest&, const TOption&, const std::string&) {
  std::fputs(Usage().c_str(), stdout);
  std::exit(0);
}

// Rows appear in the usage in this order; names must match exactly, with no abbreviations and no
// NAME=VALUE form.
const TOption Options[] = {
    {.name = "--frequency", .value = "HZ", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &FrequencyRange, .set = &TToneGen::SetFrequency, .get = &TToneGen::Frequency},
    {.name = "--duration", .value = "MS", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &DurationRange, .set = &TToneGen::SetDuration, .get = &TToneGen::Duration},
    {.name = "--waveform", .value = "NAME",
     .apply = [](TRequest& r, const TOption& o, const std::string& v) { r.tone.SetWaveform(Chosen(Waveforms, o, v)); },
     .takes = [](const TOption&, const TToneGen& d) {
       return Names(Waveforms) + " [" + NameOf(Waveforms, d.Waveform()) + "]";
     }},
    {.name = "--bits", .value = "N",
     .apply = [](TRequest& r, const TOption& o, const std::string& v) { r.tone.SetResolution(Chosen(Resolutions, o, v)); },
     .takes = [](const TOption&, const TToneGen& d) {
       return Names(Resolutions) + " [" + NameOf(Resolutions, d.Resolution()) + "]";
     }},
    {.name = "--rate", .value = "HZ",
     .apply = [](TRequest& r, const TOption& o, const std::string& v) { r.tone.SetQuality(Chosen(Rates, o, v)); },
     .takes = [](const TOption&, const TToneGen& d) {
       return Names(Rates) + " [" + NameOf(Rates, d.Quality()) + "]";
     }},
    {.name = "--envelope", .value = nullptr,
     .apply = [](TRequest& r, const TOption&, const std::string&) { r.envelope = true; },
     .takes = [](const TOption&, const TToneGen&) -> std::string {
       return "shape the tone with the ADSR envelope; without it the tone is plain";
     }},
    {.name = "--continuous", .value = nullptr,
     .apply = [](TRequest& r, const TOption&, const std::string&) { r.tone.SetContinuous(true); },
     .takes = [](const TOption&, const TToneGen&) -> std::string {
       return "every sample at the tone's exact phase, without side tones";
     }},
    {.name = "--attack", .value = "PCT", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &PercentRange, .set = &TToneGen::SetAttack, .get = &TToneGen::Attack, .envelopeOnly = true},
    {.name = "--decay", .value = "PCT", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &PercentRange, .set = &TToneGen::SetDecay, .get = &TToneGen::Decay, .envelopeOnly = true},
    {.name = "--sustain", .value = "PCT", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &PercentRange, .set = &TToneGen::SetSustain, .get = &TToneGen::Sustain, .envelopeOnly = true},
    {.name = "--release", .value = "PCT", .apply = ApplyNumber, .takes = TakesNumber,
     .range = &PercentRange, .set = &TToneGen::SetRelease, .get = &TToneGen::Release, .envelopeOnly = true},
    {.name = "--volume", .value = "LEFT[,RIGHT]",
     .apply = [](TRequest& r, const TOption& o, const std::string& both) {
       // "50" sets both channels to 50 and "80,20" sets 80 and 20; an empty side, as in "80,", is
       // refused as not a number.
       const auto comma = both.find(',');
       const int16_t left = Ranged(o.name, both.substr(0, comma), PercentRange);
       const int16_t right = comma == std::string::npos ? left : Ranged(o.name, both.substr(comma + 1), PercentRange);
       // On an idle generator each volume setter also sets the device volume at once, so the
       // device changes while options are still being parsed.
       r.tone.SetLeftVolume(left);
       r.tone.SetRightVolume(right);
     },
     .takes = [](const TOption&, const TToneGen& d) {
       return Span(PercentRange) + " [" + std::to_string(d.LeftVolume()) +
              "]: scales the written samples; LEFT and RIGHT that differ\n"
              "write a stereo file. With --play: the sound output's volume";
     }},
    {.name = "--output", .value = "FILE",
     .apply = [](TRequest& r, const TOption& o, const std::string& v) {
       // "-" is not checked here: WriteOutput takes it as standard output.
       if (v.empty()) BadUsage(std::string(o.name) + " needs a file name");
       r.output = v;
     },
     .takes = [](const TOption&, const TToneGen&) -> std::string {
       return "write the tone as a WAV file (\"-\": standard output, not a terminal)";
     }},
    {.name = "--play", .value = nullptr,
     .apply = [](TRequest& r, const TOption&, const std::string&) { r.play = true; },
     .takes = [](const TOption&, const TToneGen&) -> std::string {
       return "play it through the sound output; return when it has ended";
     }},
    {.name = "--help", .value = nullptr, .apply = PrintUsage,
     .takes = [](const TOption&, const TToneGen&) -> std::string { return "this text"; }},
};

std::string Usage() {
  std::string usage = "usage: tonegen [OPTIONS] --output FILE | --play\n";
  // While main's generator lives this one is not the first instance, so it neither saves nor sets
  // the device volume, and its destruction restores nothing.
  const TToneGen defaults(nullptr);
  for (const TOption& option : Options) {
    std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
    // Pads the option column to 25 characters with at least one space, e.g. "  --volume
    // LEFT[,RIGHT]", 23 characters long, gets two.
    left.resize(std::max<size_t>(left.size() + 1, 25), ' ');
    std::string takes = option.takes(option, defaults);
    // Indents each continuation line of a description by the same 25 so it lines up under the
    // first.
    for (auto at = takes.find('\n'); at != std::string::npos; at = takes.find('\n', at + 1))
      takes.insert(at + 1, 25, ' ');
    usage += left + takes + "\n";
  }
  return usage;
}

// The argument after an option that takes a value is used as it is, even when it looks like an
// option: "--duration --play" fails as not a number.
void Parse(int argc, char** argv, TRequest& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string given = argv[i];
    const TOption* option = nullptr;
    for (const TOption& candidate : Options)
      if (given == candidate.name) option = &candidate;
    if (!option) BadUsage("unknown option '" + given + "'");
    if (option->value && i + 1 >= argc) BadUsage("missing value for " + given);
    option->apply(request, *option, option->value ? argv[++i] : "");
  }
  // Both may be given: the file is written first, then the tone played.
  if (!request.output && !request.play) BadUsage("say --output FILE or --play");
}

// Options that change nothing in this run get one note.
void NoteWhatHasNoEffect(const TRequest& request) {
  // Silent when --envelope was given or no envelope option was; e.g. "--attack 5 --decay 5" gives
  // "--attack, --decay change nothing", a single name "changes".
  if (request.envelope || request.envelopeSettings.empty()) return;
  std::string names;
  for (const std::string& name : request.envelopeSettings) names += (names.empty() ? "" : ", ") + name;
  std::fprintf(stderr, "tonegen: note: %s change%s nothing without --envelope\n", names.c_str(),
               request.envelopeSettings.size() == 1 ? "s" : "");
}

// Built period by period, a sine whose first period has two samples starts
// every period on a zero crossing and holds it: all its samples are silence.
// The continuous synthesis takes each sample at its own phase and is heard.
void NoteASilentSine(const TToneGen& tone) {
  const int rate = std::atoi(NameOf(Rates, tone.Quality()).c_str());
  // rate / frequency equals 2 exactly when the first period has two samples: at 44100 Hz for 14701
  // to 20000 Hz, and never at 96000 Hz, which would need more than 32000 Hz.
  if (tone.Waveform() != tgSine || tone.Continuous() || rate / tone.Frequency() != 2) return;
  std::fprintf(stderr,
               "tonegen: a %d Hz sine has two samples a period at %d Hz and comes out silent; try --rate 96000\n",
               tone.Frequency(), rate);
}

// Same encoding as the component: 16-bit values little-endian in two's complement, 8-bit values
// shifted up by 128 so that silence is 128.
void StoreSample(uint8_t* at, bool sixteenBit, int32_t value) {
  if (sixteenBit) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(uint32_t(value) >> 8);
  } else {
    at[0] = uint8_t(value + 128);
  }
}

int32_t LoadSample(const uint8_t* at, bool sixteenBit) {
  // The inverse of StoreSample, e.g. the bytes FF 7F read as 32767 and the 8-bit byte 0 as -128.
  return sixteenBit ? int16_t(uint16_t(at[0] | at[1] << 8)) : int32_t(at[0]) - 128;
}

// Writes the tone as the file holds it: the component's image at full volume,
// otherwise its samples scaled by the volumes around silence (cut toward zero
// like the synthesis), in two channels when the volumes differ.
int WriteTone(const TToneGen& tone, const std::string& path) {
  const uint8_t* image = tone.WaveImage();
  const int32_t len = tone.WaveDataLength();
  const int left = tone.LeftVolume(), right = tone.RightVolume();
  const size_t imageSize = size_t(WaveHeaderSize) + size_t(len);
  // At full volume the image is written unchanged: header and declared data, without the spare
  // bytes.
  if (left == PercentRange.max && right == PercentRange.max) return WriteOutput(path, image, imageSize);

  const bool sixteenBit = tone.Resolution() == tg16Bit;
  const int width = sixteenBit ? 2 : 1;
  const uint8_t* samples = image + WaveHeaderSize;
  std::vector<uint8_t> file;
  // Equal volumes keep one channel: each sample is scaled in a copy of the image, spare bytes
  // included, and the copy is then cut back to the declared length.
  if (left == right) {
    // An odd 16-bit image ends in half a sample; its other half lies in the spare bytes.
    file.assign(image, image + imageSize + WaveSpareBytes);
    for (int32_t i = 0; i < len; i += width)
      StoreSample(&file[size_t(WaveHeaderSize + i)], sixteenBit, LoadSample(samples + i, sixteenBit) * left / 100);
    file.resize(imageSize);
  } else {
    // Different volumes make a stereo file of left and right per mono sample; a trailing half
    // sample is dropped, e.g. 8821 bytes give 4410 frames and 17640 data bytes.
    const int32_t frames = len / width;
    uint8_t header[WaveHeaderSize];
    FillWaveHeader(true, sixteenBit, tone.Quality() == tgHiQ, frames * 2 * width, header);
    file.assign(header, header + WaveHeaderSize);
    file.resize(size_t(WaveHeaderSize) + size_t(frames) * 2 * size_t(width));
    for (int32_t f = 0; f < frames; ++f) {
      const int32_t value = LoadSample(samples + f * width, sixteenBit);
      uint8_t* frame = &file[size_t(WaveHeaderSize) + size_t(f) * 2 * size_t(width)];
      StoreSample(frame, sixteenBit, value * left / 100);
      StoreSample(frame + width, sixteenBit, value * right / 100);
    }
  }
  return WriteOutput(path, file.data(), file.size());
}

// Plays the prepared tone and returns once it has been heard: 0, or 1 with one
// line of the tool's own when nothing could be played.
int PlayTone(const TToneGen& tone) {
  // The player keeps its own lines to itself: the tool says what went wrong.
  platform::SetSoundNotices(false);
  // Synchronous: returns once the tone has been heard.
  if (platform::SystemSound().PlaySound(tone.WaveImage(), platform::SND_MEMORY) != platform::TPlayResult::Played) {
    // The image played is the component's own, unscaled; the volumes reach it only through the
    // device volume that Prepare set.
    std::fprintf(stderr, "tonegen: nothing played: no sound output (no sound server or audio device answered)\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the first instance it saves the device volume on construction, outside design time, and its
  // destruction when main returns puts it back.
  TToneGen tone(nullptr);
  TRequest request{.tone = tone};
  Parse(argc, argv, request);
  NoteWhatHasNoEffect(request);
  // An optional without a value never equals "-", so this check applies only to an explicit
  // standard output.
  if (request.output == "-" && ::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "tonegen: not writing a WAV file to a terminal; redirect standard output or give a file\n");
    return 1;
  }
  // Runs after parsing, so it sees the final frequency, waveform, rate and synthesis choice.
  NoteASilentSine(tone);

  // Both always rebuild the image and apply the chosen volumes to the device before anything is
  // written or played.
  if (!(request.envelope ? tone.PrepareADSR() : tone.Prepare())) {
    std::fprintf(stderr, "tonegen: not enough memory for the tone\n");
    return 1;
  }
  if (request.output) {
    // A failed write ends the run before any playing.
    if (const int status = WriteTone(tone, *request.output)) return status;
  }
  if (request.play) return PlayTone(tone);
  return 0;
}
