// The main window driven as a user drives it: start-up, ticks, scrolling,
// the sound toggle, the volume slider, a short window and the end.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QScreen>
#include <QTimer>

#include "tests/support/form_fixture.h"

using namespace testsupport;

namespace {
// Red marks the column of the chosen scroll position and Green draws the cross; CrossRow and the
// At checks compare pixels exactly against these two colours, so a change of shade in the form
// breaks every test that uses them.
const QColor Red(255, 0, 0), Green(0, 128, 0);

// The row of the cross's centre in column x, found by its green pixels.
int CrossRow(const TForm1& form, int x) {
  // The search runs down the whole column and returns the first row where the centre and the two
  // left arm ends, five pixels up and five pixels down, are green. Other green pixels in the
  // column therefore do not match.
  auto& canvas = form.Image1->Canvas();
  for (int y = 0; y < canvas.Height(); ++y)
    if (canvas.Pixel(x, y) == Green && canvas.Pixel(x - 5, y - 5) == Green && canvas.Pixel(x - 5, y + 5) == Green)
      return y;
  // -1 means no cross is centred in this column. The tests use it for a cross that was wiped or
  // clipped.
  return -1;
}
}  // namespace

// Create() alone builds the form without showing it. The diagram is drawn only on the first show,
// which is why DiagramDrawn flips from false to true between the two halves.
TEST_F(FormTest, StartUpState) {
  Create();
  EXPECT_EQ(Panel(0), "k: 0.00");
  EXPECT_EQ(Panel(1), "");
  // The scroll bar starts at its minimum of 20, which the status bar shows as k 0.00.
  EXPECT_EQ(form->ScrollBar1->value(), 20);
  EXPECT_EQ(form->ScrollBar1->minimum(), 20);
  EXPECT_EQ(form->ScrollBar1->maximum(), 680);
  EXPECT_FALSE(form->DiagramDrawn);
  EXPECT_TRUE(form->SoundOn);
  EXPECT_EQ(At(20, 0), Red) << "the start-up red line on the blank image";
  // Saved, then 100 % / 100 %, then the stored 50 % left and right.
  EXPECT_EQ(Volumes(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFF7FFF, 0x7FFF7FFF}));
  // These are the tone generator's start-up settings. Duration() of 400 matches the 400 ms tone
  // length the explorer tests measure for their own player.
  EXPECT_EQ(form->ToneGen1->Duration(), 400);
  EXPECT_EQ(form->ToneGen1->Sustain(), 100);
  EXPECT_EQ(form->ToneGen1->Resolution(), tonegen::tg8Bit);
  EXPECT_EQ(form->ToneGen1->Quality(), tonegen::tgLoQ);
  EXPECT_FALSE(form->ToneGen1->Loading());

  // After show the Backup image holds the drawn diagram. Other tests compare canvas pixels with it
  // to tell whether the diagram shows through or an overlay was painted over it.
  form->show();
  EXPECT_TRUE(form->DiagramDrawn);
  EXPECT_EQ(form->Backup->Pixel(20, 424), Red);
  EXPECT_EQ(form->Backup->Pixel(20, 423), QColor(0, 0, 255));
}

