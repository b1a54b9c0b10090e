/*
 * Adds the lesson tools to the explorer window and retranslates the window's fixed texts. The
 * constructor creates the actions and hangs them in the window's German-titled menus and in two
 * menus of its own. It wires them to the figure, clipboard, landmark, projector and language
 * handlers. FixedTexts, FixedTextSources and Retexted form a reverse lookup: a text now shown, in
 * German or English, leads back to its German source, which is then translated into the language
 * now installed. Retranslate runs once from the constructor and again on every LanguageChange the
 * event filter sees on the form. It ends by asking the form to rebuild the texts it composes
 * itself.
 */
#include "explorer/Classroom.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBar>
#include <QTranslator>
#include <variant>

#include "explorer/Explorer.h"
#include "explorer/ExplorerState.h"
#include "explorer/OrbitPanel.h"
#include "explorer/OrbitViews.h"
#include "explorer/SaveDialogs.h"
#include "figure/OrbitFigures.h"
#include "viewstate/Landmarks.h"

namespace {

// The window's fixed texts as the explorer's code writes them. Marked for the
// translation tools; on a change of language each text shown is looked up
// here, in German or in English, and shown anew in the language now chosen.
const char* const FixedTexts[] = {
    QT_TRANSLATE_NOOP("Explorer", "Zweigant – Erkunden"),
    QT_TRANSLATE_NOOP("Explorer", "&Datei"),
    QT_TRANSLATE_NOOP("Explorer", "&Ansicht"),
    QT_TRANSLATE_NOOP("Explorer", "&Bahn"),
    QT_TRANSLATE_NOOP("Explorer", "Ansicht"),
    QT_TRANSLATE_NOOP("Explorer", "&Zurück"),
    QT_TRANSLATE_NOOP("Explorer", "&Gesamtbild"),
    QT_TRANSLATE_NOOP("Explorer", "&Auswahl aufheben"),
    QT_TRANSLATE_NOOP("Explorer", "&Bild speichern…"),
    QT_TRANSLATE_NOOP("Explorer", "&Melodie speichern…"),
    QT_TRANSLATE_NOOP("Explorer", "B&ahn speichern…"),
    QT_TRANSLATE_NOOP("Explorer", "Bahn"),
    QT_TRANSLATE_NOOP("Explorer", "Klang"),
    QT_TRANSLATE_NOOP("Explorer", "Startwert p₀:"),
    QT_TRANSLATE_NOOP("Explorer", "Schritte:"),
    QT_TRANSLATE_NOOP("Explorer", "Tempo:"),
    QT_TRANSLATE_NOOP("Explorer", "Wellenform:"),
    QT_TRANSLATE_NOOP("Explorer", "Tonhöhe:"),
    QT_TRANSLATE_NOOP("Explorer", "Reiner Klang"),
    QT_TRANSLATE_NOOP("Explorer", "Sinus"),
    QT_TRANSLATE_NOOP("Explorer", "Rechteck"),
    QT_TRANSLATE_NOOP("Explorer", "Dreieck"),
    QT_TRANSLATE_NOOP("Explorer", "Sägezahn"),
    QT_TRANSLATE_NOOP("Explorer", "linear"),
    QT_TRANSLATE_NOOP("Explorer", "stufenlos"),
    QT_TRANSLATE_NOOP("Explorer", "stufenlos, Halbtöne, Dur-Tonleiter: der sichtbare p-Bereich über vier Oktaven "
                                  "(110 … 1760 Hz); linear: wie im Hauptfenster"),
    QT_TRANSLATE_NOOP("Explorer", "Halbtöne"),
    QT_TRANSLATE_NOOP("Explorer", "Dur-Tonleiter"),
    QT_TRANSLATE_NOOP("Explorer", " Schritte/s"),
    QT_TRANSLATE_NOOP("Explorer", "Jede Schwingung in durchgehender Phase, ohne Nebentöne"),
    QT_TRANSLATE_NOOP("Explorer", "Spinnwebdiagramm: f, die Diagonale und die letzten Schritte"),
    QT_TRANSLATE_NOOP("Explorer", "Zeitreihe: p über die letzten Schritte"),
    QT_TRANSLATE_NOOP("Explorer", "Lyapunov-Exponent λ(k): rot chaotisch, blau stabil"),
    QT_TRANSLATE_NOOP("Explorer", "Kein k gewählt"),
    QT_TRANSLATE_NOOP("Explorer", "Klick ins Bild wählt ein k"),
    QT_TRANSLATE_NOOP("Explorer", "&Vor"),
    QT_TRANSLATE_NOOP("Explorer", "Bild als &Text…"),
    QT_TRANSLATE_NOOP("Explorer", "S&chließen"),
    QT_TRANSLATE_NOOP("Explorer", "&Einzelschritt"),
    QT_TRANSLATE_NOOP("Explorer", "&Neu ab p₀"),
    QT_TRANSLATE_NOOP("Explorer", "&Orientierungston bei neuer Periode"),
    QT_TRANSLATE_NOOP("Explorer", "Ein kurzes Rauschen vor den Tönen, wenn sich beim Schritt mit den Pfeiltasten "
                                  "Periode oder Stabilität ändern"),
    QT_TRANSLATE_NOOP("Explorer", "Ton"),
    QT_TRANSLATE_NOOP("Explorer", "Die Töne dieses Fensters an oder aus; die Schritte gehen weiter"),
    QT_TRANSLATE_NOOP("Explorer", "Lautstärke:"),
    QT_TRANSLATE_NOOP("Explorer", "Lautstärke der Töne dieses Fensters"),
    // The names and descriptions a screen reader speaks.
    QT_TRANSLATE_NOOP("Explorer", "Dichtebild"),
    QT_TRANSLATE_NOOP("Explorer", "k nach rechts, p nach oben. Eingabetaste wählt die Mitte, Pfeil links und rechts "
                                  "verschieben k um eine Bildspalte, Plus und Minus vergrößern und verkleinern, "
                                  "Strg+T beschreibt das Bild"),
    QT_TRANSLATE_NOOP("Explorer", "λ-Streifen"),
    QT_TRANSLATE_NOOP("Explorer", "Spinnwebdiagramm"),
    QT_TRANSLATE_NOOP("Explorer", "Zeitreihe"),
    QT_TRANSLATE_NOOP("Explorer", "Startwert p₀"),
    QT_TRANSLATE_NOOP("Explorer", "Schritte"),
    QT_TRANSLATE_NOOP("Explorer", "Wellenform"),
    QT_TRANSLATE_NOOP("Explorer", "Tonhöhe"),
    QT_TRANSLATE_NOOP("Explorer", "Lautstärke"),
    QT_TRANSLATE_NOOP("Explorer", "Bahn waagerecht verschieben"),
    QT_TRANSLATE_NOOP("Explorer", "Bahn senkrecht verschieben"),
    QT_TRANSLATE_NOOP("Explorer", "Gewähltes k"),
    QT_TRANSLATE_NOOP("Explorer", "k von 0 bis 3 eingeben, Eingabetaste wählt es"),
    QT_TRANSLATE_NOOP("Explorer", "Weitere Werkzeuge"),
    QT_TRANSLATE_NOOP("Explorer", "Statusleiste"),
    QT_TRANSLATE_NOOP("Explorer", "Fortschritt des Bildes"),
};

// The orbit pictures' lines under a projector, as thick as the picture's own.
constexpr double ProjectorLineScale = 2.5;

// Translates in the Explorer context the table was marked in, so a source text finds the entry
// gathered for it.
QString Tr(const char* text) { return QCoreApplication::translate("Explorer", text); }

// The English texts, whichever language is installed now.
const QTranslator& EnglishTexts() {
  // Created once and parented to the application object, so it lives as long as the application.
  // It is never installed, only asked directly, so looking up English does not change what the
  // interface shows; if loading fails, every lookup gives an empty string.
  static QTranslator* english = [] {
    auto* translator = new QTranslator(QCoreApplication::instance());
    (void)translator->load(QStringLiteral(":/i18n/zweigant_en.qm"));
    return translator;
  }();
  return *english;
}

// A text without its shortcut marks, as Qt makes a tool tip of an action's text.
QString Unmarked(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Shown text (German or English) to its source; a key without marks stands
// for the tool tip Qt made of a marked text.
struct TSource {
  // The German source as written in FixedTexts; it points into that static table, so it stays
  // valid.
  const char* text;
  // True when the key was derived by Unmarked, so the translation must be unmarked the same way
  // before it is shown.
  bool unmarked;
};
const QHash<QString, TSource>& FixedTextSources() {
  static const QHash<QString, TSource> sources = [] {
    QHash<QString, TSource> map;
    const auto add = [&](const QString& shown, const char* text) {
      // An exact shown text always wins over a derived key. "&Bahn" first puts "Bahn" in as
      // unmarked, and the later plain "Bahn" entry replaces it, while a derived key never replaces
      // a key already there.
      if (!map.contains(Unmarked(shown))) map.insert(Unmarked(shown), TSource{text, true});
      map.insert(shown, TSource{text, false});
    };
    for (const char* text : FixedTexts) {
      add(QString::fromUtf8(text), text);
      // QTranslator gives an empty string for a text it has no entry for, so only texts with an
      // English translation get an English key.
      const QString english = EnglishTexts().translate("Explorer", text);
      if (!english.isEmpty()) add(english, text);
    }
    return map;
  }();
  return sources;
}

QString Retexted(const QString& shown) {
  // A text not in the table, such as a number or a text composed at run time, comes back
  // unchanged.
  const auto found = FixedTextSources().find(shown);
  if (found == FixedTextSources().end()) return shown;
  // Whether the key was the German or the English form, the result is the German source translated
  // into the language installed now.
  const QString text = Tr(found->text);
  return found->unmarked ? Unmarked(text) : text;
}

// Matches the title exactly, marks included, so it finds the menus only while they still carry
// their German titles; with no match, a new menu with that title is added.
QMenu* MenuTitled(QMenuBar* bar, const QString& title) {
  for (QAction* action : bar->actions())
    if (action->menu() && action->text() == title) return action->menu();
  return bar->addMenu(title);
}

std::vector<double> LastSteps(const TOrbitTrace& trace, size_t count, bool& fromStart) {
  // Copies the shown steps and keeps the last count of them; fromStart survives only when nothing
  // was cut. E.g. 30 shown steps and a count of 11 keep steps 19 to 29 and report fromStart as
  // false.
  std::vector<double> steps(trace.shown.begin(), trace.shown.end());
  fromStart = trace.fromStart;
  if (steps.size() > count) {
    steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(count));
    fromStart = false;
  }
  return steps;
}

}  // namespace

