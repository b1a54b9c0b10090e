// The explorer window over the recording player: its picture, zoom, pan and
// history, the smallest view, and the selected k that takes the sound from
// the main window.

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "diagram/Verhulst.h"
#include "explorer/ImageExport.h"
#include "tests/support/explorer_fixture.h"

using namespace testsupport;
using density::TDensityView;
using density::WholeView;

namespace {

struct ExplorerTest : ExplorerFormTest {
  void SetUp() override {
    ExplorerFormTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  }
  TExplorerPlot& Plot() { return *explorer->Plot; }
  QPoint At(double fx, double fy) {  // a point at fractions of the picture
    const QRect r = Plot().PictureRect();
    return QPoint(r.left() + static_cast<int>(fx * r.width()), r.top() + static_cast<int>(fy * r.height()));
  }
  // Rows of picture column x that are not white.
  std::vector<int> MarkedRows(int x) {
    std::vector<int> rows;
    const QImage& picture = Plot().Picture();
    for (int y = 0; y < picture.height(); ++y)
      if (picture.constScanLine(y)[x] != 255) rows.push_back(y);
    return rows;
  }
  void Wheel(QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), Plot().mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Plot(), &wheel);
  }
};

}  // namespace

TEST_F(ExplorerTest, OpensBesideTheMainWindowWithTheWholeViewAtDevicePixels) {
  EXPECT_EQ(form->Erkunden1->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
  EXPECT_EQ(explorer->windowTitle(), QStringLiteral("Zweigant – Erkunden"));
  EXPECT_TRUE(explorer->isVisible());
  EXPECT_FALSE(explorer->isModal());
  EXPECT_TRUE(explorer->isWindow());
  EXPECT_EQ(explorer->View(), WholeView);
  const double dpr = Plot().devicePixelRatioF();
  const QSize device = Plot().Picture().size();
  EXPECT_EQ(device, Plot().DevicePictureSize());
  EXPECT_NEAR(device.width(), Plot().PictureRect().width() * dpr, 0.5);
  EXPECT_NEAR(device.height(), Plot().PictureRect().height() * dpr, 0.5);

  // In the middle column (k near 1.5) only the fixed point's row, a third of the way down.
  const auto rows = MarkedRows(device.width() / 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0], device.height() / 3.0, 1.0);
  EXPECT_EQ(Plot().Picture().constScanLine(rows[0])[device.width() / 2], 0);
  EXPECT_TRUE(explorer->ViewText->text().contains(QStringLiteral("k 0.000 … 3.000"))) << explorer->ViewText->text().toStdString();
}

TEST_F(ExplorerTest, ARectangleZoomsTheWheelZoomsAroundThePointerAndTheHistoryWalksBack) {
  // The rectangle over k 1.2 … 1.8 (two fifths to three fifths) and p 0.75 … 1.2.
  QTest::mousePress(&Plot(), Qt::LeftButton, {}, At(0.4, 0.2));
  QTest::mouseMove(&Plot(), At(0.5, 0.3));
  QTest::mouseRelease(&Plot(), Qt::LeftButton, {}, At(0.6, 0.5));
  const TDensityView zoomed = explorer->View();
  EXPECT_NEAR(zoomed.K0, 1.2, 0.01);
  EXPECT_NEAR(zoomed.K1, 1.8, 0.01);
  EXPECT_NEAR(zoomed.P0, 0.75, 0.01);
  EXPECT_NEAR(zoomed.P1, 1.2, 0.01);
  EXPECT_FALSE(explorer->HasSelection()) << "a drag selects no k";
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  // Recomputed at full resolution: the fixed point 1 is one row again, now at 0.2/0.45 of the height.
  const int x = Plot().Picture().width() / 3;
  const auto rows = MarkedRows(x);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0], Plot().Picture().height() * (1.2 - 1.0) / (1.2 - 0.75), 2.0);

  // The wheel keeps the k and p under the pointer where they are.
  const QPoint pointer = At(0.25, 0.5);
  const double k = Plot().KAt(pointer.x()), p = Plot().PAt(pointer.y());
  const double width = explorer->View().K1 - explorer->View().K0;
  Wheel(pointer, 2);
  EXPECT_NEAR(Plot().KAt(pointer.x()), k, 1e-9);
  EXPECT_NEAR(Plot().PAt(pointer.y()), p, 1e-9);
  EXPECT_NEAR(explorer->View().K1 - explorer->View().K0, width * 0.64, 1e-9);

  // Back twice, then forward again and the whole picture in one step.
  EXPECT_EQ(explorer->HistoryDepth(), 2);
  QTest::keyClick(explorer, Qt::Key_Backspace);
  EXPECT_EQ(explorer->View(), zoomed);
  QTest::keyClick(explorer, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(explorer->View(), WholeView);
  EXPECT_FALSE(explorer->BackAction->isEnabled());
  explorer->SetView({2.8, 2.9, 0.1, 0.3});
  QTest::keyClick(explorer, Qt::Key_Home);
  EXPECT_EQ(explorer->View(), WholeView);
}

