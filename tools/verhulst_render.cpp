// verhulst render: the explorer's density picture of one view, written to a
// file whose format follows its suffix.

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "density/DensityRender.h"
#include "density/ImageFile.h"
#include "tools/verhulst_commands.h"
#include "tools/verhulst_options.h"
#include "viewstate/ViewState.h"
#ifdef VERHULST_FIGURES
#include "figure/OrbitFigures.h"
#endif

using namespace density;
using verhulst::Counted;
using verhulst::Real;
using verhulst::TUsageError;

namespace {

// Printed only for --help. Usage errors here print just their reason.
const char* const Usage =
    "usage: verhulst render --k K0:K1 --p P0:P1 --size WxH [--subcolumns S] [--transient T] [--steps N]"
    " --output FILE\n"
    "       verhulst render --view TEXT --size WxH [...] --output FILE | --figure FILE\n"
    "  --k K0:K1        k across, within 0 ... 3 (0:3)\n"
    "  --p P0:P1        p up, within -1 ... 2 (0:1.5); each range at least 1e-10 wide\n"
    "  --size WxH       pixels, 1 ... 16384 a side\n"
    "  --subcolumns S   orbits per pixel column (4), 1 ... 64\n"
    "  --transient T    steps before counting (1000), 0 ... 10000000\n"
    "  --steps N        counted steps of each orbit (10000), 1 ... 10000000\n"
    "  --view TEXT      the view (and the selected k) of a view text, in place of --k and --p\n"
    "  --output FILE    png, pgm, ppm or bmp, by the suffix\n"
    "  --figure FILE    the picture as a figure with axes, ticks, the selected k and a caption:\n"
    "                   png, svg or pdf by the suffix\n";

// "A:B" with min <= A < B <= max and B - A >= the smallest width.
void Range(const std::string& name, const std::string& text, double min, double max, double& a, double& b) {
  const auto colon = text.find(':');
  // Checks run in a fixed order: two numbers, then bounds, then order, then width. '1:1' fails A <
  // B, and '1:1.00000000001' fails the width.
  if (colon == std::string::npos) throw TUsageError{name + " needs two numbers A:B, not '" + text + "'"};
  const auto first = Real(text.substr(0, colon)), second = Real(text.substr(colon + 1));
  if (!first || !second) throw TUsageError{name + " needs two numbers A:B, not '" + text + "'"};
  // a and b are set before the checks. A throw abandons the whole parse, so the half-checked
  // values are never used.
  a = *first;
  b = *second;
  // The bounds are cast to int for the message, so a fractional bound would print truncated.
  const std::string bounds = std::to_string(static_cast<int>(min)) + " ... " + std::to_string(static_cast<int>(max));
  if (a < min || b > max) throw TUsageError{name + " must lie within " + bounds + ": '" + text + "'"};
  if (!(a < b)) throw TUsageError{name + " needs A < B: '" + text + "'"};
  if (b - a < SmallestWidth) throw TUsageError{name + " must be at least 1e-10 wide: '" + text + "'"};
}

// selectedK is set only by --view, and only the figure uses it.
struct TRenderOptions {
  TDensityView view;
  std::optional<double> selectedK;  // from a view text, for the figure
  TDensitySettings settings;
  std::string output, figure;
};

// Every option takes exactly one value. The flags record which options were given, so the checks
// after the loop can require or forbid them whatever the order. Settings that are not given keep
// TDensitySettings' defaults.
TRenderOptions Parse(int argc, char** argv) {
  TRenderOptions o;
  bool k = false, p = false, size = false, view = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.rfind("--", 0) != 0) throw TUsageError{"unexpected argument '" + option + "'"};
    if (i + 1 >= argc) throw TUsageError{option + " needs a value"};
    const std::string value = argv[++i];
    if (option == "--k") {
      Range("--k", value, KMin, KMax, o.view.K0, o.view.K1), k = true;
    } else if (option == "--p") {
      Range("--p", value, PMin, PMax, o.view.P0, o.view.P1), p = true;
    } else if (option == "--size") {
      // The text is split at the first 'x': '800x600' gives 800 and 600. '800X600' fails for lack
      // of an 'x', and 'x600' fails because an empty width is not a whole number.
      const auto x = value.find('x');
      if (x == std::string::npos) throw TUsageError{"--size needs WxH, not '" + value + "'"};
      o.settings.Width = Counted("--size's width", value.substr(0, x), 1, LargestSide);
      o.settings.Height = Counted("--size's height", value.substr(x + 1), 1, LargestSide);
      size = true;
    } else if (option == "--subcolumns") {
      o.settings.Subcolumns = Counted(option, value, 1, 64);
    } else if (option == "--transient") {
      o.settings.Transient = Counted(option, value, 0, 10000000);
    } else if (option == "--steps") {
      o.settings.Steps = Counted(option, value, 1, 10000000);
    } else if (option == "--output") {
      if (value.empty()) throw TUsageError{"--output needs a file name"};
      o.output = value;
    } else if (option == "--figure") {
      if (value.empty()) throw TUsageError{"--figure needs a file name"};
      o.figure = value;
    } else if (option == "--view") {
      const viewstate::TViewState state = verhulst::ViewText(value);
      // The view text's ranges are taken as they stand, without Range's checks.
      o.view = {state.K0, state.K1, state.P0, state.P1};
      o.selectedK = state.SelectedK;
      view = true;
    } else {
      throw TUsageError{"unknown option '" + option + "'"};
    }
  }
  if (view && (k || p)) throw TUsageError{"--view takes the place of --k and --p"};
  if (!k && !view) throw TUsageError{"--k K0:K1 is needed"};
  if (!p && !view) throw TUsageError{"--p P0:P1 is needed"};
  if (!size) throw TUsageError{"--size WxH is needed"};
  // --output and --figure may both be given, and then both files are written.
  if (o.output.empty() && o.figure.empty()) throw TUsageError{"--output FILE or --figure FILE is needed"};
  if (!o.output.empty() && ImageFormatFor(o.output).empty())
    throw TUsageError{"no image format for the suffix of '" + o.output + "' (png, pgm, ppm, bmp)"};
  if (!o.figure.empty()) {
    // The suffix is the text after the last dot, lowered, so 'Plot.SVG' gives 'svg'. A name with
    // no dot gives an empty suffix and is refused, and so is 'a.b/plot', which gives 'b/plot'.
    std::string suffix = o.figure.substr(o.figure.find_last_of('.') == std::string::npos ? o.figure.size()
                                                                                          : o.figure.find_last_of('.') + 1);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (suffix != "png" && suffix != "svg" && suffix != "pdf")
      throw TUsageError{"a figure is png, svg or pdf, not '" + o.figure + "'"};
  }
  return o;
}

}  // namespace

