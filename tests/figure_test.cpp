// Figures as files: the SVG is XML with the axis texts as text and the
// picture embedded whole; the PDF, rendered by poppler, shows the picture
// and the frame where they belong and carries its labels as text; the PNG
// holds the picture pixel for pixel.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <iterator>
#include <sstream>
#include <vector>

#include "figure/FigureAxes.h"
#include "figure/OrbitFigures.h"
#include "support/process.h"

using namespace figure;

namespace {

// A picture with a shape to find again: black left half, white right half,
// a grey band across the middle row of the right half.
constexpr int Width = 240, Height = 120;
// Fills the buffer row by row, so pixel (x, y) sits at index y * Width + x. For example, (10, 60)
// is 0, (200, 60) is 128 and (200, 10) stays 255. The tests below compare rendered figures against
// this same layout.
std::vector<std::uint8_t> TestPixels() {
  std::vector<std::uint8_t> pixels(Width * Height, 255);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (x < Width / 2) pixels[y * Width + x] = 0;
      else if (y >= 50 && y < 70) pixels[y * Width + x] = 128;
    }
  return pixels;
}

// The static buffer lives as long as the program, so the pointer handed to GreyPicture stays valid
// on every call. The German locale makes the labels use a decimal comma, which is why the later
// checks look for "2,80" and "1,4".
TFigure TestFigure(std::optional<double> selected = std::nullopt) {
  static const auto pixels = TestPixels();
  density::TDensitySettings settings{Width, Height, 4, 1000, 10000};
  return DensityFigure({2.8, 2.87, 0, 1.5}, settings, GreyPicture(pixels.data(), Width, Height), selected,
                       QLocale(QLocale::German));
}

// texts holds each text element's trimmed content in document order; images holds one decoded
// picture per image element.
struct TSvgContent {
  QStringList texts;
  std::vector<QImage> images;
};

// Walks the SVG as a stream, looking only at start elements. A text element is read with its child
// elements flattened in, so split labels come back as one string.
TSvgContent ReadSvg(const QByteArray& bytes) {
  TSvgContent content;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("text")) {
      content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (xml.name() == QLatin1String("image")) {
      // Looks up the xlink:href attribute first and falls back to href when that is empty.
      QString ref = xml.attributes().value(QLatin1String("xlink:href")).toString();
      if (ref.isEmpty()) ref = xml.attributes().value(QLatin1String("href")).toString();
      // The part after the first comma of a data URI is decoded as base64. With no comma, indexOf
      // gives -1 and mid(0) decodes the whole string.
      const auto comma = ref.indexOf(QLatin1Char(','));
      content.images.push_back(QImage::fromData(QByteArray::fromBase64(ref.mid(comma + 1).toLatin1())));
    }
  }
  // An EXPECT rather than an ASSERT, because an ASSERT cannot be used in a function that returns a
  // value; the content read so far is still returned.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return content;
}

}  // namespace