// The actions are children of the form, so Retranslate's search of the form's children finds them
// along with the window's own.
TClassroom::TClassroom(TExplorerForm& form) : QObject(&form), FForm(form) {
  SaveFigure = new QAction(&form);
  SaveCobwebFigure = new QAction(&form);
  SaveSeriesFigure = new QAction(&form);
  CopyView = new QAction(&form);
  CopyView->setShortcut(QKeySequence::Copy);
  PasteView = new QAction(&form);
  PasteView->setShortcut(QKeySequence::Paste);
  Projector = new QAction(&form);
  Projector->setCheckable(true);
  Projector->setShortcut(QKeySequence(Qt::Key_F11));
  German = new QAction(QStringLiteral("Deutsch"), &form);
  English = new QAction(QStringLiteral("English"), &form);
  auto* languages = new QActionGroup(this);
  for (QAction* language : {German, English}) {
    language->setCheckable(true);
    languages->addAction(language);
  }
  // The exclusive group keeps one language ticked; German is ticked at the start until
  // ShowLanguage ticks the one actually spoken.
  German->setChecked(true);

  // The window's menus were made in German; the items join them there.
  QMenuBar* bar = form.menuBar();
  QMenu* file = MenuTitled(bar, QStringLiteral("&Datei"));
  QMenu* view = MenuTitled(bar, QStringLiteral("&Ansicht"));
  file->addSeparator();
  file->addAction(SaveFigure);
  file->addAction(SaveCobwebFigure);
  file->addAction(SaveSeriesFigure);
  view->addSeparator();
  view->addAction(CopyView);
  view->addAction(PasteView);
  view->addSeparator();
  view->addAction(Projector);
  // Its title stays empty here; Retranslate finds the menu by its object name and sets the title
  // in the current language.
  QMenu* landmarks = bar->addMenu(QString());
  landmarks->setObjectName(QStringLiteral("LandmarksMenu"));
  for (int i = 0; i < static_cast<int>(viewstate::Landmarks().size()); ++i) {
    // One action per landmark, its index captured by value; texts and tips come from Retranslate.
    QAction* action = landmarks->addAction(QString());
    connect(action, &QAction::triggered, this, [this, i] { ShowLandmark(i); });
    Landmarks.push_back(action);
  }
  QMenu* language = bar->addMenu(QString());
  language->setObjectName(QStringLiteral("LanguageMenu"));
  language->addAction(German);
  language->addAction(English);
  // F11 (and Escape in the projector) work while the menu bar is out of reach too.
  form.addAction(Projector);

  connect(SaveFigure, &QAction::triggered, this, [this] { SaveFigureClick(0); });
  connect(SaveCobwebFigure, &QAction::triggered, this, [this] { SaveFigureClick(1); });
  connect(SaveSeriesFigure, &QAction::triggered, this, [this] { SaveFigureClick(2); });
  connect(CopyView, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(ViewText()); });
  connect(PasteView, &QAction::triggered, this, &TClassroom::PasteClick);
  connect(Projector, &QAction::toggled, this, &TClassroom::SetProjector);
  connect(German, &QAction::triggered, this, [this] { emit LanguageChosen(QStringLiteral("de")); });
  connect(English, &QAction::triggered, this, [this] { emit LanguageChosen(QStringLiteral("en")); });
  // SelectionChanged fires only on a change, so the lambda is also called once right away to set
  // the starting state.
  const auto orbitShown = [this] {
    SaveCobwebFigure->setEnabled(FForm.HasSelection());
    SaveSeriesFigure->setEnabled(FForm.HasSelection());
  };
  connect(form.Orbit, &TSelectedOrbit::SelectionChanged, this, orbitShown);
  orbitShown();

  // Installed before the first Retranslate, so every later LanguageChange on the form reaches
  // eventFilter.
  form.installEventFilter(this);
  Retranslate();
}

