// The orbit panel offscreen: its analysis texts, its pictures following the
// steps, the λ strip, and the exports without their dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "diagram/Verhulst.h"
#include "tests/support/explorer_fixture.h"
#include "tests/support/tonegen_fixture.h"
#include "tests/support/signal_analysis.h"
#include "tests/support/wav_reader.h"
#include "explorer/OrbitPanel.h"
#include "explorer/SelectedOrbit.h"

using orbit::TOrbitAnalysis;

namespace {

// Waits, handling events, until done() or about ten seconds have passed.
template <typename Done>
bool WaitFor(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

int PixelsOf(const QImage& image, QColor colour, int within = 40) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
           within;
    }
  return n;
}

// The panel over an orbit's owner, as the explorer has them.
struct PanelTest : testsupport::RecordingSoundTest {
  std::unique_ptr<TSelectedOrbit> orbit;
  std::unique_ptr<TOrbitPanel> panel;
  void SetUp() override {
    RecordingSoundTest::SetUp();
    orbit = std::make_unique<TSelectedOrbit>();
    panel = std::make_unique<TOrbitPanel>(*orbit);
    panel->resize(700, 500);
    panel->show();
  }
  void TearDown() override {
    panel.reset();
    orbit.reset();
    RecordingSoundTest::TearDown();
  }
  // One step of the owner: the p it shows.
  double Step() {
    orbit->Step();
    return orbit->ShownP();
  }
};

}  // namespace

TEST(OrbitPanelTexts, PeriodExponentAndVerdictInGerman) {
  const struct {
    double k, p0;
    const char* period;
    const char* lyapunov;
  } cases[] = {
      {1.5, 0.3, "Periode 1", "λ = −0,693 (stabil)"},
      {2.2, 0.3, "Periode 2", "λ = −0,916 (stabil)"},
      {2.83, 0.3, "Periode 3", "λ = −0,370 (stabil)"},
      {3.0, 0.3, "keine Periode bis 1024", "λ = 0,693 (chaotisch)"},
      {0.0, 0.3, "Periode 1", "λ = 0,000 (neutral)"},
      // Started on the repelling fixed points of k = 2.5: ln|1 − 2.5| and ln 3.5.
      {2.5, 1.0, "Periode 1", "λ = 0,405 (instabil)"},
      {2.5, 0.0, "Periode 1", "λ = 1,253 (instabil)"},
      // Just below the first doubling: stable, found however slowly it settles.
      {1.99, 0.3, "Periode 1", "λ = −0,010 (stabil)"},
  };
  for (const auto& c : cases) {
    const TOrbitAnalysis a = orbit::AnalyseOrbit(c.k, c.p0, 1000, 100000);
    EXPECT_EQ(TOrbitPanel::PeriodText(a), QString::fromUtf8(c.period)) << c.k;
    EXPECT_EQ(TOrbitPanel::LyapunovText(a, QLatin1Char(',')), QString::fromUtf8(c.lyapunov)) << c.k << " " << c.p0;
  }
  EXPECT_EQ(TOrbitPanel::PeriodText(orbit::AnalyseOrbit(3, 1.4, 10, 10)), QStringLiteral("Die Bahn läuft ins Unendliche"));
}

TEST_F(PanelTest, PicturesFollowEveryStepOfTheSelectedOrbit) {
  orbit->Step();  // nothing selected: no step
  EXPECT_TRUE(orbit->Trace().shown.empty());
  EXPECT_EQ(panel->PeriodLabel->text(), QStringLiteral("Kein k gewählt"));
  orbit->Select(2.2);
  // The test takes the steps: the recording player's clock never reaches a queued one.
  EXPECT_EQ(panel->PeriodLabel->text(), QStringLiteral("Periode 2"));
  // The main window's cursor: p0 first, then each step of the map.
  double p = 0.3;
  for (int n = 0; n < 30; ++n) {
    EXPECT_EQ(Step(), p) << n;
    p = diagram::Verhulst(2.2, p);
  }
  const QImage cobweb = panel->Cobweb->Picture(), series = panel->TimeSeries->Picture();
  EXPECT_EQ(cobweb.size(), panel->Cobweb->size() * panel->Cobweb->devicePixelRatioF());
  EXPECT_GT(PixelsOf(cobweb, QColor(200, 0, 0)), 20);  // the staircase and its newest point
  EXPECT_GT(PixelsOf(series, QColor(0, 128, 0)), 10);  // the current step's cross
  orbit->Step();
  EXPECT_NE(panel->TimeSeries->Picture(), series);  // redrawn at the step, not at a paint

  // For a projector the staircase and the cross grow thicker, and back.
  panel->Cobweb->SetLineScale(2.5);
  panel->TimeSeries->SetLineScale(2.5);
  EXPECT_GT(PixelsOf(panel->Cobweb->Picture(), QColor(200, 0, 0)), 2 * PixelsOf(cobweb, QColor(200, 0, 0)));
  EXPECT_GT(PixelsOf(panel->TimeSeries->Picture(), QColor(0, 128, 0)), 2 * PixelsOf(series, QColor(0, 128, 0)));
  panel->Cobweb->SetLineScale(1);
  panel->TimeSeries->SetLineScale(1);

  // The second iterate adds its curve; a new start value restarts the orbit.
  const int before = PixelsOf(panel->Cobweb->Picture(), QColor(60, 60, 220), 60);
  panel->SecondIterate->setChecked(true);
  EXPECT_GT(PixelsOf(panel->Cobweb->Picture(), QColor(60, 60, 220), 60), before + 50);
  // The start value is asked of the owner, which starts the orbit there once.
  int restarts = 0;
  QObject::connect(orbit.get(), &TSelectedOrbit::Restarted, [&] { ++restarts; });
  panel->StartBox->setValue(0.5);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(orbit->Trace().shown.empty());
  EXPECT_EQ(Step(), 0.5);
}

