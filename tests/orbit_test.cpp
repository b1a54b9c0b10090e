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
#include "platform/file_device.h"
#include "density/ImageFile.h"
#include "orbit/Orbit.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/wav_reader.h"

using namespace density;
using namespace orbit;

namespace {

QByteArray Contents(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(OrbitAnalysis, PeriodExponentAndVerdictOfKnownOrbits) {
  // The two-cycle at k = 2.2 is the logistic one at r = 3.2, multiplier
  // -r^2 + 2r + 4 = 0.16 over two steps. The fixed point p = 1 has
  // multiplier 1 - k, p = 0 has 1 + k: at k = 1.99 it attracts slowly, at
  // k = 2.5 both repel and an orbit started on them stays there. k = 2.446
  // and 2.449 lie just below the doubling to four at sqrt(6); 2.5 has the
  // four-cycle, 2.55 the eight-cycle, 2.83 the window of three. k = 2 is the
  // doubling itself: the fixed point attracts with multiplier -1, ever more
  // slowly. At k = 1e-6 the orbit climbs from 0.3 towards 1 far longer than
  // the search, with ln|f'| > 0 all the way.
  const double any = NAN;
  const struct {
    double k, p0;
    int period;
    TVerdict verdict;
    double lyapunov, within;
  } cases[] = {
      {1.5, 0.3, 1, TVerdict::Stable, std::log(0.5), 1e-9},
      {1.99, 0.3, 1, TVerdict::Stable, std::log(0.99), 1e-4},
      {2.2, 0.3, 2, TVerdict::Stable, std::log(0.16) / 2, 1e-9},
      {2.446, 0.3, 2, TVerdict::Stable, any, 0},
      {2.449, 0.3, 2, TVerdict::Stable, any, 0},
      {2.5, 0.3, 4, TVerdict::Stable, any, 0},
      {2.55, 0.3, 8, TVerdict::Stable, any, 0},
      {2.83, 0.3, 3, TVerdict::Stable, any, 0},
      {3.0, 0.3, 0, TVerdict::Chaotic, std::log(2.0), 0.01},
      {2.5, 1.0, 1, TVerdict::Unstable, std::log(1.5), 1e-12},
      {2.5, 0.0, 1, TVerdict::Unstable, std::log(3.5), 1e-12},
      {0.0, 0.3, 1, TVerdict::Neutral, 0.0, 0},
      {2.0, 0.3, 0, TVerdict::ConvergingSlowly, any, 0},
      {1e-6, 0.3, 0, TVerdict::ConvergingSlowly, any, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "k " << c.k << " from " << c.p0);
    const TOrbitAnalysis a = AnalyseOrbit(c.k, c.p0);
    EXPECT_FALSE(a.escaped);
    EXPECT_EQ(a.period, c.period);
    EXPECT_EQ(a.verdict, c.verdict) << VerdictWord(a.verdict);
    if (!std::isnan(c.lyapunov)) {
      EXPECT_NEAR(a.lyapunov, c.lyapunov, c.within);
    }
    EXPECT_LE(a.searched, MaxSearchSteps);
  }
  // An orbit on a repelling cycle: the cycle's own exponent is its multiplier's.
  EXPECT_NEAR(AnalyseOrbit(2.5, 1.0).cycleLyapunov, std::log(1.5), 1e-12);
  EXPECT_NEAR(AnalyseOrbit(2.2, 0.3).cycleLyapunov, std::log(0.16) / 2, 1e-9);
}

TEST(OrbitAnalysis, TheExponentTakesItsOwnStepsAndTheSearchEndsEarlyOnChaos) {
  // However few steps a melody or file has, the exponent averages its own.
  const double twoCycle = std::log(0.16) / 2;
  EXPECT_NEAR(AnalyseOrbit(2.2, 0.3, 1000).lyapunov, twoCycle, 1e-9);
  EXPECT_NEAR(AnalyseOrbit(3, 0.3, 1000, 1000000).lyapunov, std::log(2.0), 0.001);
  // Chaos is known once the exponent is: no million steps for a λ strip's column.
  EXPECT_LE(AnalyseOrbit(3, 0.3).searched, LyapunovSteps);
  // A cycle settled by the transient is found by the first look.
  EXPECT_LE(AnalyseOrbit(2.2, 0.3).searched, LyapunovSteps);
}

TEST(OrbitAnalysis, ACycleIsWhereTheRepeatsHeadWithinTheTolerance) {
  // Stretches x[i] = cycle[i % n] + e q^i: the orbit closes in on the cycle
  // with ratio q a step. Its first point lies e from the cycle.
  const double tol = PeriodTolerance;
  const struct {
    const char* what;
    std::vector<double> cycle;
    double e, q;
    int period;
  } cases[] = {
      {"exact two-cycle", {0.7462, 1.1628}, 0, 0, 2},
      {"two-cycle, closing in from within", {0.7462, 1.1628}, 0.9 * tol, 0.7, 2},
      {"two-cycle, closing in from beyond", {0.7462, 1.1628}, 1.1 * tol, 0.7, 0},
      // Every second step of it closes in 50 times slower than its distance:
      // that is no two-cycle, nor one of a long period.
      {"fixed point, multiplier -0.99, from within", {1.0}, 0.9 * tol, -0.99, 1},
      {"fixed point, multiplier -0.99, from beyond", {1.0}, 1.1 * tol, -0.99, 0},
      {"fixed point, multiplier -0.99, far off", {1.0}, 1e-6, -0.99, 0},
      {"leaving a repelling fixed point", {1.0}, 1e-15, -1.01, 0},
  };
  for (const auto& c : cases) {
    std::vector<double> x(PeriodStretch);
    for (size_t i = 0; i < x.size(); ++i) x[i] = c.cycle[i % c.cycle.size()] + c.e * std::pow(c.q, double(i));
    EXPECT_EQ(SmallestPeriod(x), c.period) << c.what;
  }
  // A chaotic orbit that meets its start again once by chance.
  std::vector<double> chance(PeriodStretch);
  for (size_t i = 0; i < chance.size(); ++i) chance[i] = double(i) / 10;
  chance[7] = chance[0];
  EXPECT_EQ(SmallestPeriod(chance), 0);
  EXPECT_EQ(SmallestPeriod(std::vector<double>(10, 0.5)), 0) << "too short to tell";
}

TEST(OrbitAnalysis, OrbitsThatRunOffAreSaidToEscape) {
  EXPECT_TRUE(AnalyseOrbit(3, -0.01, 100, 100).escaped);
  EXPECT_EQ(AnalyseOrbit(3, -0.01).verdict, TVerdict::Escaped);
  EXPECT_STREQ(VerdictWord(TVerdict::ConvergingSlowly), "konvergiert langsam");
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

TEST(Pitch, LinearIsTheMainWindowsLine) {
  const struct {
    double hertz;  // on the main window's line
    int linear;
  } cases[] = {{100, 100}, {2375, 2375}, {277, 277}, {440, 440}};
  for (const auto& c : cases)
    EXPECT_EQ(ToneFrequency(0.3 + (c.hertz - 100) / 3250, TPitch::Linear, TPRange{0.2, 0.3}), c.linear) << c.hertz;
  // Below the generator's 20 Hz: at its lowest.
  EXPECT_EQ(ToneFrequency(0, TPitch::Linear), 20);
}

TEST(Pitch, TheViewSpansFourOctavesFromA2AndRoundingStaysInThem) {
  // 110 Hz at the view's bottom, 1760 Hz at its top, an octave each quarter:
  // p = s / 32 is s semitones above A2 in the whole 0 ... 1.5. s = 9.4 lies
  // nearer F#3 (185 Hz) than G3 (196 Hz), and nearer G3 than F3 in C major.
  const TPRange whole, zoomed{0.2, 0.3}, empty{0.3, 0.3};
  const struct {
    double p;
    TPRange view;
    int log, semitone, major;
  } cases[] = {
      {0, whole, 110, 110, 110},          {1.5, whole, 1760, 1760, 1760},
      {0.75, whole, 440, 440, 440},       {0.375, whole, 220, 220, 220},
      {9.4 / 32, whole, 189, 185, 196},   {-1, whole, 110, 110, 110},  // below the view: its bottom
      {0.25, zoomed, 440, 440, 440},      {0.3, zoomed, 1760, 1760, 1760},
      {0.1, zoomed, 110, 110, 110},       {1.2, zoomed, 1760, 1760, 1760},
      {0.75, empty, 440, 440, 440},  // no range: the whole one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " in " << c.view.p0 << " ... " << c.view.p1);
    EXPECT_EQ(ToneFrequency(c.p, TPitch::Logarithmic, c.view), c.log);
    EXPECT_EQ(ToneFrequency(c.p, TPitch::Semitones, c.view), c.semitone);
    EXPECT_EQ(ToneFrequency(c.p, TPitch::Major, c.view), c.major);
  }
}

struct MelodyTest : testsupport::RecordingSoundTest {
  QTemporaryDir dir;
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

TEST_F(MelodyTest, LinearPitchGivesTheMainWindowsToneEveryHalfSecond) {
  const std::vector<double> ps = OrbitSteps(2.2, 0.3, 2);
  TMelody linear;
  linear.pitch = TPitch::Linear;
  ASSERT_EQ(WriteMelodyFile(Path("m.wav"), ps, linear), 0);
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
  // on the line; 23.88 and 37.21 semitones above A2 in the whole view: 437
  // and 944 Hz, A4 (440) and A#5 (932) as semitones, A4 and B5 (988) in C
  // major.
  const struct {
    TPitch pitch;
    double low, high;
  } cases[] = {{TPitch::Linear, 1550, 2904},
               {TPitch::Logarithmic, 437, 944},
               {TPitch::Semitones, 440, 932},
               {TPitch::Major, 440, 988}};
  const std::vector<double> ps = OrbitSteps(2.2, 0.74625, 4);
  for (const auto& c : cases) {
    TMelody melody;
    melody.tempo = 3;
    melody.pitch = c.pitch;
    melody.waveform = tonegen::tgTriangle;
    melody.continuous = true;
    ASSERT_EQ(WriteMelodyFile(Path("m.wav"), ps, melody), 0);
    const testsupport::TWav wav = testsupport::ReadWavFile(Path("m.wav"));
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

TEST_F(MelodyTest, EveryNoteOfTheDefaultPitchIsAudible) {
  // On the main window's line p < 0.274 fell under 20 Hz: a third of the
  // chaotic orbit at k = 3 and one note of the three-cycle at k = 2.83.
  const struct {
    double k;
    int steps;
    size_t distinct;  // notes at least 3 % apart
  } cases[] = {{2.83, 12, 3}, {3.0, 40, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    const std::vector<double> orbit = OrbitSteps(c.k, 0.3, 1000 + c.steps);
    const std::vector<double> ps(orbit.end() - c.steps, orbit.end());
    ASSERT_EQ(WriteMelodyFile(Path("m.wav"), ps, TMelody{}), 0);
    const std::vector<int> samples = testsupport::ReadWavFile(Path("m.wav")).Samples();
    const auto tones = testsupport::FindTones(samples, 44100, 5);
    ASSERT_EQ(tones.size(), size_t(c.steps));
    std::vector<double> heard;
    for (const auto& tone : tones) {
      const double f = testsupport::DominantFrequency(samples, tone.begin + 2000, tone.begin + 6000, 44100);
      EXPECT_GE(f, 108);  // 110 Hz, measured
      EXPECT_LE(f, 1780);
      if (std::none_of(heard.begin(), heard.end(), [&](double h) { return std::fabs(h - f) < 0.03 * h; }))
        heard.push_back(f);
    }
    EXPECT_GE(heard.size(), c.distinct);
    if (c.k < 3) {
      EXPECT_EQ(heard.size(), c.distinct);
    }
  }
}

TEST_F(MelodyTest, StepsQueuedOneAfterAnotherAreTheFilesData) {
  // At tempo 8 a step is 5512.5 samples: the steps take 5512 and 5513 in turn.
  TMelody melody;
  melody.tempo = 8;
  melody.pitch = TPitch::Semitones;
  const std::vector<double> ps = OrbitSteps(3, 0.3, 7);
  ASSERT_EQ(WriteMelodyFile(Path("m.wav"), ps, melody), 0);
  const std::vector<uint8_t> data = testsupport::ReadWavFile(Path("m.wav")).data;
  TMelodySteps steps(melody);
  std::vector<uint8_t> queued, step;
  for (size_t n = 0; n < ps.size(); ++n) {
    ASSERT_TRUE(steps.Step(int64_t(n), ps[n], step));
    EXPECT_EQ(step.size(), n % 2 ? 5513u : 5512u) << n;
    queued.insert(queued.end(), step.begin(), step.end());
  }
  EXPECT_EQ(queued, data);
}

TEST_F(MelodyTest, CsvHoldsEveryStepExactly) {
  const std::vector<double> orbit = OrbitSteps(3, 0.3, 100);
  ASSERT_EQ(WriteOrbitCsv(Path("o.csv"), orbit), 0);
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
  const QString path = QString::fromStdString(Path("o.csv"));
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
  EXPECT_EQ(Contents(path.toStdString()), "old contents\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("o.csv")});

  // A pipe is written through, not replaced by a plain file: a picture
  // (the explorer's writer takes the same way) read back at its other end,
  // which is open before, so that nothing waits for anything.
  const QString pipe = QString::fromStdString(Path("pipe.pgm"));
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

  EXPECT_EQ(WriteOrbitCsv(Path("no/such/folder/o.csv"), {0.3}), ENOENT);
  EXPECT_FALSE(QDir(QString::fromStdString(Path("no"))).exists());
  // A melody longer than a WAV file holds is refused before anything is written.
  TMelody slow;
  slow.tempo = 1;
  EXPECT_EQ(WriteMelodyFile(Path("long.wav"), std::vector<double>(size_t(MaxMelodySteps(1)) + 1, 0.5), slow), EFBIG);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("long.wav"))));
}