// --help anywhere wins before parsing, as in the orbit command.
int RunRender(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    }
  TRenderOptions options;
  try {
    options = Parse(argc, argv);
  } catch (const TUsageError& error) {
    std::fprintf(stderr, "verhulst render: %s\n", error.why.c_str());
    return 2;
  }
#ifndef VERHULST_FIGURES
  // Figures need the toolkit's fonts and painters: a program of their own
  // draws them, so that everything else starts without them.
  if (!options.figure.empty()) return verhulst::RunFigureProgram(argc, argv);
#endif
  // The pixels are rendered once and shared by the image file and the figure.
  const auto pixels = RenderDensity(options.view, options.settings);
  if (!options.output.empty()) {
    const std::string reason =
        WriteGreyImage(options.output, options.settings.Width, options.settings.Height, pixels.data());
    // WriteGreyImage signals failure with a non-empty reason. A failed image write returns before
    // the figure is attempted.
    if (!reason.empty()) {
      std::fprintf(stderr, "verhulst render: cannot write %s: %s\n", options.output.c_str(), reason.c_str());
      return 1;
    }
  }
#ifdef VERHULST_FIGURES
  if (!options.figure.empty()) {
    const QImage picture = figure::GreyPicture(pixels.data(), options.settings.Width, options.settings.Height);
    // WriteFigure returns a reason only on failure, and the figure's caption uses the German
    // number format.
    if (const auto reason = figure::WriteFigure(
            QString::fromStdString(options.figure),
            // The caption is German, and so are its numbers.
            figure::DensityFigure(options.view, options.settings, picture, options.selectedK,
                                  QLocale(QLocale::German)))) {
      std::fprintf(stderr, "verhulst render: cannot write %s: %s\n", options.figure.c_str(), qPrintable(*reason));
      return 1;
    }
  }
#endif
  return 0;
}