QString TClassroom::ViewText() const {
  return QString::fromStdString(viewstate::FormatViewText(ExplorerViewState(FForm)));
}

std::optional<QString> TClassroom::ApplyViewText(const QString& text) {
  // Nothing is applied unless the whole text parses; on an error only the message comes back.
  const auto parsed = viewstate::ParseViewText(text.toStdString());
  if (const auto* error = std::get_if<viewstate::TViewTextError>(&parsed))
    return QString::fromStdString(error->Message);
  ApplyViewState(FForm, std::get<viewstate::TViewState>(parsed));
  return std::nullopt;
}

void TClassroom::ShowLandmark(int i) {
  // at() throws for an index outside the landmark table. The status tip Retranslate set holds the
  // translated sentence, which goes into the note line.
  const viewstate::TLandmark& landmark = viewstate::Landmarks().at(static_cast<size_t>(i));
  ApplyViewState(FForm, landmark.State);
  FForm.NoteText->setText(Landmarks[static_cast<size_t>(i)]->statusTip());
}

std::optional<QString> TClassroom::SaveFigureTo(const QString& path) const {
  // A picture still being rendered and a picture not yet there are refused with the same message.
  if (FForm.Plot->Rendering()) return Tr("Das Bild wird noch berechnet; danach kann es gespeichert werden.");
  const QImage& picture = FForm.Plot->Picture();
  if (picture.isNull()) return Tr("Das Bild wird noch berechnet; danach kann es gespeichert werden.");
  const density::TDensityView& view = FForm.View();
  // The settings are derived from the picture's own pixel size, so the figure's axes fit what was
  // rendered.
  const auto settings = density::PictureSettings(view, picture.width(), picture.height());
  const std::optional<double> k = FForm.HasSelection() ? std::optional<double>(FForm.SelectedK()) : std::nullopt;
  return figure::WriteFigure(path, figure::DensityFigure(view, settings, picture, k));
}