TEST_F(FormTest, LayoutMenuAndCaption) {
  CreateAndShow();
  EXPECT_TRUE(form->windowTitle().startsWith("Iteration der Verhulst-Gleichung"));
  EXPECT_EQ(form->Image1->geometry(), QRect(8, 0, 681, 425));
  EXPECT_EQ(form->ScrollBar1->geometry(), QRect(8, 432, 681, 17));
  EXPECT_EQ(form->Image1->Canvas().Width(), 681);
  // This is the window's height less the menu bar, so it stays independent of the platform's menu
  // height.
  EXPECT_EQ(form->height() - form->MainMenu1->height(), 471) << "client area below the menu bar";
  EXPECT_EQ(form->width(), 694);
  // Panel 0 is 50 pixels wide from the bar's left end; panel 1 runs from there to the right end.
  const QRect panel0 = form->StatusBar1->Panel(0)->geometry(), panel1 = form->StatusBar1->Panel(1)->geometry();
  EXPECT_EQ(panel0.x(), 0);
  EXPECT_EQ(panel0.width(), 50);
  EXPECT_EQ(panel1.x(), 50);
  // The right end is checked to within 20 pixels of the bar's width to leave room for the size
  // grip.
  EXPECT_GE(panel1.right(), form->StatusBar1->width() - 20) << "up to the size grip";
  EXPECT_TRUE(form->ScrollBar1->hasFocus() || form->focusWidget() == form->ScrollBar1);

  QStringList bar;
  for (QAction* action : form->MainMenu1->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"&Datei", "&Ton aus", "&Einstellungen", "E&rkunden", "&?"}));
  // Ton aus is an action placed directly on the menu bar, so it has no submenu.
  EXPECT_EQ(form->Tonaus->menu(), nullptr) << "a command right on the bar";
  EXPECT_EQ(form->Datei1->actions().size(), 1);
  EXPECT_EQ(form->Beenden1->text(), "&Beenden");
  const auto help = form->Info1->actions();
  ASSERT_EQ(help.size(), 3);
  EXPECT_EQ(help[0]->text(), "&Kurzbeschreibung");
  EXPECT_TRUE(help[1]->isSeparator());
  EXPECT_EQ(help[2]->text(), "&Info");
  // Timer1Timer is called by hand in most tests; the 500 ms interval matters only where the timer
  // is started for real.
  EXPECT_EQ(form->Timer1->interval(), 500);
}

TEST_F(FormTest, FirstTicksAtKZero) {
  CreateAndShow();
  // At k 0 the orbit stays at its start value, so every tick shows the same population, row and
  // pitch, and plays exactly one tone.
  for (int tick = 0; tick < 3; ++tick) {
    sound.Clear();
    form->Timer1Timer();
    EXPECT_EQ(Panel(1), "Population: 30.00 %");
    // Column 20 is the k 0 column. Row 323 is where p = 0.3 lands.
    EXPECT_EQ(CrossRow(*form, 20), 323);
    EXPECT_EQ(At(10, 313), Green);
    EXPECT_EQ(At(29, 332), Green);
    // The diagonal arm runs from (10, 313) through the centre to (29, 332), ten pixels on one side
    // and nine on the other. The pixel at offset +10 must still equal the backup diagram.
    EXPECT_EQ(At(30, 333), form->Backup->Pixel(30, 333)) << "the end point is not drawn";
    EXPECT_EQ(form->ToneGen1->Frequency(), 100);
    const auto plays = sound.CallsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].flags, platform::SND_MEMORY | platform::SND_ASYNC);
    // The played image is a 44-byte header, the size of a canonical WAV header, followed by the
    // sample data for one tone.
    EXPECT_EQ(plays[0].imageBytes.size(), 44u + 17640u);
  }
}

TEST_F(FormTest, DecimalCommaInTheStatusBar) {
  // The German default locale makes both panels use a decimal comma. This checks that the form
  // formats with the default locale rather than with a fixed point character.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CreateAndShow();
  EXPECT_EQ(Panel(0), "k: 0,00");
  form->Timer1Timer();
  EXPECT_EQ(Panel(1), "Population: 30,00 %");
  // For example, (505 − 20) / 660 × 3 = 2.2045, which is shown as 2,20.
  form->ScrollBar1->setValue(505);
  EXPECT_EQ(Panel(0), "k: 2,20");
}

TEST_F(FormTest, ScrollTo505SettlesIntoATwoCycle) {
  CreateAndShow();
  form->ScrollBar1->setValue(505);
  EXPECT_EQ(Panel(0), "k: 2.20");
  // After the first two ticks the rows alternate between 91 and about 202, a period-2 orbit. The
  // higher row means the smaller p.
  const int rows[] = {323, 199, 91, 202, 91, 203, 91, 203, 91, 203};
  // The pitches settle in step with the rows: high tones on row 91 and low tones on rows 202 to
  // 203.
  const int tones[] = {100, 1602, 2899, 1560, 2904, 1550, 2905, 1548, 2905, 1548};
  for (int tick = 0; tick < 10; ++tick) {
    form->Timer1Timer();
    EXPECT_EQ(CrossRow(*form, 505), rows[tick]) << "tick " << tick + 1;
    EXPECT_EQ(form->ToneGen1->Frequency(), tones[tick]) << "tick " << tick + 1;
    EXPECT_EQ(At(505, 0), Red);
    EXPECT_EQ(At(505, 424), Red);
  }
}

