// verhulst orbit: one orbit at k, its period, Lyapunov exponent and verdict
// on standard output; on request the orbit as CSV and its melody as WAV.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

#include "orbit/Export.h"
#include "orbit/Orbit.h"
#include "tools/verhulst_commands.h"
#include "tools/verhulst_options.h"

using namespace orbit;
using verhulst::TUsageError;

namespace {

// The options are read in Parse, and this text is printed with every usage error as well as for
// --help.
const char* const Usage =
    "usage: verhulst orbit --k K [--start P] [--transient T] [--lyapunov-steps L] [--steps N] [--csv FILE]\n"
    "                      [--wav FILE] [--tempo S] [--waveform W] [--pitch log|semitones|major|linear]\n"
    "                      [--p P0:P1] [--continuous]\n"
    "       verhulst orbit --view TEXT [--transient T] [--lyapunov-steps L] [--steps N] [--csv FILE] [--wav FILE]\n"
    "  --k K              within 0 ... 3\n"
    "  --start P          the start value (0.3), 0 ... (1 + k) / k, beyond which the orbit runs off\n"
    "  --transient T      steps before the period and the exponent are judged (1000), 0 ... 10000000\n"
    "  --lyapunov-steps L steps after the transient the exponent averages (10000), 10000 ... 10000000\n"
    "  --steps N          the CSV's rows after n = 0 and the melody's tones (10000), 1 ... 10000000\n"
    "  --csv FILE         the orbit from n = 0: header n,p, p with 17 significant digits (\"-\": standard output)\n"
    "  --wav FILE         the orbit's first N steps heard, 8 bits at 44100 Hz (\"-\": standard output, not a\n"
    "                     terminal)\n"
    "  --tempo S          steps a second (2), 1 ... 10; each tone lasts 80 % of its step\n"
    "  --waveform W       sine, square, triangle or sawtooth (sine)\n"
    "  --pitch P          log: P0 at 110 Hz up to P1 at 1760 Hz, equal steps of p equal intervals (the default);\n"
    "                     semitones or major: that pitch on the nearest semitone or note of C major;\n"
    "                     linear: 100 Hz at p = 0.3 and 3250 Hz more per unit of p (as the main window)\n"
    "  --p P0:P1          the p range the log pitch spans, within -1 ... 2 (0:1.5)\n"
    "  --continuous       the tone generator's continuous-phase synthesis, without side tones\n"
    "  --view TEXT        k, the start value, the p range and the sound of a view text that selects a k,\n"
    "                     in place of --k, --start, --p, --tempo, --waveform, --pitch and --continuous\n"
    "Standard output, or standard error while a file goes to standard output:\n"
    "'period: N' (or 'period: none'), 'lyapunov: X' and 'verdict: V', V one of stable, unstable, neutral,\n"
    "chaotic, converging slowly.\n";

// Holds the defaults the usage text states. Parse fills it in, and a --view text overwrites k,
// start and the whole melody.
struct TOrbitOptions {
  double k = 0, start = 0.3;
  int transient = DefaultTransient, lyapunovSteps = LyapunovSteps, steps = 10000;
  std::string csv, wav;
  TMelody melody;
};

// Maps a name to the value at the same index of a parallel array. N is deduced from both brace
// lists, so they must be equally long. When nothing matches, the error lists every accepted name,
// e.g. "--waveform takes sine, square, triangle, sawtooth, not 'saw'".
template <typename T, size_t N>
T Named(const std::string& option, const std::string& value, const char* const (&names)[N], const T (&values)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (value == names[i]) return values[i];
  std::string known;
  for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  throw TUsageError{option + " takes " + known + ", not '" + value + "'"};
}

// "P0:P1" within -1 ... 2, P0 < P1.
TPRange PRange(const std::string& option, const std::string& value) {
  // With no colon, substr(0, npos) is the whole text and p1 stays empty, so '0.5' fails as not two
  // numbers. '0:1.5' gives {0, 1.5}, while '1:1' fails P0 < P1.
  const auto colon = value.find(':');
  const auto p0 = verhulst::Real(value.substr(0, colon)),
             p1 = colon == std::string::npos ? std::nullopt : verhulst::Real(value.substr(colon + 1));
  if (!p0 || !p1) throw TUsageError{option + " needs two numbers P0:P1, not '" + value + "'"};
  if (*p0 < -1 || *p1 > 2) throw TUsageError{option + " must lie within -1 ... 2: '" + value + "'"};
  if (!(*p0 < *p1)) throw TUsageError{option + " needs P0 < P1: '" + value + "'"};
  return {*p0, *p1};
}

// Options come in name/value pairs, except --continuous, which stands alone. A repeated option
// overwrites the earlier value. The flags k and sound record the options that clash with --view.
// start is kept as text because its upper bound depends on k, which may come later or from the
// view.
TOrbitOptions Parse(int argc, char** argv) {
  TOrbitOptions o;
  bool k = false, sound = false;
  std::string start;
  std::optional<viewstate::TViewState> view;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--continuous") {
      o.melody.continuous = true;
      sound = true;
      continue;
    }
    if (option.rfind("--", 0) != 0) throw TUsageError{"unexpected argument '" + option + "'"};
    // An option in last place with no value is an error, so argv is never read past its end.
    if (i + 1 >= argc) throw TUsageError{option + " needs a value"};
    const std::string value = argv[++i];
    if (option == "--k") {
      o.k = verhulst::Within(option, value, 0, 3), k = true;
    } else if (option == "--start") {
      start = value;
    } else if (option == "--transient") {
      o.transient = verhulst::Counted(option, value, 0, 10000000);
    } else if (option == "--lyapunov-steps") {
      // The lower bound is the LyapunovSteps default itself, so the exponent never averages fewer
      // steps than it does by default.
      o.lyapunovSteps = verhulst::Counted(option, value, LyapunovSteps, 10000000);
    } else if (option == "--steps") {
      o.steps = verhulst::Counted(option, value, 1, 10000000);
    } else if (option == "--csv" || option == "--wav") {
      if (value.empty()) throw TUsageError{option + " needs a file name"};
      (option == "--csv" ? o.csv : o.wav) = value;
    } else if (option == "--view") {
      view = verhulst::ViewText(value);
    } else if (option == "--tempo") {
      o.melody.tempo = verhulst::Counted(option, value, MinTempo, MaxTempo), sound = true;
    } else if (option == "--waveform") {
      o.melody.waveform = Named(option, value, {"sine", "square", "triangle", "sawtooth"},
                                {tonegen::tgSine, tonegen::tgSquare, tonegen::tgTriangle, tonegen::tgSawtooth});
      sound = true;
    } else if (option == "--pitch") {
      o.melody.pitch = Named(option, value, {"log", "semitones", "major", "linear"},
                             {TPitch::Logarithmic, TPitch::Semitones, TPitch::Major, TPitch::Linear});
      sound = true;
    } else if (option == "--p") {
      o.melody.view = PRange(option, value), sound = true;
    } else {
      throw TUsageError{"unknown option '" + option + "'"};
    }
  }
  // The view is handled after the loop, so the conflict test sees every option whatever their
  // order.
  if (view) {
    if (k || !start.empty() || sound)
      throw TUsageError{"--view takes the place of --k, --start, --p, --tempo, --waveform, --pitch and --continuous"};
    if (!view->SelectedK) throw TUsageError{"the view text selects no k (sel=K)"};
    o.k = *view->SelectedK;
    o.start = view->StartP;
    o.melody.tempo = view->Tempo;
    // These tables are indexed by the view's Wave and Pitch values. They therefore assume those
    // enums count from 0 in this order, the same order as the --waveform and --pitch names.
    const tonegen::TTGWave waves[] = {tonegen::tgSine, tonegen::tgSquare, tonegen::tgTriangle, tonegen::tgSawtooth};
    const TPitch pitches[] = {TPitch::Logarithmic, TPitch::Semitones, TPitch::Major, TPitch::Linear};
    o.melody.waveform = waves[static_cast<int>(view->Wave)];
    o.melody.pitch = pitches[static_cast<int>(view->Pitch)];
    o.melody.view = {view->P0, view->P1};
    o.melody.continuous = view->Continuous;
    // Marking k as given lets the check below pass for a view.
    k = true;
  }
  if (!k) throw TUsageError{"--k K is needed"};
  // The start value is checked only now that k is known. A start taken from a view text skips this
  // check.
  if (!start.empty()) {
    // When the bound is infinite, 1e300 caps it, so the error message shows a number.
    const double largest = std::isfinite(LargestBoundedStart(o.k)) ? LargestBoundedStart(o.k) : 1e300;
    o.start = verhulst::Within("--start", start, 0, largest);
  }
  // The WAV limit depends on the tempo, so it is tested only after the tempo is settled from
  // --tempo or the view.
  if (!o.wav.empty() && o.steps > MaxMelodySteps(o.melody.tempo))
    throw TUsageError{"a WAV file holds at most " + std::to_string(MaxMelodySteps(o.melody.tempo)) +
                      " steps at tempo " + std::to_string(o.melody.tempo)};
  // A single file on standard output is allowed, and it moves the report to standard error. Two
  // files there would interleave.
  if (!o.csv.empty() && !o.wav.empty() && platform::IsStandardOutput(o.csv) && platform::IsStandardOutput(o.wav))
    throw TUsageError{"--csv and --wav cannot both go to standard output"};
  return o;
}