std::optional<QString> TClassroom::SaveCobwebFigureTo(const QString& path) const {
  if (!FForm.HasSelection()) return Tr("Kein k gewählt.");
  bool fromStart = false;
  const TOrbitPanel& panel = *FForm.Panel;
  // The cobweb takes one value more than the steps shown; the time series below takes exactly that
  // many.
  const auto steps = LastSteps(FForm.Orbit->Trace(), size_t(panel.StepsShownBox->value()) + 1, fromStart);
  return figure::WriteFigure(path, figure::CobwebFigure(FForm.SelectedK(), steps, fromStart,
                                                        panel.SecondIterate->isChecked(),
                                                        panel.ThirdIterate->isChecked()));
}

std::optional<QString> TClassroom::SaveSeriesFigureTo(const QString& path) const {
  if (!FForm.HasSelection()) return Tr("Kein k gewählt.");
  bool fromStart = false;
  const auto steps = LastSteps(FForm.Orbit->Trace(), size_t(FForm.Panel->StepsShownBox->value()), fromStart);
  // Numbered from 0 when the steps begin at the start value, else as the last ones.
  const long first = fromStart ? 0 : 1;
  return figure::WriteFigure(path, figure::TimeSeriesFigure(FForm.SelectedK(), steps, first));
}

void TClassroom::SaveFigureClick(int which) {
  // The dialog title is the action's text without marks and ellipsis: "Abbildung &speichern…"
  // becomes "Abbildung speichern".
  const QString title = (which == 0 ? SaveFigure : which == 1 ? SaveCobwebFigure : SaveSeriesFigure)
                            ->text()
                            .remove(QLatin1Char('&'))
                            .remove(QChar(0x2026));
  const QString path = AskFile(&FForm, title, Tr("Abbildungen (*.png *.svg *.pdf)"), QStringLiteral("pdf"));
  // An empty path ends here without writing or reporting anything.
  if (path.isEmpty()) return;
  ReportSaveFailure(&FForm, title, path,
                    which == 0   ? SaveFigureTo(path)
                    : which == 1 ? SaveCobwebFigureTo(path)
                                 : SaveSeriesFigureTo(path));
}