TEST_F(FormTest, ScrollTo680IsChaoticAndLowTonesAreRaisedTo20Hz) {
  CreateAndShow();
  form->ScrollBar1->setValue(680);
  EXPECT_EQ(Panel(0), "k: 3.00");
  // These values are the population texts of six successive ticks at k 3.00, starting from the 30
  // % start value.
  const char* texts[] = {"30.00", "92.90", "112.65", "69.96", "132.91", "1.88"};
  for (const char* text : texts) {
    form->Timer1Timer();
    EXPECT_EQ(Panel(1), QString("Population: %1 %").arg(text));
  }
  // The cross is centred on the last column, 680, so its right half is cut off. Searching at
  // column 669 finds no centre.
  EXPECT_EQ(CrossRow(*form, 680 - 11), -1) << "the cross is clipped at the right edge";
  // At (670, 389), ten columns left of the centre column 680, an arm pixel still shows, so the
  // part of the cross inside the image is drawn.
  EXPECT_EQ(At(670, 389), Green);
  EXPECT_EQ(form->ToneGen1->Frequency(), 20) << "-814 Hz raised to the bottom of the range";
}

// Every change of the scroll position resets the orbit to 30 %, which is why the next tick again
// shows row 323. It also restores the old column and cross from the backup.
TEST_F(FormTest, EveryScrollChangeRestartsTheOrbitAndWipesTheOverlay) {
  CreateAndShow();
  form->ScrollBar1->setValue(21);
  EXPECT_EQ(Panel(0), "k: 0.00");
  form->ScrollBar1->setValue(505);
  form->Timer1Timer();
  form->Timer1Timer();
  form->Timer1Timer();
  EXPECT_EQ(CrossRow(*form, 505), 91);
  // The previous cross at column 505 and its red line must vanish, even though the new column is
  // only one pixel away.
  form->ScrollBar1->setValue(506);
  EXPECT_EQ(CrossRow(*form, 505), -1) << "the old cross is gone";
  EXPECT_NE(At(505, 0), Red) << "and the old line";
  EXPECT_EQ(At(506, 0), Red);
  form->Timer1Timer();
  EXPECT_EQ(Panel(1), "Population: 30.00 %");
  EXPECT_EQ(CrossRow(*form, 506), 323);
}

// Each of these keys moves the bar by one column, PageUp and PageDown included. End and Home jump
// to 680 and 20.
TEST_F(FormTest, KeysMoveTheScrollBarByOneColumn) {
  CreateAndShow();
  QWidget* bar = form->ScrollBar1;
  const struct {
    Qt::Key key;
    int expected;
  } rows[] = {{Qt::Key_Right, 21}, {Qt::Key_PageDown, 22}, {Qt::Key_Left, 21},
              {Qt::Key_PageUp, 20}, {Qt::Key_End, 680},    {Qt::Key_Home, 20}};
  for (const auto& row : rows) {
    QTest::keyClick(bar, row.key);
    EXPECT_EQ(form->ScrollBar1->value(), row.expected) << row.key;
  }
  // The last key, Home, returns the bar to 20, so the stored k is back at exactly zero.
  EXPECT_EQ(form->KSelected, 0.0);
}

// The window has to be active before focus can be checked at all, so the test waits for activation
// before anything else.
TEST_F(FormTest, TheScrollBarKeepsTheFocusThroughClicksAndTab) {
  CreateAndShow();
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  QStringList focusable;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus && w->isVisible()) focusable << w->objectName();
  // Only widgets that are both visible and accept focus are counted. The scroll bar must be the
  // only one.
  EXPECT_EQ(focusable.join(", ").toStdString(), "ScrollBar1") << "the window's only focusable control";

  // A click into the picture must not take the focus away. The scroll bar keeps reacting to arrow
  // keys afterwards.
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(QApplication::focusWidget(), form->ScrollBar1) << "after a click into the picture";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->ScrollBar1) << "after Tab";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(form->ScrollBar1->value(), 21);
}

