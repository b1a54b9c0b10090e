// The explorer in a lesson: the view text restores the whole state through
// the clipboard, the landmarks show their places with the period the panel
// finds, figures hold the picture, the projector mode comes and goes by key,
// the interface speaks English on request (both windows at once) and German
// otherwise, and the remembered settings come back after a restart.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <map>
#include <variant>

#include "explorer/Classroom.h"
#include "explorer/ExplorerState.h"
#include "program/Language.h"
#include "program/RememberedSettings.h"
#include "tests/support/explorer_fixture.h"
#include "tests/support/process.h"
#include "viewstate/Landmarks.h"

using namespace testsupport;

namespace {

// Returns the menu bar's top-level action texts in order, & mnemonics included, as the language
// test compares them.
QStringList MenuTitles(QMainWindow* window) {
  QStringList titles;
  for (QAction* action : window->menuBar()->actions()) titles << action->text();
  return titles;
}

// std::get throws if ParseViewText yields anything but a TViewState, so a text that fails to parse
// fails the test at once.
viewstate::TViewState Parsed(const std::string& text) {
  return std::get<viewstate::TViewState>(viewstate::ParseViewText(text));
}

// UseLanguage is a free function, so the language it sets outlives the fixture's windows.
// Restoring German in TearDown keeps a test that ends in English from changing the next test's
// expectations.
struct ClassroomTest : ExplorerFormTest {
  TClassroom* classroom = nullptr;
  void SetUp() override {
    ExplorerFormTest::SetUp();
    classroom = explorer->Classroom;
  }
  void TearDown() override {
    UseLanguage(TLanguage::German);
    ExplorerFormTest::TearDown();
  }
};

}  // namespace

// ApplyViewText returns nullopt on success and a message otherwise. ViewText must equal the
// formatted parse of the same text. p0 = 0.30000000000000004 is the double 0.1 + 0.2, and the
// final StartP check demands it back to the last bit after the clipboard round trip.
TEST_F(ClassroomTest, TheViewTextRestoresTheWholeStateThroughTheClipboard) {
  const std::string text =
      "zweigant-view/1 k=2.8:2.87 p=0.1:1.4 sel=2.838 p0=0.30000000000000004 m=120 ff=1 fff=1 tempo=7 "
      "wave=triangle pitch=semitones pure=1";
  ASSERT_EQ(classroom->ApplyViewText(QString::fromStdString(text)), std::nullopt);
  EXPECT_EQ(classroom->ViewText().toStdString(), viewstate::FormatViewText(Parsed(text)));
  EXPECT_EQ(explorer->Panel->PeriodLabel->text(), QStringLiteral("Periode 3"));
  EXPECT_EQ(explorer->Orbit->Melody().tempo, 7);

  classroom->CopyView->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), viewstate::FormatViewText(Parsed(text)));
  // Elsewhere, then back by pasting.
  ASSERT_EQ(classroom->ApplyViewText(QStringLiteral("zweigant-view/1 k=0:3 p=0:1.5")), std::nullopt);
  EXPECT_FALSE(explorer->HasSelection());
  EXPECT_EQ(explorer->Panel->StepsShownBox->value(), 50);
  classroom->PasteView->trigger();
  EXPECT_EQ(ExplorerViewState(*explorer), Parsed(text));
  EXPECT_EQ(explorer->View(), (density::TDensityView{2.8, 2.87, 0.1, 1.4}));
  EXPECT_EQ(explorer->Orbit->StartP(), 0.1 + 0.2);
}

// A good state is applied first and its text kept. The second text is fine up to m=0; the refusal
// names m, and the unchanged ViewText shows that no field before m took effect.
TEST_F(ClassroomTest, AMalformedTextChangesNothing) {
  ASSERT_EQ(classroom->ApplyViewText(QStringLiteral("zweigant-view/1 k=2:2.5 p=0:1.5 sel=2.2")), std::nullopt);
  const QString before = classroom->ViewText();
  // Well-formed until its last field: nothing of it may be applied.
  const auto refusal = classroom->ApplyViewText(QStringLiteral("zweigant-view/1 k=0:3 p=0:1.5 sel=1 m=0"));
  ASSERT_TRUE(refusal);
  EXPECT_TRUE(refusal->startsWith(QStringLiteral("Ansichtstext: m braucht"))) << refusal->toStdString();
  EXPECT_EQ(classroom->ViewText(), before);
}