TEST_F(ExplorerTest, PanningStaysWithinTheRangesAndTheSmallestViewIsSaid) {
  explorer->SetView({2.0, 2.5, 0.5, 1.0});
  Plot().setFocus();
  QTest::keyClick(&Plot(), Qt::Key_PageDown);
  EXPECT_NEAR(explorer->View().K0, 2.05, 1e-12);
  EXPECT_NEAR(explorer->View().K1, 2.55, 1e-12);
  QTest::keyClick(&Plot(), Qt::Key_Up);
  EXPECT_NEAR(explorer->View().P1, 1.05, 1e-12);
  for (int i = 0; i < 20; ++i) QTest::keyClick(&Plot(), Qt::Key_PageDown);
  EXPECT_EQ(explorer->View().K1, 3.0);
  EXPECT_NEAR(explorer->View().K0, 2.5, 1e-12);

  // Dragging with the right button moves the picture with the pointer.
  const TDensityView before = explorer->View();
  QTest::mousePress(&Plot(), Qt::RightButton, {}, At(0.5, 0.5));
  QTest::mouseMove(&Plot(), At(0.6, 0.5));
  QTest::mouseRelease(&Plot(), Qt::RightButton, {}, At(0.6, 0.5));
  EXPECT_NEAR(explorer->View().K0, before.K0 - 0.1 * (before.K1 - before.K0), 0.01 * (before.K1 - before.K0));

  // Zooming in without end stops at about 1e-10 and says so.
  EXPECT_TRUE(explorer->NoteText->text().isEmpty());
  for (int i = 0; i < 60; ++i) Wheel(At(0.5, 0.5), 3);
  const TDensityView v = explorer->View();
  EXPECT_GE(v.K1 - v.K0, 0.99e-10);
  EXPECT_LT(v.K1 - v.K0, 2e-10);
  EXPECT_GE(v.P1 - v.P0, 0.99e-10);
  EXPECT_TRUE(explorer->NoteText->text().contains(QStringLiteral("Kleinste Ansicht")));
  // Still a picture there: the columns are told apart, and the k text has the digits to show it.
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  EXPECT_GE(explorer->ViewText->text().size(), 40);
}

TEST_F(ExplorerTest, AViewReplacedAtOnceLeavesOnlyTheNewPicture) {
  const auto before = Plot().Generation();
  explorer->SetView({2.9, 3.0, 0, 1.5});  // chaos everywhere, abandoned at once
  explorer->SetView({1.4, 1.6, 0, 1.5});  // the fixed point 1 in every column
  EXPECT_EQ(Plot().Generation(), before + 2);
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  const QImage& picture = Plot().Picture();
  for (int x = 0; x < picture.width(); x += 7) {
    const auto rows = MarkedRows(x);
    ASSERT_EQ(rows.size(), 1u) << x;
    EXPECT_NEAR(rows[0], picture.height() / 3.0, 1.0) << x;
  }
}

