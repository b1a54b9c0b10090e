// verhulst render as a user calls it: the picture it writes, its usage
// errors and failed writes.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

struct RenderTool : ::testing::Test {
  TTempFolder folder{"verhulst"};
  const fs::path& dir = folder.Path();
  TRun Render(const std::string& arguments) {
    return RunCaptured("cd '" + dir.string() + "' && '" + BuildPath("verhulst") + "' render " + arguments);
  }
  std::vector<fs::path> Files() const { return folder.Names(); }
};

}  // namespace

TEST_F(RenderTool, WritesTheFixedPointAsOneBlackRowInEveryFormat) {
  // k 1.4 … 1.6 has the fixed point 1; p 0 … 1.5 in 300 rows puts it in row 100 … (1.5 − 1)·200 = 100,
  // the row just below the boundary at 1.0: floor(0.5 · 200) = 100.
  for (const char* name : {"fixed.pgm", "fixed.png", "fixed.ppm", "fixed.bmp"}) {
    const TRun run = Render(std::string("--k 1.4:1.6 --p 0:1.5 --size 6x300 --steps 500 --output ") + name);
    ASSERT_EQ(run.status, 0) << name << run.err;
    const QImage image(QString::fromStdString((dir / name).string()));
    ASSERT_EQ(image.size(), QSize(6, 300)) << name;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 300; ++y)
        ASSERT_EQ(qGray(image.pixel(x, y)), y == 100 ? 0 : 255) << name << " " << x << ", " << y;
  }
}

TEST_F(RenderTool, MalformedCommandLinesAreOneLineAndExitTwo) {
  const std::string good = " --size 10x10 --output a.png";
  for (const std::string& arguments : std::vector<std::string>{
           std::string("--p 0:1.5") + good,                      // no k
           "--k 0:3" + good,                                      // no p
           "--k 0:3 --p 0:1.5 --output a.png",                    // no size
           "--k 0:3 --p 0:1.5 --size 10x10",                      // no output
           "--k 0:3.5 --p 0:1.5" + good, "--k -0.1:3 --p 0:1.5" + good, "--k 0:3 --p -1.5:1" + good,
           "--k 0:3 --p 0:2.5" + good, "--k 2:1 --p 0:1.5" + good, "--k 2:2 --p 0:1.5" + good,
           "--k 2:2.00000000001 --p 0:1.5" + good,                // narrower than 1e-10
           "--k 0:3 --p 0:1.5:2" + good, "--k 0 --p 0:1.5" + good, "--k 0:nan --p 0:1.5" + good,
           "--k 0:3 --p 0:1.5 --size 0x10 --output a.png", "--k 0:3 --p 0:1.5 --size 16385x1 --output a.png",
           "--k 0:3 --p 0:1.5 --size 10 --output a.png", "--k 0:3 --p 0:1.5 --size 10x-1 --output a.png",
           "--k 0:3 --p 0:1.5 --subcolumns 0" + good, "--k 0:3 --p 0:1.5 --steps 0" + good,
           "--k 0:3 --p 0:1.5 --transient x" + good, "--k 0:3 --p 0:1.5 --output a.unknown --size 10x10",
           "--k 0:3 --p 0:1.5 --output noSuffix --size 10x10", "--k 0:3 --p 0:1.5 --colour red" + good,
           "--k 0:3 --p 0:1.5 stray" + good, "--k 0:3 --p 0:1.5" + good + " --steps"}) {
    const TRun run = Render(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << ": " << run.err;
    EXPECT_EQ(run.err.rfind("verhulst render: ", 0), 0u) << run.err;
  }
  EXPECT_TRUE(Files().empty());
  // The edges of the ranges and of the size are allowed.
  EXPECT_EQ(Render("--k 0:3 --p -1:2 --size 1x1 --steps 1 --output edge.pgm").status, 0);
  EXPECT_EQ(Render("--k 2.9999999999:3 --p 1:1.0000000001 --size 2x2 --output narrow.pgm").status, 0);
}

TEST_F(RenderTool, AFailedWriteSaysWhyExitsOneAndLeavesNothing) {
  // A file as the parent folder; then a file size limit that stops the write half way.
  ASSERT_EQ(RunCaptured("echo old > '" + (dir / "file").string() + "'").status, 0);
  const TRun notAFolder = Render("--k 0:3 --p 0:1.5 --size 10x10 --output file/a.pgm");
  EXPECT_EQ(notAFolder.status, 1);
  EXPECT_NE(notAFolder.err.find("Not a directory"), std::string::npos) << notAFolder.err;

  ASSERT_EQ(RunCaptured("echo old > '" + (dir / "big.pgm").string() + "'").status, 0);
  const TRun tooLarge = RunCaptured("cd '" + dir.string() + "' && trap '' XFSZ && ulimit -f 4 && '" +
                                    BuildPath("verhulst") +
                                    "' render --k 0:3 --p 0:1.5 --size 200x200 --steps 10 --output big.pgm");
  EXPECT_EQ(tooLarge.status, 1);
  EXPECT_NE(tooLarge.err.find("cannot write big.pgm"), std::string::npos) << tooLarge.err;
  EXPECT_EQ(ReadFile((dir / "big.pgm").string()), "old\n");  // the old file is untouched
  EXPECT_EQ(Files().size(), 2u);                              // and no half-written file beside it
}