// For each landmark, the panel must show "Periode N" when the landmark has a nonzero Period and
// "keine Periode bis 1024" when it has none. The note must read the landmark's own sentence.
TEST_F(ClassroomTest, EachLandmarkShowsItsPlaceItsSentenceAndThePeriodThePanelFinds) {
  const auto& landmarks = viewstate::Landmarks();
  ASSERT_EQ(classroom->Landmarks.size(), landmarks.size());
  for (size_t i = 0; i < landmarks.size(); ++i) {
    classroom->Landmarks[i]->trigger();
    EXPECT_EQ(explorer->SelectedK(), *landmarks[i].State.SelectedK) << landmarks[i].Title;
    EXPECT_EQ(explorer->View().K0, landmarks[i].State.K0);
    const QString period = landmarks[i].Period ? QStringLiteral("Periode %1").arg(landmarks[i].Period)
                                               : QStringLiteral("keine Periode bis 1024");
    EXPECT_EQ(explorer->Panel->PeriodLabel->text(), period) << landmarks[i].Title;
    EXPECT_EQ(explorer->NoteText->text().toStdString(), viewstate::LandmarkSentence(landmarks[i], '.'));
  }
  EXPECT_EQ(classroom->Landmarks[2]->text(), QStringLiteral("Zweite Verdopplung (k = √6)"));
}

// The SVG embeds the picture as base64 after the 7-character "base64," up to the next quote. The
// decoded image must have the plot picture's size, so it is embedded unscaled.
TEST_F(ClassroomTest, FiguresHoldThePictureAtItsPixelsAndTheOrbitAsDrawn) {
  WaitForPicture();
  QTemporaryDir folder;
  const QString svg = folder.filePath(QStringLiteral("view.svg"));
  ASSERT_EQ(classroom->SaveFigureTo(svg), std::nullopt);
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const auto start = bytes.indexOf("base64,") + 7;
  const QImage embedded = QImage::fromData(QByteArray::fromBase64(bytes.mid(start, bytes.indexOf('"', start) - start)));
  EXPECT_EQ(embedded.size(), explorer->Plot->Picture().size());

  // With no k selected, the cobweb figure is refused with a message; after k = 2.5 and eight
  // steps, each file must exceed 1000 bytes.
  EXPECT_NE(classroom->SaveCobwebFigureTo(folder.filePath(QStringLiteral("c.svg"))), std::nullopt) << "no k yet";
  explorer->SelectK(2.5);
  for (int i = 0; i < 8; ++i) explorer->Orbit->Step();
  for (const QString& name : {QStringLiteral("c.pdf"), QStringLiteral("t.png")}) {
    const QString path = folder.filePath(name);
    // The file name's first letter picks the cobweb or the series figure.
    ASSERT_EQ(name.startsWith('c') ? classroom->SaveCobwebFigureTo(path) : classroom->SaveSeriesFigureTo(path),
              std::nullopt);
    EXPECT_GT(QFileInfo(path).size(), 1000) << name.toStdString();
  }
}

// The loop runs twice, leaving once by F11 and once by Escape. The window is activated and awaited
// each time so the key clicks reach it.
TEST_F(ClassroomTest, TheProjectorComesWithF11AndGoesWithF11OrEscape) {
  explorer->SelectK(2.5);
  const qreal normalSize = explorer->font().pointSizeF();
  for (const Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
    explorer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(explorer));
    QTest::keyClick(explorer, Qt::Key_F11);
    EXPECT_TRUE(classroom->ProjectorOn());
    EXPECT_TRUE(explorer->windowState() & Qt::WindowFullScreen);
    // In projector mode the font grows past 1.5 times its normal size and the cobweb lines scale
    // past 2; on leaving, both return exactly.
    EXPECT_GT(explorer->font().pointSizeF(), normalSize * 1.5);
    EXPECT_GT(explorer->Panel->Cobweb->LineScale(), 2);
    QTest::keyClick(explorer, leave);
    EXPECT_FALSE(classroom->ProjectorOn());
    EXPECT_FALSE(explorer->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(explorer->font().pointSizeF(), normalSize);
    EXPECT_EQ(explorer->Panel->TimeSeries->LineScale(), 1);
    EXPECT_TRUE(explorer->HasSelection()) << "leaving the projector keeps the selection";
  }
  // Outside projector mode, Escape instead clears the selection, which leaving the projector kept.
  QTest::keyClick(explorer, Qt::Key_Escape);
  EXPECT_FALSE(explorer->HasSelection()) << "Escape clears the selection again";
}