TEST_F(ExplorerTest, ASelectedKIsHeardInsteadOfTheMainWindowsUntilEscapeOrClosing) {
  explorer->SetView({1.0, 2.0, 0, 1.5});
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  QTest::mouseClick(&Plot(), Qt::LeftButton, {}, At(0.5, 0.5));
  ASSERT_TRUE(explorer->HasSelection());
  EXPECT_NEAR(explorer->SelectedK(), 1.5, 0.01);
  EXPECT_TRUE(form->TonePaused);
  // The explorer's tones go to the output's stream, ahead of the steps shown.
  EXPECT_GE(Count(Kind::QueueStream), 1u);

  sound.Clear();
  form->Timer1Timer();  // the main window's cross steps, silently
  EXPECT_EQ(Count(Kind::Play), 0u);
  EXPECT_FALSE(Panel(1).isEmpty());
  QLocale::setDefault(QLocale::c());
  for (int i = 0; i < 3; ++i) explorer->Orbit->Step();
  EXPECT_EQ(Count(Kind::Play), 0u);
  // The orbit from 0.3 at k ≈ 1.5: 0.3, 0.615, 0.97, then 1.013; the cross and
  // the status show the third step's p, the next step 1.013.
  EXPECT_NEAR(explorer->CurrentP(), 0.97, 0.005);
  EXPECT_NEAR(explorer->Orbit->NextP(), 1.0133, 0.01);
  // k and p as the status shows them, whatever the picture's width, with the
  // user's decimal separator as everywhere else: a point in the C locale.
  const QString status = explorer->SelectionText->text();
  EXPECT_TRUE(status.startsWith(QStringLiteral("Auswahl: k = "))) << status.toStdString();
  const QString shownK = status.section(QStringLiteral("k = "), 1, 1).section(QStringLiteral(", p"), 0, 0);
  EXPECT_NEAR(QLocale::c().toDouble(shownK), explorer->SelectedK(), 1e-3) << status.toStdString();
  const QString shownP = status.section(QStringLiteral("p = "), 1, 1).section(QLatin1Char(' '), 0, 0);
  EXPECT_NEAR(QLocale::c().toDouble(shownP), 0.97, 0.005) << status.toStdString();
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  explorer->Orbit->Step();
  EXPECT_TRUE(explorer->SelectionText->text().contains(QStringLiteral("p = 1,0"))) << "1.0133 in a German locale";

  QTest::keyClick(explorer, Qt::Key_Escape);
  EXPECT_FALSE(explorer->HasSelection());
  EXPECT_FALSE(form->TonePaused);
  sound.Clear();
  form->Timer1Timer();
  explorer->Orbit->Step();
  EXPECT_EQ(Count(Kind::Play), 1u) << "only the main window's tone";
  EXPECT_EQ(Count(Kind::QueueStream), 0u) << "and nothing more of the explorer's";

  QTest::mouseClick(&Plot(), Qt::LeftButton, {}, At(0.7, 0.5));
  EXPECT_TRUE(form->TonePaused);
  explorer->close();
  EXPECT_FALSE(form->TonePaused);
  EXPECT_TRUE(form->isVisible());
}

namespace {

// Waits, handling events, until done() or the deadline has passed.
template <typename Done>
bool WaitUntil(Done done, int milliseconds = 60000) {
  return QTest::qWaitFor(done, milliseconds);
}

}  // namespace

TEST_F(ExplorerTest, ASavedPictureIsThePictureOnScreenAndTheWindowTicksMeanwhile) {
  QTemporaryDir dir;
  explorer->SetView({2.8, 2.9, 0.4, 0.6});  // a thin p range: more steps than the whole view
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  const QImage onScreen = Plot().Picture().convertToFormat(QImage::Format_Grayscale8);

  // A format nobody writes is refused before any work, in German.
  QString reason;
  EXPECT_EQ(explorer->StartImageExport(dir.filePath("bild.xyz"), onScreen.size(), &reason), nullptr);
  EXPECT_TRUE(reason.contains(QStringLiteral("bild.xyz"))) << reason.toStdString();
  EXPECT_TRUE(reason.contains(QStringLiteral("kein Bildformat"))) << reason.toStdString();

  // The picture at the screen's size is the screen's, pixel for pixel.
  TImageExport* job = explorer->StartImageExport(dir.filePath("bild.png"), onScreen.size(), &reason);
  ASSERT_NE(job, nullptr);
  bool written = false, finished = false;
  QObject::connect(job, &TImageExport::Finished, [&](bool ok, const QString&) { written = ok, finished = true; });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  ASSERT_TRUE(written);
  const QImage saved = QImage(dir.filePath("bild.png")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(saved.size(), onScreen.size());
  EXPECT_TRUE(saved == onScreen);

  // A large picture: the orbit goes on stepping while it is computed, and a
  // cancel leaves nothing behind.
  explorer->SelectK(2.2);
  std::vector<double> steps;
  QObject::connect(explorer->Orbit, &TSelectedOrbit::Stepped, [&](double, double p) { steps.push_back(p); });
  // The recording player hears whatever is queued every 20 ms: steps come fast.
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [&] { sound.StreamHeard = sound.StreamEnd; });
  clock.start(20);
  job = explorer->StartImageExport(dir.filePath("gross.png"), QSize(4000, 4000), &reason);
  ASSERT_NE(job, nullptr);
  finished = false;
  QObject::connect(job, &TImageExport::Finished, [&](bool ok, const QString& why) {
    written = ok, finished = true, reason = why;
  });
  ASSERT_TRUE(WaitUntil([&] { return steps.size() >= 3; }, 20000)) << "the window stood still";
  EXPECT_FALSE(finished);
  job->Cancel();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_FALSE(written);
  EXPECT_TRUE(reason.isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.png")});

  // An unwritable place is said in German, and nothing is left there either.
  job = explorer->StartImageExport(dir.filePath("kein/Ordner/bild.png"), QSize(32, 16), &reason);
  ASSERT_NE(job, nullptr);
  finished = false;
  QObject::connect(job, &TImageExport::Finished, [&](bool ok, const QString& why) {
    written = ok, finished = true, reason = why;
  });
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, QStringLiteral("Der Ordner existiert nicht."));
}