// With the sound off, ticks still advance the orbit and draw the cross but play nothing. The menu
// text toggles between Ton aus and Ton an.
TEST_F(FormTest, SoundToggleGatesOnlyTheTone) {
  CreateAndShow();
  form->ScrollBar1->setValue(400);
  form->Tonaus->trigger();
  EXPECT_EQ(form->Tonaus->text(), "&Ton an");
  EXPECT_FALSE(form->SoundOn);
  sound.Clear();
  form->Timer1Timer();
  form->Timer1Timer();
  EXPECT_EQ(Count(Kind::Play), 0u);
  EXPECT_NE(Panel(1), "Population: 30.00 %") << "the orbit steps on";
  EXPECT_GT(CrossRow(*form, 400), 0);
  form->Tonaus->trigger();
  EXPECT_EQ(form->Tonaus->text(), "&Ton aus");
  form->Timer1Timer();
  EXPECT_EQ(Count(Kind::Play), 1u);
}

TEST_F(FormTest, VolumeSliderStartsAt50AndSetsBothVolumes) {
  CreateAndShow();
  auto* slider = EinstellungenDlg->TrackBar1;
  EXPECT_EQ(slider->value(), 50);
  EXPECT_EQ(slider->pageStep(), 2);
  sound.Clear();
  EinstellungenDlg->FormCreate();
  // FormCreate sets the slider's value from code, and that must not count as a user move that
  // reaches the device.
  EXPECT_EQ(Count(Kind::SetVolume), 0u) << "setting it from code is no move";

  slider->setValue(80);  // idle: straight to the device
  EXPECT_EQ(form->ToneGen1->LeftVolume(), 80);
  EXPECT_EQ(form->ToneGen1->RightVolume(), 80);
  // 80 × 65535 / 100 gives 52428 per channel. The left value sits in the low 16 bits and the right
  // value is shifted into the high ones.
  EXPECT_EQ(Volumes().back(), 52428u + (52428u << 16));

  // Once a tone has been started, a slider change is held back and sent only when the next tick
  // starts a tone. Hence there are no SetVolume calls until the next Timer1Timer.
  form->Timer1Timer();  // a tone was started: the next change waits for the next tone
  sound.Clear();
  slider->setValue(0);
  EXPECT_EQ(Count(Kind::SetVolume), 0u);
  form->Timer1Timer();
  EXPECT_EQ(Volumes(), (std::vector<uint32_t>{0}));
  slider->setValue(100);
  form->Timer1Timer();
  EXPECT_EQ(Volumes().back(), 0xFFFFFFFFu);
}

TEST_F(FormTest, WithTheSoundOffTheSliderReachesTheDeviceOnlyWithTheNextTone) {
  CreateAndShow();
  form->Timer1Timer();
  form->Tonaus->trigger();
  form->Timer1Timer();
  sound.Clear();
  EinstellungenDlg->TrackBar1->setValue(20);
  form->Timer1Timer();
  EXPECT_EQ(Count(Kind::SetVolume), 0u);
  form->Tonaus->trigger();
  form->Timer1Timer();
  // 20 × 65535 / 100 = 13107 per side. It reaches the device only when the sound is back on and a
  // tone is played.
  EXPECT_EQ(Volumes(), (std::vector<uint32_t>{13107u + (13107u << 16)}));
}

TEST_F(FormTest, AWindowShorterThanTheImageEndsTheRedLineAtItsHeight) {
  CreateAndShow();
  form->resize(694, 200);
  // OuterHeight() is the limit for the red line once the window is shorter than the 425-row image.
  // The line stops at row hw − 1 and the diagram shows below it.
  const int hw = form->OuterHeight();
  ASSERT_LT(hw, 425);
  form->ScrollBar1->setValue(300);
  EXPECT_EQ(At(300, hw - 1), Red);
  EXPECT_EQ(At(300, hw), form->Backup->Pixel(300, hw));
  form->Timer1Timer();
  EXPECT_EQ(At(300, hw - 1), Red);
  EXPECT_EQ(At(300, hw), form->Backup->Pixel(300, hw));
  // Row 424, the image's bottom, is no longer red even after a tick redraws the overlays.
  EXPECT_NE(At(300, 424), Red);
  EXPECT_EQ(form->Image1->geometry(), QRect(8, 0, 681, 425)) << "resizing moves only the status bar";
}

TEST_F(FormTest, ClosingRestoresTheSavedVolume) {
  CreateAndShow();
  form->Timer1Timer();
  form->Beenden1->trigger();
  EXPECT_FALSE(form->isVisible());
  sound.Clear();
  // Resetting the windows destroys the forms. The first sound call must then stop playback, and
  // the only volume set afterwards is the saved start volume.
  windows.reset();
  ASSERT_FALSE(sound.Calls.empty());
  EXPECT_EQ(sound.Calls.front().kind, Kind::Stop);
  EXPECT_EQ(Volumes(), (std::vector<uint32_t>{StartVolume}));
}