void TClassroom::PasteClick() {
  const QString text = QGuiApplication::clipboard()->text();
  // The clipboard text is applied whole or not at all; a refusal is shown under the action's title
  // without its mark.
  if (const auto refusal = ApplyViewText(text))
    QMessageBox::warning(&FForm, PasteView->text().remove(QLatin1Char('&')), *refusal);
}

void TClassroom::SetProjector(bool on) {
  // A direct call with a state the action does not show only ticks the action. Then toggled brings
  // the call back with a matching state, so menu, shortcut and direct calls all reach the code
  // below the same way.
  if (Projector->isChecked() != on) {
    Projector->setChecked(on);  // comes back here through toggled
    return;
  }
  if (on) {
    // The font, palette and maximized state are saved on entering, and leaving restores exactly
    // these.
    FNormalFont = FForm.font();
    FNormalPalette = FForm.palette();
    FWasMaximized = FForm.isMaximized();
    QFont large = FNormalFont;
    // E.g. a 10-point font becomes 16 points.
    large.setPointSizeF(FNormalFont.pointSizeF() * 1.6);
    FForm.setFont(large);
    // Black on white at full strength, for a washed-out projection.
    QPalette contrast;
    contrast.setColor(QPalette::Window, Qt::white);
    contrast.setColor(QPalette::WindowText, Qt::black);
    contrast.setColor(QPalette::Base, Qt::white);
    contrast.setColor(QPalette::Text, Qt::black);
    contrast.setColor(QPalette::Button, QColor(230, 230, 230));
    contrast.setColor(QPalette::ButtonText, Qt::black);
    contrast.setColor(QPalette::Highlight, QColor(0, 0, 160));
    contrast.setColor(QPalette::HighlightedText, Qt::white);
    FForm.setPalette(contrast);
    // Escape leaves the projector; it clears the selection again afterwards.
    FEscapeKeys = FForm.ClearSelectionAction->shortcuts();
    FForm.ClearSelectionAction->setShortcuts({});
    Projector->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_Escape)});
    FForm.Plot->SetProjector(true);
    FForm.Panel->Cobweb->SetLineScale(ProjectorLineScale);
    FForm.Panel->TimeSeries->SetLineScale(ProjectorLineScale);
    FForm.showFullScreen();
  } else {
    FForm.setFont(FNormalFont);
    FForm.setPalette(FNormalPalette);
    Projector->setShortcuts({QKeySequence(Qt::Key_F11)});
    FForm.ClearSelectionAction->setShortcuts(FEscapeKeys);
    FForm.Plot->SetProjector(false);
    FForm.Panel->Cobweb->SetLineScale(1);
    FForm.Panel->TimeSeries->SetLineScale(1);
    // The window returns to maximized or normal, as it was before full screen.
    FWasMaximized ? FForm.showMaximized() : FForm.showNormal();
  }
}