TEST_F(PanelTest, TheQueuedToneFollowsTheSoundOptions) {
  // The first step's sound as the owner queues it on the output's stream:
  // the tone, then silence to the step's end.
  const auto firstBlock = [&] {
    const auto blocks = sound.CallsOf(testsupport::Kind::QueueStream);
    EXPECT_FALSE(blocks.empty());
    std::vector<int> samples;
    if (blocks.empty()) return samples;
    for (uint8_t b : blocks.front().imageBytes) samples.push_back(int(b) - 128);
    return samples;
  };
  const auto toneLength = [](const std::vector<int>& samples) {
    size_t end = samples.size();
    while (end > 0 && samples[end - 1] == 0) --end;
    return end;
  };
  orbit->Select(1.0);  // from 0.3
  std::vector<int> samples = firstBlock();
  EXPECT_EQ(samples.size(), 22050u);  // a step at tempo 2
  // p = 0.3 on the band, 110 Hz at p = 0 to 1760 Hz at 1.5: 192 Hz, for 400 ms.
  EXPECT_NEAR(testsupport::DominantFrequency(samples, 2000, 16000, 44100), 192, 1);
  EXPECT_NEAR(double(toneLength(samples)), 0.4 * 44100, 441);
  EXPECT_EQ(orbit->PitchOf(0.3), 192);

  panel->TempoBox->setValue(5);
  panel->WaveformBox->setCurrentIndex(3);
  panel->PitchBox->setCurrentIndex(2);
  panel->PureSound->setChecked(true);
  EXPECT_EQ(orbit->Player()->Tempo(), 5);
  EXPECT_EQ(orbit->Melody().waveform, tonegen::tgSawtooth);
  EXPECT_TRUE(orbit->Melody().continuous);
  sound.Clear();
  orbit->Select(1.0);
  samples = firstBlock();
  EXPECT_EQ(samples.size(), 8820u);
  EXPECT_NEAR(testsupport::DominantFrequency(samples, 500, 6500, 44100), 196, 1);  // G3: the band's pitch in C major
  EXPECT_NEAR(double(toneLength(samples)), 0.16 * 44100, 441);
}

TEST_F(PanelTest, TheWindowsOwnToneSwitchAndVolume) {
  const auto loudest = [&] {
    int peak = 0;
    for (const auto& block : sound.CallsOf(testsupport::Kind::QueueStream))
      for (uint8_t b : block.imageBytes) peak = std::max(peak, std::abs(int(b) - 128));
    return peak;
  };
  panel->SoundOnBox->setChecked(false);
  orbit->Select(2.2);
  const double first = Step();
  const double second = Step();
  EXPECT_NE(first, second);  // muted, the orbit goes on
  EXPECT_EQ(loudest(), 0);

  panel->SoundOnBox->setChecked(true);
  panel->VolumeSlider->setValue(30);
  sound.Clear();
  orbit->Select(2.2);
  EXPECT_GT(loudest(), 20);
  const auto volumes = sound.CallsOf(testsupport::Kind::SetVolume);
  ASSERT_FALSE(volumes.empty());
  const uint32_t half = 30 * 65535 / 100;
  EXPECT_EQ(volumes.back().volume, half + (half << 16));  // both sides at 30 %
}