// Each row gives a range, a locale and the exact labels expected. Steps are 1, 2 or 5 times a
// power of ten, with as many decimals as the step needs. For 0 … 1.5 the step is 0.2, so 1.6 falls
// outside and the labels stop at 1.4. For 1 … 1 + 1e-9 the step is 2e-10, which needs ten
// decimals. An empty range gives no ticks at all.
TEST(FigureTicks, StepsOfOneTwoOrFiveWithTheDigitsTheyNeed) {
  const QLocale german(QLocale::German), c(QLocale::C);
  const struct {
    double low, high;
    QLocale locale;
    QStringList labels;
  } cases[] = {
      {0, 3, german, {"0,0", "0,5", "1,0", "1,5", "2,0", "2,5", "3,0"}},
      {0, 1.5, c, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4"}},
      {2.8, 2.87, german, {"2,80", "2,81", "2,82", "2,83", "2,84", "2,85", "2,86", "2,87"}},
      {0, 50, c, {"0", "10", "20", "30", "40", "50"}},
      {1, 1 + 1e-9, c, {"1.0000000000", "1.0000000002", "1.0000000004", "1.0000000006", "1.0000000008",
                        "1.0000000010"}},
      {-1, 2, c, {"-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5", "2.0"}},
  };
  for (const auto& row : cases) {
    QStringList labels;
    for (const auto& tick : AxisTicks(row.low, row.high, row.locale)) labels << tick.Label;
    EXPECT_EQ(labels, row.labels) << row.low << " ... " << row.high;
  }
  EXPECT_TRUE(AxisTicks(1, 1, c).empty());
}

// Selecting k = 2.838 adds the red-line caption, written with the German comma. Exactly one
// embedded image at 240 × 120, compared pixel by pixel through its red channel, shows the picture
// was not resampled.
TEST(Figure, SvgIsXmlWithTheAxisTextsAndThePictureAtFullResolution) {
  const QByteArray svg = FigureBytes(TestFigure(2.838), TFigureFormat::Svg);
  const TSvgContent content = ReadSvg(svg);
  for (const char* text : {"k", "p", "2,80", "2,85", "0,0", "1,4"})
    EXPECT_TRUE(content.texts.contains(QString::fromUtf8(text))) << text << " in " << content.texts.join('|').toStdString();
  EXPECT_TRUE(content.texts.join(' ').contains(QStringLiteral("Rote Linie: k = 2,838")));
  ASSERT_EQ(content.images.size(), 1u);
  const QImage image = content.images[0].convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(image.size(), QSize(Width, Height));
  const auto pixels = TestPixels();
  int differing = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) differing += image.pixelColor(x, y).red() != pixels[y * Width + x];
  EXPECT_EQ(differing, 0);
}

TEST(Figure, PngHoldsThePicturePixelForPixelInsideItsFrame) {
  const TFigure figure = TestFigure();
  // Plot places the picture inside the page, and Total sets the size of the whole PNG.
  const TFigureGeometry geometry = FigureGeometry(figure);
  const QImage png = QImage::fromData(FigureBytes(figure, TFigureFormat::Png), "png");
  ASSERT_EQ(png.size(), geometry.Total.toSize());
  const auto pixels = TestPixels();
  const int left = static_cast<int>(geometry.Plot.left()), top = static_cast<int>(geometry.Plot.top());
  int differing = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      // Only the first five mismatches are reported one by one, which keeps the output short; all
      // of them are counted.
      if (qGray(png.pixel(left + x, top + y)) != pixels[y * Width + x] && differing < 5)
        ADD_FAILURE() << x << "," << y << ": " << qGray(png.pixel(left + x, top + y));
      differing += qGray(png.pixel(left + x, top + y)) != pixels[y * Width + x];
    }
  EXPECT_EQ(differing, 0);
  // Column left + Width lies just right of the last picture column, where the frame is drawn.
  EXPECT_LT(qGray(png.pixel(left + Width, top + 10)), 100) << "the frame's right edge";
  EXPECT_EQ(qGray(png.pixel(left + Width + 3, top + 10)), 255) << "white beyond the frame";
}

