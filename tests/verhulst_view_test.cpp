// The map tool with a view text: the same picture and orbit, byte for byte,
// as the equivalent options; refused texts exit 2 with the German sentence;
// and the picture as a figure through the figure program.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_folder.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// Every run happens inside the test folder with quoted paths, so relative outputs land there and
// Bytes reads them back.
struct ViewTool : ::testing::Test {
  TTempFolder folder{"view-tool"};
  const fs::path& dir = folder.Path();
  TRun Verhulst(const std::string& arguments) {
    return RunCaptured("cd '" + dir.string() + "' && '" + BuildPath("verhulst") + "' " + arguments);
  }
  std::string Bytes(const std::string& name) { return ReadFile((dir / name).string()); }
};

}  // namespace

// In both cases the picture depends only on the view's k and p ranges. The text's sel and tempo,
// and the order of its keys, change nothing.
TEST_F(ViewTool, RenderWithAViewTextIsTheSamePictureAsWithKAndP) {
  const struct {
    std::string view, options;
  } cases[] = {
      {"zweigant-view/1 k=2.8:2.87 p=0:1.4 sel=2.838 tempo=5", "--k 2.8:2.87 --p 0:1.4"},
      {"zweigant-view/1 p=0.5:1.25 k=2.5:3", "--k 2.5:3 --p 0.5:1.25"},
  };
  for (const auto& c : cases) {
    const TRun viewed = Verhulst("render --view '" + c.view + "' --size 64x48 --steps 2000 --output v.pgm");
    const TRun given = Verhulst("render " + c.options + " --size 64x48 --steps 2000 --output o.pgm");
    ASSERT_EQ(viewed.status, 0) << viewed.err;
    ASSERT_EQ(given.status, 0) << given.err;
    // Checks that the file is not empty, so two empty or missing files cannot pass the equality
    // test below.
    EXPECT_FALSE(Bytes("v.pgm").empty());
    EXPECT_EQ(Bytes("v.pgm"), Bytes("o.pgm")) << c.view;
  }
}

TEST_F(ViewTool, OrbitWithAViewTextIsTheSameOrbitAndMelodyAsWithItsOptions) {
  // Matched against the options run below: sel becomes --k, p0 becomes --start, wave becomes
  // --waveform, and pure=1 becomes --continuous. The k and p ranges do not appear among those
  // options.
  const TRun viewed = Verhulst(
      "orbit --view 'zweigant-view/1 k=0:3 p=0:1.5 sel=2.5 p0=0.4 tempo=4 wave=triangle pitch=major pure=1' "
      "--steps 12 --csv v.csv --wav v.wav");
  const TRun given = Verhulst(
      "orbit --k 2.5 --start 0.4 --tempo 4 --waveform triangle --pitch major --continuous --steps 12 "
      "--csv o.csv --wav o.wav");
  ASSERT_EQ(viewed.status, 0) << viewed.err;
  ASSERT_EQ(given.status, 0) << given.err;
  // The printed figures must match as well as the CSV and WAV bytes.
  EXPECT_EQ(viewed.out, given.out);
  EXPECT_EQ(Bytes("v.csv"), Bytes("o.csv"));
  EXPECT_EQ(Bytes("v.wav"), Bytes("o.wav"));
  EXPECT_FALSE(Bytes("v.wav").empty());
}

TEST_F(ViewTool, BadTextsAndCollidingOptionsExitTwoAndWriteNothing) {
  const struct {
    std::string arguments, said;
  } cases[] = {
      {"render --view 'zweigant-view/1 k=2,8:2,9 p=0:1.5' --size 8x8 --output a.png", "Ansichtstext: k braucht"},
      {"render --view 'k=0:3 p=0:1.5' --size 8x8 --output a.png", "Ansichtstext: ein Ansichtstext beginnt"},
      {"render --view 'zweigant-view/1 k=0:3 p=0:1.5' --k 0:3 --size 8x8 --output a.png", "--view takes the place"},
      {"render --view 'zweigant-view/1 k=0:3 p=0:1.5' --size 8x8 --figure a.tiff", "png, svg or pdf"},
      {"orbit --view 'zweigant-view/1 k=0:3 p=0:1.5 sel=3.5' --csv a.csv", "Ansichtstext: sel muss"},
      {"orbit --view 'zweigant-view/1 k=0:3 p=0:1.5' --csv a.csv", "selects no k"},
      {"orbit --view 'zweigant-view/1 k=0:3 p=0:1.5 sel=2' --tempo 3 --csv a.csv", "--view takes the place"},
  };
  for (const auto& c : cases) {
    const TRun run = Verhulst(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << " -> " << run.err;
    // The folder stays empty after every case, so no refused run wrote even part of a file.
    EXPECT_TRUE(fs::is_empty(dir)) << c.arguments;
  }
}

TEST_F(ViewTool, RenderFigureWritesTheViewWithItsAxesAndSelection) {
  const TRun run = Verhulst(
      "render --view 'zweigant-view/1 k=2.8:2.87 p=0:1.4 sel=2.838' --size 80x50 --steps 2000 --figure f.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  QFile file(QString::fromStdString((dir / "f.svg").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Walks the SVG and collects each text element's content followed by '|', while counting image
  // elements.
  QXmlStreamReader xml(&file);
  QString texts;
  int images = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("text"))
      texts += xml.readElementText(QXmlStreamReader::IncludeChildElements) + QLatin1Char('|');
    if (xml.isStartElement() && xml.name() == QLatin1String("image")) ++images;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Exactly one image element is expected in the figure.
  EXPECT_EQ(images, 1);
  // "|k|" and "|p|" need text elements that are exactly the axis letters. "2,85|" needs an element
  // that ends in a comma-decimal 2,85.
  for (const char* text : {"|k|", "|p|", "2,85|"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.toStdString();
  // The caption, whose lines wrap where the figure's width ends them.
  const QString caption = QString(texts).replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
  EXPECT_TRUE(caption.contains(QStringLiteral("Rote Linie: k = 2,838."))) << caption.toStdString();
}
