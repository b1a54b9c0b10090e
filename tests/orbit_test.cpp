// The orbit analysis, pitch, melody and exports, against values known by hand.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "diagram/Diagram.h"
#include "orbit/Export.h"
#include "density/ImageFile.h"
#include "orbit/Orbit.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace density;
using namespace orbit;

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(OrbitAnalysis, PeriodAndExponentOfKnownOrbits) {
  // The two-cycle at k = 2.2 is the logistic one at r = 3.2, multiplier
  // -r^2 + 2r + 4 = 0.16 over two steps.
  const struct {
    double k;
    int period;
    double lyapunov, within;
  } cases[] = {
      {1.5, 1, std::log(0.5), 1e-9},  {2.2, 2, std::log(0.16) / 2, 1e-9}, {2.5, 4, -0.5, 0.5},
      {2.83, 3, -0.2, 0.2},           {3.0, 0, std::log(2.0), 0.003},     {0.0, 1, 0.0, 1e-12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    const TOrbitAnalysis a = AnalyseOrbit(c.k, 0.3, 1000, 200000);
    EXPECT_FALSE(a.escaped);
    EXPECT_EQ(a.period, c.period);
    EXPECT_NEAR(a.lyapunov, c.lyapunov, c.within);
  }
}

TEST(OrbitAnalysis, RepeatsCountOnlyWithinTheTolerance) {
  // A two-cycle with every second point off by just under, then just over,
  // the tolerance; and a cycle that repeats only once by chance.
  for (const double off : {0.9, 1.1}) {
    std::vector<double> x(2 * MaxPeriod);
    for (size_t i = 0; i < x.size(); ++i) x[i] = i % 2 ? 1.1628 : 0.7462 + (i % 4 == 2 ? off * PeriodTolerance : 0);
    EXPECT_EQ(SmallestPeriod(x), off < 1 ? 2 : 4) << off;
  }
  std::vector<double> chance(2 * MaxPeriod);
  for (size_t i = 0; i < chance.size(); ++i) chance[i] = double(i) / 10;
  chance[7] = chance[0];
  EXPECT_EQ(SmallestPeriod(chance), 0);
  // A fixed point still approached slowly (multiplier -0.999) is no cycle yet.
  EXPECT_EQ(AnalyseOrbit(1.999, 0.3, 1000, 1000).period, 0);
  EXPECT_EQ(AnalyseOrbit(1.999, 0.3, 100000, 1000).period, 1);
}

TEST(OrbitAnalysis, OrbitsThatRunOffAreSaidToEscape) {
  EXPECT_TRUE(AnalyseOrbit(3, -0.01, 100, 100).escaped);
  EXPECT_TRUE(AnalyseOrbit(2, 1.51, 100, 100).escaped);  // beyond (1 + k) / k
  EXPECT_FALSE(AnalyseOrbit(2, 1.5, 100, 100).escaped);  // to 0 and stays
  EXPECT_FALSE(AnalyseOrbit(0, 7, 100, 100).escaped);
  EXPECT_DOUBLE_EQ(LargestBoundedStart(3), 4.0 / 3.0);
}

// The main window's cursor at its columns, step by step: the same p and the
// same pitch.
struct MainWindowOrbit : testsupport::RecordingSoundTest {};

TEST_F(MainWindowOrbit, StepsAndPitchEqualTheMainWindowsCursor) {
  platform::TCanvas image{681, 425};
  diagram::TVerhulstDiagram d{&image};
  d.SetDiagramParameters();
  d.CreateBackup();
  d.DrawDiagram(image);
  tonegen::TToneGen tone(nullptr);
  for (const int column : {20, 300, 543, 640, 680}) {
    d.SelectK(column, 517);
    const std::vector<double> orbit = OrbitSteps(d.KSelected, 0.3, 60);
    ASSERT_EQ(orbit.size(), 61u);
    for (int n = 0; n < 60; ++n) {
      ASSERT_EQ(orbit[size_t(n)], d.PCurrent) << column << " step " << n;
      const auto step = d.StepCursor(column, 517);
      ASSERT_TRUE(step);
      tone.SetFrequency(static_cast<int16_t>(step->frequency));  // as the window hands it over
      ASSERT_EQ(ToneFrequency(orbit[size_t(n)], TPitch::Linear), tone.Frequency()) << column << " step " << n;
    }
  }
}

TEST(Pitch, LinearSemitoneAndMajor) {
  const struct {
    double hertz;  // on the main window's line
    int linear, semitone, major;
  } cases[] = {
      {100, 100, 98, 98},       // G2
      {2375, 2375, 2349, 2349}, // p = 1: D7, in C major
      {277, 277, 277, 262},     // C#4 lies between C4 and D4, nearer C
      {380, 380, 370, 392},     // F#4, but G4 in C major
      {440, 440, 440, 440},
  };
  for (const auto& c : cases) {
    const double p = 0.3 + (c.hertz - 100) / 3250;
    SCOPED_TRACE(c.hertz);
    EXPECT_EQ(ToneFrequency(p, TPitch::Linear), c.linear);
    EXPECT_EQ(ToneFrequency(p, TPitch::Semitones), c.semitone);
    EXPECT_EQ(ToneFrequency(p, TPitch::Major), c.major);
  }
  // Below the generator's 20 Hz: at its lowest, and the lowest note above,
  // E0 at 20.6 Hz in both (D#0 at 19.4 Hz is nearer but out of reach).
  EXPECT_EQ(ToneFrequency(0, TPitch::Linear), 20);
  EXPECT_EQ(ToneFrequency(0, TPitch::Semitones), 21);
  EXPECT_EQ(ToneFrequency(0, TPitch::Major), 21);
}

struct MelodyTest : testsupport::RecordingSoundTest {
  QTemporaryDir dir;
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(MelodyTest, DefaultsGiveTheMainWindowsToneEveryHalfSecond) {
  const std::vector<double> ps = OrbitSteps(2.2, 0.3, 2);
  ASSERT_FALSE(WriteMelodyFile(Path("m.wav"), ps, TMelody{}));
  const QByteArray bytes = Contents(Path("m.wav"));
  const testsupport::TWav wav = testsupport::ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size()));
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.bits, 8);
  ASSERT_EQ(wav.data.size(), 3u * 22050);

  tonegen::TToneGen mainTone(nullptr);  // as the main window sets its own
  mainTone.SetDuration(400);
  mainTone.SetSustain(100);
  mainTone.SetResolution(tonegen::tg8Bit);
  mainTone.SetQuality(tonegen::tgLoQ);
  for (size_t step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    mainTone.SetFrequency(ToneFrequency(ps[step], TPitch::Linear));
    mainTone.PrepareADSR();
    ASSERT_EQ(mainTone.WaveDataLength(), 17640);
    const uint8_t* tone = mainTone.WaveImage() + tonegen::WaveHeaderSize;
    const auto begin = wav.data.begin() + long(step * 22050);
    EXPECT_TRUE(std::equal(tone, tone + 17640, begin));
    EXPECT_TRUE(std::all_of(begin + 17640, begin + 22050, [](uint8_t b) { return b == 128; }));
  }
}

