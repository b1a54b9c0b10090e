// Steering the explorer finely: one turn of the wheel is one step of the
// history, the status bar follows the pointer, and a keyboard step of k into
// a new period or verdict is heard as a short landmark before the orbit.

#include <gtest/gtest.h>

#include <QLabel>
#include <QWheelEvent>

#include "program/Language.h"
#include "tests/support/explorer_fixture.h"
#include "tests/support/wav_reader.h"

using namespace testsupport;

namespace {

struct ExplorerSteeringTest : ExplorerFormTest {
  TExplorerPlot& Plot() { return *explorer->Plot; }
  QPoint At(double fx, double fy) {
    const QRect r = Plot().PictureRect();
    return QPoint(r.left() + static_cast<int>(fx * r.width()), r.top() + static_cast<int>(fy * r.height()));
  }
  void Wheel(QPoint at) {
    QWheelEvent wheel(QPointF(at), Plot().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Plot(), &wheel);
  }
  // The lengths in milliseconds of the sounds played since the last Clear.
  std::vector<int> PlayedMs() {
    std::vector<int> lengths;
    for (const auto& call : sound.CallsOf(Kind::Play)) {
      const TWav wav = ReadWav(call.imageBytes.data(), call.imageBytes.size());
      lengths.push_back(int(wav.data.size() * 1000 / wav.byteRate));
    }
    return lengths;
  }
};

}  // namespace

TEST_F(ExplorerSteeringTest, OneTurnOfTheWheelIsOneStepOfTheHistory) {
  for (int notch = 0; notch < 4; ++notch) Wheel(At(0.5, 0.5));
  EXPECT_EQ(explorer->HistoryDepth(), 1);
  EXPECT_NEAR(explorer->View().K1 - explorer->View().K0, 3 * 0.8 * 0.8 * 0.8 * 0.8, 1e-9) << "every notch zooms";
  QTest::qWait(600);  // a pause: the next notch is a turn of its own
  Wheel(At(0.5, 0.5));
  EXPECT_EQ(explorer->HistoryDepth(), 2);
  explorer->Back();
  EXPECT_NEAR(explorer->View().K1 - explorer->View().K0, 3 * 0.8 * 0.8 * 0.8 * 0.8, 1e-9);
  explorer->Back();
  EXPECT_EQ(explorer->View(), density::WholeView);
}

TEST_F(ExplorerSteeringTest, TheStatusBarShowsKAndPUnderThePointer) {
  // A quarter across and half-way down the whole view: k 0.75, p 0.75.
  QTest::mouseMove(&Plot(), At(0.25, 0.5));
  const QString text = explorer->PointerText->text();
  ASSERT_TRUE(text.startsWith(QStringLiteral("Zeiger: k = "))) << text.toStdString();
  const double k = text.section(QStringLiteral("k = "), 1, 1).section(QLatin1Char(','), 0, 0).toDouble();
  const double p = text.section(QStringLiteral("p = "), 1, 1).toDouble();
  EXPECT_NEAR(k, 0.75, 0.01) << text.toStdString();
  EXPECT_NEAR(p, 0.75, 0.01) << text.toStdString();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Plot(), &leave);
  EXPECT_TRUE(explorer->PointerText->text().isEmpty());
}

TEST_F(ExplorerSteeringTest, ANewPeriodOrVerdictIsHeardAsALandmarkBeforeTheOrbit) {
  // The fixed point gives way to the two-cycle at k = 2, that to the
  // four-cycle at k = √6 ≈ 2.449; chaos lies past k ≈ 2.57.
  struct TRow {
    const char* what;
    double from, to;
    bool landmarksOn, heard;
  } rows[] = {
      {"fixed point to two-cycle", 1.98, 2.02, true, true},
      {"two-cycle to four-cycle", 2.44, 2.46, true, true},
      {"four-cycle to chaos", 2.5, 2.7, true, true},
      {"within the two-cycle", 2.1, 2.2, true, false},
      {"switched off", 1.98, 2.02, false, false},
  };
  for (const TRow& row : rows) {
    explorer->LandmarkAction->setChecked(row.landmarksOn);
    explorer->Orbit->Select(row.from);
    explorer->Orbit->Step();
    sound.Clear();
    explorer->Orbit->StepTo(row.to);
    // The landmark is a short sound of its own; the orbit's tones go to the
    // output's stream, and after a landmark only once it is over.
    const std::vector<int> lengths = PlayedMs();
    if (row.heard) {
      ASSERT_EQ(lengths.size(), 1u) << row.what;
      EXPECT_LT(lengths.front(), 100) << row.what;
      EXPECT_EQ(Count(testsupport::Kind::QueueStream), 0u) << row.what;
      ASSERT_TRUE(QTest::qWaitFor([&] { return Count(testsupport::Kind::QueueStream) > 0; }, 2000)) << row.what;
    } else {
      EXPECT_TRUE(lengths.empty()) << row.what;
      EXPECT_GT(Count(testsupport::Kind::QueueStream), 0u) << row.what;
    }
  }
  // A keyboard step only: a k chosen by other means is no step along the cascade.
  explorer->LandmarkAction->setChecked(true);
  explorer->Orbit->Select(1.98);
  sound.Clear();
  explorer->Orbit->Select(2.02);
  EXPECT_TRUE(PlayedMs().empty());
}

TEST_F(ExplorerSteeringTest, AtItsSmallestNothingIsCutInEitherLanguage) {
  explorer->Orbit->Select(2.83);
  explorer->Orbit->Step();
  for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
    UseLanguage(language);
    QTest::mouseMove(&Plot(), At(0.5, 0.5));
    explorer->resize(1, 1);  // as far as it goes (the offscreen screen is 800 pixels wide)
    ASSERT_NO_FATAL_FAILURE(WaitForPicture());  // the progress bar gone again
    QApplication::processEvents();
    EXPECT_LE(explorer->width(), TExplorerForm::MinimumWidth);
    for (const QLabel* label : {explorer->ViewText, explorer->SelectionText, explorer->PointerText})
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    // The panel keeps the room of its texts; what does not fit scrolls.
    EXPECT_GE(explorer->Panel->width(), explorer->Panel->minimumSizeHint().width());
    EXPECT_GE(explorer->Panel->height(), explorer->Panel->minimumSizeHint().height());
  }
  UseLanguage(TLanguage::German);
}
