// verhulst render: the explorer's density picture of one view, written to a
// file whose format follows its suffix.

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

using namespace density;
using verhulst::Counted;
using verhulst::Real;
using verhulst::TUsageError;

namespace {

const char* const Usage =
    "usage: verhulst render --k K0:K1 --p P0:P1 --size WxH [--subcolumns S] [--transient T] [--steps N]"
    " --output FILE\n"
    "  --k K0:K1        k across, within 0 ... 3 (0:3)\n"
    "  --p P0:P1        p up, within -1 ... 2 (0:1.5); each range at least 1e-10 wide\n"
    "  --size WxH       pixels, 1 ... 16384 a side\n"
    "  --subcolumns S   orbits per pixel column (4), 1 ... 64\n"
    "  --transient T    steps before counting (1000), 0 ... 10000000\n"
    "  --steps N        counted steps of each orbit (10000), 1 ... 10000000\n"
    "  --output FILE    png, pgm, ppm or bmp, by the suffix\n";

// "A:B" with min <= A < B <= max and B - A >= the smallest width.
void Range(const std::string& name, const std::string& text, double min, double max, double& a, double& b) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) throw TUsageError{name + " needs two numbers A:B, not '" + text + "'"};
  const auto first = Real(text.substr(0, colon)), second = Real(text.substr(colon + 1));
  if (!first || !second) throw TUsageError{name + " needs two numbers A:B, not '" + text + "'"};
  a = *first;
  b = *second;
  const std::string bounds = std::to_string(static_cast<int>(min)) + " ... " + std::to_string(static_cast<int>(max));
  if (a < min || b > max) throw TUsageError{name + " must lie within " + bounds + ": '" + text + "'"};
  if (!(a < b)) throw TUsageError{name + " needs A < B: '" + text + "'"};
  if (b - a < SmallestWidth) throw TUsageError{name + " must be at least 1e-10 wide: '" + text + "'"};
}

struct TRenderOptions {
  TDensityView view;
  TDensitySettings settings;
  std::string output;
};

TRenderOptions Parse(int argc, char** argv) {
  TRenderOptions o;
  bool k = false, p = false, size = false;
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
    } else {
      throw TUsageError{"unknown option '" + option + "'"};
    }
  }
  if (!k) throw TUsageError{"--k K0:K1 is needed"};
  if (!p) throw TUsageError{"--p P0:P1 is needed"};
  if (!size) throw TUsageError{"--size WxH is needed"};
  if (o.output.empty()) throw TUsageError{"--output FILE is needed"};
  if (ImageFormatFor(o.output).empty())
    throw TUsageError{"no image format for the suffix of '" + o.output + "' (png, pgm, ppm, bmp)"};
  return o;
}

}  // namespace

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
  const auto pixels = RenderDensity(options.view, options.settings);
  const std::string reason =
      WriteGreyImage(options.output, options.settings.Width, options.settings.Height, pixels.data());
  if (!reason.empty()) {
    std::fprintf(stderr, "verhulst render: cannot write %s: %s\n", options.output.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