const char* VerdictName(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::Stable: return "stable";
    case TVerdict::Unstable: return "unstable";
    case TVerdict::Neutral: return "neutral";
    case TVerdict::Chaotic: return "chaotic";
    case TVerdict::ConvergingSlowly: return "converging slowly";
    case TVerdict::Escaped: return "escaped";
  }
  // This is reached only for a value outside the listed enumerators, and the verdict line then
  // ends empty.
  return "";
}

int CannotWrite(const std::string& path, platform::TFileError error) {
  std::fprintf(stderr, "verhulst orbit: cannot write %s: %s\n", path.c_str(), std::strerror(error));
  return 1;
}

}  // namespace

// --help anywhere wins before parsing, even as another option's value: '--csv --help' prints help.
int RunOrbit(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    }
  TOrbitOptions o;
  try {
    o = Parse(argc, argv);
  } catch (const TUsageError& error) {
    // Usage errors print the reason followed by the full usage text.
    std::fprintf(stderr, "verhulst orbit: %s\n%s", error.why.c_str(), Usage);
    return 2;
  }
  const bool wavToOutput = !o.wav.empty() && platform::IsStandardOutput(o.wav);
  // Binary WAV data is refused on a terminal with status 1, before any analysis runs.
  if (wavToOutput && ::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "verhulst orbit: not writing a WAV file to a terminal; redirect standard output or give a file\n");
    return 1;
  }
  // The figures must not end up inside a file that goes to standard output.
  FILE* const report = wavToOutput || (!o.csv.empty() && platform::IsStandardOutput(o.csv)) ? stderr : stdout;

  // The analysis runs before any file is written, so the report is printed even when a later write
  // fails.
  const TOrbitAnalysis analysis = AnalyseOrbit(o.k, o.start, o.transient, o.lyapunovSteps);
  char lyapunov[32];
  std::snprintf(lyapunov, sizeof lyapunov, "%.4f", analysis.lyapunov);
  // A tiny negative exponent rounds to '-0.0000', which is printed unsigned instead.
  if (std::strcmp(lyapunov, "-0.0000") == 0) std::strcpy(lyapunov, "0.0000");
  if (analysis.period > 0)
    std::fprintf(report, "period: %d\n", analysis.period);
  else
    std::fputs("period: none\n", report);
  std::fprintf(report, "lyapunov: %s\nverdict: %s\n", lyapunov, VerdictName(analysis.verdict));
  // The report is flushed now, so it is out before the files are built, however long that takes.
  std::fflush(report);

  if (o.csv.empty() && o.wav.empty()) return 0;
  const platform::TReplaceOptions replace{.temporaryPrefix = "verhulst", .removeOnSignals = true};
  // This yields the values from n = 0 through n = N: the CSV's N rows after n = 0.
  const std::vector<double> orbit = OrbitSteps(o.k, o.start, o.steps);
  if (!o.csv.empty())
    if (const auto error = WriteOrbitCsv(o.csv, orbit, replace)) return CannotWrite(o.csv, error);
  if (!o.wav.empty()) {
    // The last value is dropped so that N steps give N tones: with --steps 4, the values n = 0 ...
    // 4 give four tones.
    const std::vector<double> heard(orbit.begin(), orbit.end() - 1);  // steps 0 ... N - 1
    if (const auto error = WriteMelodyFile(o.wav, heard, o.melody, replace)) return CannotWrite(o.wav, error);
  }
  return 0;
}