TEST(Figure, PdfRendersWithThePictureAndTheAxesWhereTheyBelongAndItsTextsAsText) {
  // The test is skipped rather than failed when any of the three poppler tools is missing.
  if (testsupport::RunCaptured("command -v pdftoppm pdftotext pdffonts >/dev/null").status != 0)
    GTEST_SKIP() << "poppler-utils are not installed";
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("figure.pdf"));
  const TFigure figure = TestFigure();
  ASSERT_EQ(WriteFigure(pdf, figure), std::nullopt);
  const std::string path = pdf.toStdString();

  const auto rendered = testsupport::RunCaptured("pdftoppm -png -r 150 -singlefile '" + path + "' '" +
                                                 folder.filePath(QStringLiteral("page")).toStdString() + "'");
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const QImage page(folder.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  const TFigureGeometry geometry = FigureGeometry(figure);
  // Figure units are converted to page pixels by one scale taken from the width. The height check
  // then confirms that the aspect ratio survived rendering.
  const double scale = page.width() / geometry.Total.width();
  EXPECT_NEAR(page.height(), geometry.Total.height() * scale, 2);
  const auto at = [&](double x, double y) {  // figure units
    return qGray(page.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)));
  };
  const QRectF plot = geometry.Plot;
  // At a quarter of the height, row 30 lies outside the grey band. At half the height, row 60 lies
  // inside it, since the band covers rows 50 to 69.
  EXPECT_LT(at(plot.left() + Width * 0.25, plot.top() + Height * 0.25), 60) << "the black half";
  EXPECT_GT(at(plot.left() + Width * 0.75, plot.top() + Height * 0.25), 200) << "the white half";
  EXPECT_NEAR(at(plot.left() + Width * 0.75, plot.top() + Height * 0.5), 128, 40) << "the grey band";
  // The frame: dark along the top of the white half, white just above it.
  EXPECT_LT(at(plot.left() + Width * 0.75, plot.top() - 0.5), 128) << "the frame's top edge";
  EXPECT_GT(at(plot.left() + Width * 0.75, plot.top() - 4), 200);
  EXPECT_LT(at(plot.right() + 0.5, plot.top() + Height * 0.25), 128) << "the frame's right edge";
  // A tick under the plot's left end, at k = 2.8.
  EXPECT_LT(at(plot.left(), plot.bottom() + 3), 128) << "the first k tick";
  EXPECT_GT(at(plot.left() + 5, plot.bottom() + 3), 200);

  const auto text = testsupport::RunCaptured("pdftotext '" + path + "' -");
  ASSERT_EQ(text.status, 0);
  // pdftotext finds these only if the labels are stored as text in the PDF.
  for (const char* label : {"2,80", "2,85", "1,5", "Bildpunkte"})
    EXPECT_NE(text.out.find(label), std::string::npos) << label << " in " << text.out;
  const auto fonts = testsupport::RunCaptured("pdffonts '" + path + "'");
  ASSERT_EQ(fonts.status, 0);
  EXPECT_NE(fonts.out.find("LiberationSans"), std::string::npos) << fonts.out;
  // Each font's line after the header: ... emb sub uni object ID, emb "yes".
  std::istringstream lines(fonts.out);
  std::string line;
  int fontLines = 0;
  for (int n = 0; std::getline(lines, line); ++n) {
    // Skips the header line and the dashed rule under it.
    if (n < 2 || line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
    ASSERT_GE(fields.size(), 6u) << line;
    // Counted from the end, the fields are ID, object, uni, sub, emb. Reading the emb column from
    // the end stays correct even when a font's type spans several words.
    EXPECT_EQ(fields[fields.size() - 5], "yes") << "not embedded: " << line;
    ++fontLines;
  }
  EXPECT_GE(fontLines, 1);
}

TEST(Figure, OrbitFiguresCarryTheirAxesAndCaptions) {
  // Four values are three steps, which is where the caption "3 Schritte" comes from. Starting the
  // time series at step 10 puts ticks from 10.0 to 13.0.
  const std::vector<double> steps{0.3, 0.93, 1.125, 0.7};
  const struct {
    TFigure figure;
    QStringList texts;
  } cases[] = {
      {CobwebFigure(2.5, steps, true, true, false, QLocale(QLocale::German)),
       {"f(p)", "p", "Spinnwebdiagramm bei k = 2,5", "3 Schritte der Bahn ab p = 0,3.", "Blau: f"}},
      {TimeSeriesFigure(2.5, steps, 10, QLocale(QLocale::C)), {"Schritt", "p", "10.0", "13.0"}},
  };
  for (const auto& row : cases) {
    const QString all = ReadSvg(FigureBytes(row.figure, TFigureFormat::Svg)).texts.join(' ');
    for (const QString& text : row.texts) EXPECT_TRUE(all.contains(text)) << text.toStdString() << " in " << all.toStdString();
  }
}

TEST(Figure, AFailedWriteSaysWhyAndLeavesNothing) {
  QTemporaryDir folder;
  // Both a folder that does not exist and an unknown extension must return a reason. Afterwards
  // the folder must be empty: no partial file and no created subfolder.
  EXPECT_NE(WriteFigure(folder.filePath(QStringLiteral("missing/figure.svg")), TestFigure()), std::nullopt);
  EXPECT_NE(WriteFigure(folder.filePath(QStringLiteral("figure.tiff")), TestFigure()), std::nullopt);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