// Under de_DE, en_US and C alike, UseLanguage(German) gives the same German menus, so the
// interface does not follow the system locale. The default locale is reset to C afterwards.
TEST_F(ClassroomTest, GermanOnEveryLocaleAndEnglishInBothWindowsFromTheLanguageMenu) {
  const QStringList germanMain{"&Datei", "&Ton aus", "&Einstellungen", "E&rkunden", "&?"};
  for (const char* locale : {"de_DE", "en_US", "C"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    UseLanguage(TLanguage::German);
    EXPECT_EQ(MenuTitles(form), germanMain) << locale;
    EXPECT_EQ(MenuTitles(explorer),
              (QStringList{"&Datei", "&Ansicht", "&Bahn", "&Sehenswürdigkeiten", "S&prache"}))
        << locale;
  }
  QLocale::setDefault(QLocale::c());

  // One trigger of the English action must switch both windows: menus, titles, action texts, combo
  // items, the period label and the landmark names.
  classroom->English->trigger();
  EXPECT_EQ(CurrentLanguage(), TLanguage::English);
  EXPECT_EQ(MenuTitles(form), (QStringList{"&File", "&Sound off", "S&ettings", "E&xplore", "&?"}));
  EXPECT_EQ(MenuTitles(explorer), (QStringList{"&File", "&View", "&Orbit", "&Landmarks", "&Language"}));
  EXPECT_EQ(explorer->windowTitle(), QStringLiteral("Zweigant – Explore"));
  EXPECT_EQ(explorer->ClearSelectionAction->text(), QStringLiteral("&Clear selection"));
  EXPECT_EQ(explorer->Panel->WaveformBox->itemText(0), QStringLiteral("Sine"));
  EXPECT_EQ(explorer->Panel->PeriodLabel->text(), QStringLiteral("No k selected"));
  EXPECT_EQ(classroom->Landmarks[0]->text(), QStringLiteral("Fixed point (k = 1.5)"));
  // The sound toggle is clicked twice, so its English text is checked and the sound state ends as
  // it began.
  form->TonausClick();
  EXPECT_EQ(form->Tonaus->text(), QStringLiteral("&Sound on"));
  form->TonausClick();

  classroom->German->trigger();
  EXPECT_EQ(MenuTitles(form), germanMain);
  EXPECT_EQ(explorer->windowTitle(), QStringLiteral("Zweigant – Erkunden"));
  EXPECT_EQ(explorer->Panel->WaveformBox->itemText(0), QStringLiteral("Sinus"));
  EXPECT_EQ(explorer->Panel->PeriodLabel->text(), QStringLiteral("Kein k gewählt"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Iteration der Verhulst-Gleichung – © 2026 Die Zweigant-Entwickler"));
}

namespace {

// Every text the explorer shows, by the object and the place it stands in.
std::map<std::pair<const QObject*, QString>, QString> ShownTexts(QMainWindow* window) {
  // Texts are keyed by object and slot, so the German and English snapshots of one widget are
  // compared slot by slot.
  std::map<std::pair<const QObject*, QString>, QString> texts;
  // Empty texts are not stored, so an empty slot is absent from the map and never compared.
  const auto keep = [&](const QObject* object, const QString& place, const QString& text) {
    if (!text.isEmpty()) texts[{object, place}] = text;
  };
  keep(window, QStringLiteral("title"), window->windowTitle());
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->isSeparator()) continue;
    keep(action, QStringLiteral("text"), action->text());
    keep(action, QStringLiteral("tip"), action->toolTip());
  }
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    keep(widget, QStringLiteral("tip"), widget->toolTip());
    keep(widget, QStringLiteral("name"), widget->accessibleName());
    keep(widget, QStringLiteral("description"), widget->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(widget)) keep(widget, QStringLiteral("text"), label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) keep(widget, QStringLiteral("text"), button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) keep(widget, QStringLiteral("text"), group->title());
    if (auto* menu = qobject_cast<QMenu*>(widget)) keep(widget, QStringLiteral("text"), menu->title());
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) keep(widget, QStringLiteral("suffix"), spin->suffix());
    // Each combo entry gets its own slot, "item 0", "item 1" and so on.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) keep(widget, QStringLiteral("item %1").arg(i), combo->itemText(i));
  }
  return texts;
}

}  // namespace