TEST_F(PanelTest, ExportsWriteWhatIsHeardAndSeen) {
  QTemporaryDir dir;
  EXPECT_TRUE(panel->SaveMelodyTo(dir.filePath("m.wav"), 3));  // no k yet: a reason
  orbit->Select(2.2);
  orbit->Step();  // the next steps start after the one shown
  ASSERT_FALSE(panel->SaveMelodyTo(dir.filePath("m.wav"), 3));
  EXPECT_EQ(testsupport::ReadWavFile(dir.filePath("m.wav").toStdString()).data.size(), 3u * 22050);
  ASSERT_FALSE(panel->SaveOrbitTo(dir.filePath("o.csv"), 2));
  QFile csv(dir.filePath("o.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll(), "n,p\n0,0.29999999999999999\n1,0.76200000000000001\n2,1.1609832\n");

  const auto unwritable = panel->SaveOrbitTo(dir.filePath("no/such/o.csv"), 2);
  ASSERT_TRUE(unwritable);
  EXPECT_FALSE(unwritable->isEmpty());
}

TEST_F(PanelTest, StripShowsTheExponentPerColumnAndANewRangeCancelsTheOld) {
  TLyapunovStrip strip;
  strip.resize(300, 64);
  strip.show();
  strip.SetRange(0, 3);
  strip.SetRange(1.2, 1.8);  // only fixed points here: stable everywhere
  ASSERT_TRUE(WaitFor([&] { return !strip.Computing(); }));
  ASSERT_EQ(strip.Values().size(), size_t(300 * strip.devicePixelRatioF()));
  for (float lambda : strip.Values()) EXPECT_LT(lambda, 0);
  // ln|1 - k| at the fixed point 1: ln 0.5 in the middle column.
  EXPECT_NEAR(strip.Values()[150], std::log(0.5), 0.01);
  strip.SetRange(2.95, 3);  // chaotic nearly everywhere
  ASSERT_TRUE(WaitFor([&] { return !strip.Computing(); }));
  int chaotic = 0;
  for (float lambda : strip.Values()) chaotic += lambda > 0;
  EXPECT_GT(chaotic, 250);
}

// In the explorer, as the main window opens it.
struct ExplorerOrbitTest : testsupport::ExplorerFormTest {
  TOrbitPanel* panel = nullptr;
  void SetUp() override {
    ExplorerFormTest::SetUp();
    if (HasFatalFailure()) return;
    panel = explorer->Panel;
  }
};

TEST_F(ExplorerOrbitTest, ThePanelFollowsTheExplorersOrbitAndSetsItsSound) {
  TSelectedOrbit& orbit = *explorer->Orbit;
  explorer->SelectK(2.83);
  EXPECT_EQ(panel->PeriodLabel->text(), QStringLiteral("Periode 3"));
  std::vector<double> shown;
  QObject::connect(&orbit, &TSelectedOrbit::Stepped, [&](double, double p) { shown.push_back(p); });
  for (int i = 0; i < 5; ++i) orbit.Step();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], 0.3);
  EXPECT_EQ(explorer->CurrentP(), shown.back());  // the cross's p
  EXPECT_EQ(orbit.Trace().shown.back(), shown.back());  // what the panel draws

  panel->TempoBox->setValue(4);
  panel->WaveformBox->setCurrentIndex(1);
  panel->PitchBox->setCurrentIndex(1);
  EXPECT_EQ(orbit.Player()->Tempo(), 4);
  EXPECT_EQ(orbit.Melody().waveform, tonegen::tgSquare);
  EXPECT_EQ(orbit.Melody().pitch, orbit::TPitch::Semitones);
  // A zoom moves the band with the view: p = 0.4 at the bottom of 0.4 … 0.6 is its lowest note.
  explorer->SetView({2.8, 2.9, 0.4, 0.6});
  EXPECT_EQ(orbit.PitchOf(0.4), 110);
  EXPECT_EQ(orbit.PitchOf(0.6), 1760);

  // A new start value starts the explorer's orbit there.
  panel->StartBox->setValue(0.5);
  EXPECT_EQ(explorer->CurrentP(), 0.5);
  explorer->ClearSelection();
  EXPECT_EQ(panel->PeriodLabel->text(), QStringLiteral("Kein k gewählt"));
}

TEST_F(ExplorerOrbitTest, TheStripFollowsTheViewUnderThePicture) {
  TLyapunovStrip* strip = explorer->Strip;
  explorer->SetView({1.2, 1.8, 0, 1.5});
  ASSERT_TRUE(WaitFor([&] { return !strip->Computing(); }));
  EXPECT_EQ(strip->width(), explorer->Plot->PictureRect().width());
  for (float lambda : strip->Values()) EXPECT_LT(lambda, 0);
}