TEST_F(FormTest, TheTimerTicksOnWhileADialogIsOpen) {
  CreateAndShow();
  form->Timer1->start();
  sound.Clear();
  // At a 500 ms interval, at least two ticks fall inside the 1300 ms the About box stays modal, so
  // the timer keeps running while the modal dialog's exec loop is active.
  QTimer::singleShot(1300, [] { AboutBox->OKButton->click(); });
  form->Info2->trigger();  // modal until OK
  EXPECT_GE(Count(Kind::Play), 2u);
  form->Timer1->stop();
}

TEST_F(FormTest, DialogsOpenFromTheMenuAndCloseAsTheyShould) {
  CreateAndShow();
  struct Row {
    QAction* item;
    QDialog* dialog;
    QString title;
    QSize client;
  } rows[] = {
      {form->Einstellungen1, EinstellungenDlg, "Einstellungen", {233, 101}},
      {form->Kurzbeschreibung1, OKRightDlg, "Kurzbeschreibung", {418, 322}},
      {form->Info2, AboutBox, "Info", {298, 213}},
  };
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (const Row& row : rows) {
    QPoint shownAt;
    // Each dialog runs modally, so the check and the close have to run from a timer inside its
    // event loop. The trigger returns only after close.
    QTimer::singleShot(50, [&] {
      shownAt = row.dialog->geometry().center();
      EXPECT_TRUE(row.dialog->isModal());
      row.dialog->close();
    });
    row.item->trigger();
    EXPECT_FALSE(row.dialog->isVisible()) << row.title.toStdString();
    EXPECT_EQ(row.dialog->windowTitle(), row.title);
    EXPECT_EQ(row.dialog->size(), row.client);
    EXPECT_EQ(row.dialog->minimumSize(), row.dialog->maximumSize()) << "fixed border";
    // The first opening must put the dialog's centre within 4 pixels, in Manhattan distance, of
    // the available screen area's centre.
    EXPECT_LE((shownAt - screenCentre).manhattanLength(), 4) << "centred the first time";
    // Moved by the user, it comes back where it was left.
    row.dialog->move(10, 20);
    // The second opening must keep the position the dialog was moved to instead of centring it
    // again.
    QTimer::singleShot(50, [&] {
      shownAt = row.dialog->pos();
      row.dialog->close();
    });
    row.item->trigger();
    EXPECT_EQ(shownAt, QPoint(10, 20));
  }
  // exec() is called directly here to check that the OK button accepts the dialog.
  QTimer::singleShot(50, [] { AboutBox->OKButton->click(); });
  EXPECT_EQ(AboutBox->exec(), QDialog::Accepted);
  EXPECT_EQ(AboutBox->ProductName->text(), "Zweigant");
  EXPECT_EQ(AboutBox->Version->text(), "Version 1.0");
  EXPECT_TRUE(AboutBox->OKButton->isDefault());
  EXPECT_EQ(EinstellungenDlg->GroupBox1->title(), "Lautstärke:");
}

// "MS Sans Serif" 11 pixels is narrow: the short description's lines were
// broken so that each fits on one line of its 401-pixel box.
TEST_F(FormTest, MsSansSerifIsANarrowElevenPixelSansThatKeepsEveryLineWhole) {
  // Each of the four windows must resolve its font to Liberation Sans at 11 pixels.
  Create();
  for (QWidget* window : std::initializer_list<QWidget*>{form, AboutBox, OKRightDlg, EinstellungenDlg}) {
    const QFontInfo font(window->font());
    EXPECT_EQ(font.family().toStdString(), "Liberation Sans") << window->objectName().toStdString();
    EXPECT_EQ(font.pixelSize(), 11) << window->objectName().toStdString();
  }
  OKRightDlg->show();
  QApplication::processEvents();
  QTextDocument* text = OKRightDlg->RichEdit1->document();
  QStringList wrapped;
  // Only the first 15 text blocks are checked. Any block laid out on more than one line is
  // collected as a one-based number.
  for (int i = 0; i < 15; ++i) {
    const QTextBlock block = text->findBlockByNumber(i);
    if (block.layout()->lineCount() != 1) wrapped << QString::number(i + 1);
  }
  OKRightDlg->hide();
  EXPECT_EQ(wrapped.join(", ").toStdString(), "") << "lines that wrap";

  // Labels take the width of their text: the notice line is shown whole, inside its panel.
  for (QLabel* label : {AboutBox->Version, AboutBox->Copyright, EinstellungenDlg->Label1, EinstellungenDlg->Label2}) {
    EXPECT_EQ(label->size(), label->sizeHint()) << label->objectName().toStdString();
    EXPECT_LE(label->geometry().right(), label->parentWidget()->contentsRect().right())
        << label->objectName().toStdString();
  }
}