TEST_F(ClassroomTest, InEnglishNoGermanTextIsLeftInEitherWindow) {
  // Selecting k = 2.83 makes the panel show its selected-k texts and draw a series, so these texts
  // are in both snapshots.
  explorer->Orbit->Select(2.83);
  UseLanguage(TLanguage::German);
  auto german = ShownTexts(explorer);
  german.merge(ShownTexts(form));
  const QImage series = explorer->Panel->TimeSeries->Picture();
  classroom->English->trigger();
  // The series picture is taken before switching and must change, since its axis title is painted
  // into the image rather than held as text.
  EXPECT_NE(explorer->Panel->TimeSeries->Picture(), series) << "its axis title drawn anew, in English";
  auto english = ShownTexts(explorer);
  english.merge(ShownTexts(form));
  // Texts that are the same in both languages.
  const QSet<QString> same{"Zweigant", "Tempo:", "Tempo", "λ", "f∘f", "f∘f∘f", "linear", "Deutsch", "English",
                          "Parameter k", "Version 1.0", "OK"};
  // A text counts as left over only if its slot exists in both languages with the same text, it is
  // not listed in same once & is removed, and it has two letters in a row. So "Periode 3"
  // unchanged would be reported as "text: Periode 3", while "3" or "k" would pass.
  QStringList left;
  for (const auto& [where, text] : german) {
    const auto now = english.find(where);
    if (now == english.end() || now->second != text) continue;
    if (same.contains(QString(text).remove(QLatin1Char('&'))) || !text.contains(QRegularExpression(QStringLiteral("[A-Za-zäöüÄÖÜß]{2}"))))
      continue;
    left << where.second + QStringLiteral(": ") + text;
  }
  EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

// The options set here are written to a temporary file. Switching to German before reading shows
// that the restored language comes from the file, not from the running state.
TEST_F(ClassroomTest, SettingsSurviveARestart) {
  explorer->Panel->StepsShownBox->setValue(200);
  explorer->Panel->ThirdIterate->setChecked(true);
  explorer->Panel->TempoBox->setValue(6);
  explorer->Panel->PitchBox->setCurrentIndex(2);
  explorer->Orbit->SetStart(0.45);
  classroom->English->trigger();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("zweigant.ini"));
  ASSERT_TRUE(WriteRemembered(path, windows->Remembered()));
  const viewstate::TViewState before = ExplorerViewState(*explorer);

  // The next run: the same options, the same language.
  UseLanguage(TLanguage::German);
  // form is cleared before the windows are destroyed, so the fixture keeps no pointer into them.
  form = nullptr;
  windows.reset();
  const TRememberedRead read = ReadRemembered(path);
  ASSERT_EQ(read.Warning, QString());
  EXPECT_EQ(read.Remembered.Language, TLanguage::English);
  CreateAndShow();
  windows->Remember(read.Remembered);
  windows->OpenExplorer();
  explorer = windows->Explorer();
  const viewstate::TViewState after = ExplorerViewState(*explorer);
  EXPECT_EQ(after.StepsShown, 200);
  EXPECT_TRUE(after.ThirdIterate);
  EXPECT_EQ(after.Tempo, 6);
  // Pitch index 2 must come back as Major.
  EXPECT_EQ(after.Pitch, viewstate::TPitchScale::Major);
  EXPECT_EQ(after.StartP, 0.45);
  EXPECT_EQ(after.StepsShown, before.StepsShown);
}

// DISPLAY and WAYLAND_DISPLAY are unset, so exit status 2 and the message must come before any
// window is needed. --help must list both options.
TEST(ClassroomCommandLine, MalformedLanguageOrViewExitsTwoWithoutADisplay) {
  const struct {
    std::string arguments, said;
  } cases[] = {
      {"--lang fr", "--lang nimmt de oder en"},
      {"--view 'zweigant-view/1 k=0:3'", "Ansichtstext: das Feld p=P0:P1 fehlt"},
      {"--view 'nonsense'", "Ansichtstext: ein Ansichtstext beginnt"},
  };
  for (const auto& c : cases) {
    const TRun run = RunCaptured("env -u DISPLAY -u WAYLAND_DISPLAY '" + BuildPath("zweigant") + "' " + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  const TRun help = RunCaptured("'" + BuildPath("zweigant") + "' --help");
  EXPECT_NE(help.out.find("--lang <de|en>"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--view <TEXT>"), std::string::npos) << help.out;
}