TEST_F(MelodyTest, TempoWaveformAndPitchAreHeard) {
  // The two-cycle at k = 2.2: p = 0.74625 and 1.16284, i.e. 1550 and 2904 Hz
  // on the line, G6 (1568) and F#7 (2960) as semitones, G6 and F7 (2794) in
  // C major.
  const struct {
    TPitch pitch;
    double low, high;
  } cases[] = {{TPitch::Linear, 1550, 2904}, {TPitch::Semitones, 1568, 2960}, {TPitch::Major, 1568, 2794}};
  const std::vector<double> ps = OrbitSteps(2.2, 0.74625, 4);
  for (const auto& c : cases) {
    TMelody melody;
    melody.tempo = 3;
    melody.pitch = c.pitch;
    melody.waveform = tonegen::tgTriangle;
    melody.continuous = true;
    ASSERT_FALSE(WriteMelodyFile(Path("m.wav"), ps, melody));
    const testsupport::TWav wav = testsupport::ReadWavFile(Path("m.wav").toStdString());
    const std::vector<int> samples = wav.Samples();
    ASSERT_EQ(samples.size(), 5u * 14700);
    const auto tones = testsupport::FindTones(samples, 44100, 5);
    ASSERT_EQ(tones.size(), 5u);
    for (size_t i = 0; i < tones.size(); ++i) {
      // 80 % of a third of a second, less the quiet ends of the envelope.
      EXPECT_NEAR(double(tones[i].begin), double(i * 14700), 300);
      EXPECT_GT(tones[i].end, i * 14700 + 11000);
      EXPECT_LE(tones[i].end, i * 14700 + 11774);
      // The steady middle of each tone.
      const double f = testsupport::DominantFrequency(samples, tones[i].begin + 2000, tones[i].begin + 4000, 44100);
      EXPECT_NEAR(f, i % 2 ? c.high : c.low, c.low * 0.01) << i;
    }
  }
}