TEST_F(ExplorerTest, AtTheSmallestViewZoomingInChangesNothingAndTheLabelsGetTheirRoom) {
  for (int i = 0; i < 60; ++i) Wheel(At(0.5, 0.5), 3);
  const TDensityView smallest = explorer->View();
  const int depth = explorer->HistoryDepth();
  for (int i = 0; i < 5; ++i) Wheel(At(0.3, 0.7), 1);
  EXPECT_EQ(explorer->View(), smallest);
  EXPECT_EQ(explorer->HistoryDepth(), depth);
  // The p labels there have ten decimals and more: the picture moves right to
  // hold them beside the axis title.
  const QString label = diagram::UserFixed(smallest.P1, 11);
  EXPECT_GE(Plot().PictureRect().left(), Plot().fontMetrics().horizontalAdvance(label) + Plot().fontMetrics().height());
}

TEST_F(ExplorerTest, TheStatusBarShowsTheCrosssPAfterAZoomBetweenTwoSteps) {
  QLocale::setDefault(QLocale::c());
  explorer->SelectK(1.5);
  explorer->Orbit->Step();
  explorer->Orbit->Step();  // the cross at 0.615
  explorer->SetView({1.0, 2.0, 0, 1.5});
  EXPECT_TRUE(explorer->SelectionText->text().endsWith(QStringLiteral("p = 0.6150"))) << explorer->SelectionText->text().toStdString();
}

namespace {
// The regions a widget is asked to paint.
struct TPaintRecorder : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};
}  // namespace

TEST_F(ExplorerTest, AStepRepaintsOnlyWhereTheCrossWasAndIs) {
  explorer->SelectK(2.2);  // the two-cycle: the cross jumps between 0.746 and 1.163
  explorer->Orbit->Step();
  QApplication::processEvents();
  TPaintRecorder recorder;
  Plot().installEventFilter(&recorder);
  for (int n = 0; n < 4; ++n) {
    explorer->Orbit->Step();
    QApplication::processEvents();
  }
  Plot().removeEventFilter(&recorder);
  ASSERT_FALSE(recorder.painted.isEmpty());
  const QRect box = recorder.painted.boundingRect();
  EXPECT_LT(box.width(), 40) << "the k line and the cross, not the picture";
}

TEST_F(ExplorerTest, WhileANewPictureRendersTheOldOneStandsMappedIntoTheNewView) {
  // The fixed point's row (p = 1 for k 1 … 2) stays where p = 1 lies in the
  // new view before anything of the new picture has arrived.
  explorer->SetView({1.2, 1.8, 0.5, 1.5});
  ASSERT_NO_FATAL_FAILURE(WaitForPicture());
  explorer->SetView({1.2, 1.8, 0.9, 1.3});
  const QImage& mapped = Plot().Picture();
  const int x = mapped.width() / 2;
  const auto rows = MarkedRows(x);
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(rows.front(), mapped.height() * (1.3 - 1.0) / 0.4, 2.5);
}