// setChecked emits toggled, not triggered, so ticking here does not emit LanguageChosen again.
void TClassroom::ShowLanguage(const QString& code) {
  (code == QLatin1String("en") ? English : German)->setChecked(true);
}

bool TClassroom::eventFilter(QObject* watched, QEvent* event) {
  // Retranslate runs first; then the event goes on to the base filter, which does not consume it,
  // so the form still handles the change.
  if (watched == &FForm && event->type() == QEvent::LanguageChange) Retranslate();
  return QObject::eventFilter(watched, event);
}

void TClassroom::Retranslate() {
  // tr() here translates in this class's own context, not in the Explorer context of the table.
  SaveFigure->setText(tr("Abbildung &speichern…"));
  SaveCobwebFigure->setText(tr("Spinnweb als Abbildung speichern…"));
  SaveSeriesFigure->setText(tr("Zeitreihe als Abbildung speichern…"));
  CopyView->setText(tr("Ansicht &kopieren"));
  PasteView->setText(tr("Ansicht &einfügen"));
  Projector->setText(tr("&Projektormodus"));
  // The two menus of this class are found by object name, since their titles change with the
  // language.
  for (QAction* action : FForm.menuBar()->actions()) {
    if (!action->menu()) continue;
    if (action->menu()->objectName() == QLatin1String("LandmarksMenu"))
      action->setText(tr("&Sehenswürdigkeiten"));
    else if (action->menu()->objectName() == QLatin1String("LanguageMenu"))
      action->setText(tr("S&prache"));
  }
  // The decimal point of the current locale, or '.' when the locale gives none; e.g. a German
  // locale gives ','.
  const QChar separator = QLocale().decimalPoint().isEmpty() ? QLatin1Char('.') : QLocale().decimalPoint().at(0);
  for (size_t i = 0; i < Landmarks.size(); ++i) {
    const viewstate::TLandmark& landmark = viewstate::Landmarks()[i];
    // Titles and sentences are translated in the Landmarks context.
    Landmarks[i]->setText(QCoreApplication::translate("Landmarks", landmark.Title.c_str()));
    // The sentence is translated with its place still open, then filled in.
    viewstate::TLandmark shown = landmark;
    shown.Sentence = QCoreApplication::translate("Landmarks", landmark.Sentence.c_str()).toStdString();
    // A separator outside Latin-1 turns to 0 in toLatin1 and is replaced by ','.
    const QString sentence = QString::fromStdString(
        viewstate::LandmarkSentence(shown, separator.toLatin1() ? separator.toLatin1() : ','));
    Landmarks[i]->setStatusTip(sentence);
    Landmarks[i]->setToolTip(sentence);
  }

  // The window's own fixed texts.
  FForm.setWindowTitle(Retexted(FForm.windowTitle()));
  for (QAction* action : FForm.findChildren<QAction*>()) {
    // The language names are written each in its own language and stay so.
    if (action == German || action == English) continue;
    // A tool tip Qt makes of the text follows the text; only one of our own is retexted.
    const QString tip = action->toolTip();
    // E.g. "&Zurück" with the tip "Zurück" has the tip Qt made, which is cleared so Qt makes it
    // again from the new text; a tip that differs, as LandmarkAction's does, is looked up like any
    // other text.
    const bool ownTip = tip != Unmarked(action->text());
    action->setText(Retexted(action->text()));
    action->setToolTip(ownTip ? Retexted(tip) : QString());
  }
  for (QMenu* menu : FForm.findChildren<QMenu*>()) menu->setTitle(Retexted(menu->title()));
  // Each widget is checked for every kind of text, so one widget can have several retexted, e.g. a
  // label's text and its tool tip.
  for (QWidget* widget : FForm.findChildren<QWidget*>()) {
    if (!widget->toolTip().isEmpty()) widget->setToolTip(Retexted(widget->toolTip()));
    if (!widget->accessibleName().isEmpty()) widget->setAccessibleName(Retexted(widget->accessibleName()));
    if (!widget->accessibleDescription().isEmpty())
      widget->setAccessibleDescription(Retexted(widget->accessibleDescription()));
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(Retexted(label->text()));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(Retexted(button->text()));
    if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(Retexted(group->title()));
    if (auto* dock = qobject_cast<QDockWidget*>(widget)) dock->setWindowTitle(Retexted(dock->windowTitle()));
    // The dock's own buttons keep the names they were made with: name them anew in the toolkit's words.
    const char* const toolkit = "QDockWidget";  // the toolkit's texts, not ours to gather
    // These object names are the ones Qt gives a dock's float and close buttons; their names are
    // set again each time from the toolkit's own context.
    if (widget->objectName() == QLatin1String("qt_dockwidget_floatbutton")) {
      widget->setAccessibleName(QCoreApplication::translate(toolkit, "Float"));
      widget->setAccessibleDescription(QCoreApplication::translate(toolkit, "Undocks and re-attaches the dock widget"));
    } else if (widget->objectName() == QLatin1String("qt_dockwidget_closebutton")) {
      widget->setAccessibleName(QCoreApplication::translate(toolkit, "Close"));
      widget->setAccessibleDescription(QCoreApplication::translate(toolkit, "Closes the dock widget"));
    }
    if (auto* bar = qobject_cast<QToolBar*>(widget)) bar->setWindowTitle(Retexted(bar->windowTitle()));
    // The table holds " Schritte/s" with its leading space, so it matches the suffix exactly.
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) spin->setSuffix(Retexted(spin->suffix()));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, Retexted(combo->itemText(i)));
  }
  // Last, because the texts the form composes with tr() and arguments are not in the table:
  // Retexted leaves them alone, and ShowTexts writes them anew.
  FForm.ShowTexts();
}