TEST_F(MelodyTest, CsvHoldsEveryStepExactly) {
  const std::vector<double> orbit = OrbitSteps(3, 0.3, 100);
  ASSERT_FALSE(WriteOrbitCsv(Path("o.csv"), orbit));
  const QList<QByteArray> lines = Contents(Path("o.csv")).split('\n');
  ASSERT_EQ(lines.size(), 103);  // header, 101 rows, the empty rest after the last newline
  EXPECT_EQ(lines[0], "n,p");
  EXPECT_EQ(lines[1], "0,0.29999999999999999");
  EXPECT_EQ(lines[2], "1,0.92999999999999994");  // 0.3 + 3 * 0.3 * 0.7
  for (int n = 0; n <= 100; ++n) {
    const QList<QByteArray> fields = lines[n + 1].split(',');
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].toInt(), n);
    EXPECT_EQ(std::strtod(fields[1].constData(), nullptr), orbit[size_t(n)]) << n;
  }
  EXPECT_TRUE(lines[102].isEmpty());
}

TEST_F(MelodyTest, AFailedWriteLeavesTheOldFileAndAPipeStaysAPipe) {
  const QString path = Path("o.csv");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents\n");
  }
  const auto reason = platform::SaveFile(path, [](QIODevice& out) {
    out.write("half a ");
    return false;
  });
  ASSERT_TRUE(reason);
  EXPECT_FALSE(reason->isEmpty());
  EXPECT_EQ(Contents(path), "old contents\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("o.csv")});

  // A pipe is written through, not replaced by a plain file: a picture
  // (the explorer's writer takes the same way) read back at its other end,
  // which is open before, so that nothing waits for anything.
  const QString pipe = Path("pipe.pgm");
  const QByteArray pipeName = QFile::encodeName(pipe);
  ASSERT_EQ(mkfifo(pipeName.constData(), 0600), 0);
  const int end = ::open(pipeName.constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(end, 0);
  const uint8_t grey[6] = {0, 50, 100, 150, 200, 250};
  EXPECT_EQ(WriteGreyImage(pipe.toStdString(), 3, 2, grey), "");
  char read[64];
  const ssize_t got = ::read(end, read, sizeof read);
  ::close(end);
  EXPECT_EQ(QByteArray(read, int(std::max<ssize_t>(got, 0))),
            QByteArray("P5\n3 2\n255\n") + QByteArray(reinterpret_cast<const char*>(grey), 6));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe.toStdString()));
  QFile::remove(pipe);

  const auto missing = WriteOrbitCsv(Path("no/such/folder/o.csv"), {0.3});
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->isEmpty());
  EXPECT_FALSE(QDir(Path("no")).exists());
}