// The grab is compared only at the middle of each edge. The outer ring must be dark at left and
// top, light at right and bottom; the inner ring, one pixel in, must be the reverse.
TEST_F(FormTest, TheInfoPanelHasALoweredOuterAndARaisedInnerBevel) {
  Create();
  QFrame* panel = AboutBox->Panel1;
  const QImage picture = panel->grab().toImage();
  const QColor dark = panel->palette().color(QPalette::Dark), light = panel->palette().color(QPalette::Light);
  const int w = picture.width(), h = picture.height();
  const struct {
    QPoint at;
    QColor colour;
    const char* what;
  } rows[] = {
      {{0, h / 2}, dark, "outer left"},     {{w / 2, 0}, dark, "outer top"},
      {{w - 1, h / 2}, light, "outer right"}, {{w / 2, h - 1}, light, "outer bottom"},
      {{1, h / 2}, light, "inner left"},    {{w / 2, 1}, light, "inner top"},
      {{w - 2, h / 2}, dark, "inner right"},  {{w / 2, h - 2}, dark, "inner bottom"},
  };
  for (const auto& row : rows) EXPECT_EQ(QColor(picture.pixel(row.at)).name().toStdString(), row.colour.name().toStdString()) << row.what;
}

TEST_F(FormTest, ShortDescriptionHoldsTheTextAndCanBeEdited) {
  CreateAndShow();
  auto* edit = OKRightDlg->RichEdit1;
  const QStringList paragraphs = edit->toPlainText().split('\n');
  ASSERT_GE(paragraphs.size(), 16);
  EXPECT_EQ(paragraphs[0], "Dieses Programm berechnet die Lösungen der Iteration p = f(p) für die Funktion mit ");
  EXPECT_EQ(paragraphs[5], "So entsteht das Zweigant-Diagramm.");
  EXPECT_EQ(paragraphs[10],
            "damit akustisch verfolgt werden. So hört man \"anschaulich\", ob Attraktoren ");
  EXPECT_EQ(paragraphs[14], "Literatur verwiesen.");
  // The text ends with a newline, so splitting on '\n' leaves an empty 16th paragraph.
  EXPECT_EQ(paragraphs[15], "");
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(edit->geometry(), QRect(8, 8, 401, 305));
  edit->moveCursor(QTextCursor::Start);
  QTest::keyClicks(edit, "Notiz: ");
  EXPECT_TRUE(edit->toPlainText().startsWith("Notiz: Dieses Programm"));
}

TEST_F(FormTest, TheWindowShowsTheDiagramPixelForPixel) {
  CreateAndShow();
  form->ScrollBar1->setValue(505);
  form->Timer1Timer();
  QApplication::processEvents();
  // What the widget paints on screen is its canvas, unscaled and unsmoothed.
  const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), QSize(681, 425));
  EXPECT_EQ(shown, form->Image1->Canvas().Image());

  // A tick repaints only its overlays: exactly those pixels, from the same places.
  const QImage& canvas = form->Image1->Canvas().Image();
  // The column at 505, a 21 × 21 square and a 3 × 2 patch at the origin are the overlay regions
  // rendered here.
  const QRegion overlays = QRegion(505, 0, 1, 425) | QRegion(495, 100, 21, 21) | QRegion(0, 0, 3, 2);
  QImage repainted(canvas.size(), QImage::Format_RGB32);
  repainted.fill(Qt::green);
  QImage expected = repainted;
  // Rendering with a region paints only inside it. Every pixel outside stays the green fill, and
  // every pixel inside must match the canvas at the same place.
  form->Image1->render(&repainted, QPoint(), overlays);
  for (const QRect& part : overlays)
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) expected.setPixel(x, y, canvas.pixel(x, y));
  EXPECT_EQ(repainted, expected);
}
