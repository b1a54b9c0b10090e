#pragma once
// What the explorer offers a lesson, in one place beside the window's own
// menus: figures with axes ("Abbildung speichern…", and the cobweb and time
// series as figures), the view text on the clipboard ("Ansicht kopieren",
// "Ansicht einfügen"), the landmarks ("Sehenswürdigkeiten"), the projector
// mode (F11) and the interface language ("Sprache"). It also gives the
// window's fixed texts their translation when the language changes.

#include <QAction>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <optional>
#include <vector>

class TExplorerForm;

class TClassroom : public QObject {
  Q_OBJECT
 public:
  explicit TClassroom(TExplorerForm& form);

  QAction* SaveFigure;
  QAction* SaveCobwebFigure;
  QAction* SaveSeriesFigure;
  QAction* CopyView;
  QAction* PasteView;
  QAction* Projector;
  QAction* German;
  QAction* English;
  std::vector<QAction*> Landmarks;

  // The view text of what the window shows, and the same put on the clipboard.
  QString ViewText() const;
  // Applies a view text whole, or says in German why not (and changes nothing).
  std::optional<QString> ApplyViewText(const QString& text);
  // Shows landmark i with its sentence.
  void ShowLandmark(int i);

  // The figures without their dialogs: the reason of a failure, or nothing.
  std::optional<QString> SaveFigureTo(const QString& path) const;
  std::optional<QString> SaveCobwebFigureTo(const QString& path) const;
  std::optional<QString> SaveSeriesFigureTo(const QString& path) const;

  void SetProjector(bool on);
  bool ProjectorOn() const { return Projector->isChecked(); }
  // Ticks the language the program speaks ("de" or "en").
  void ShowLanguage(const QString& code);

 signals:
  // The user chose a language in the "Sprache" menu: "de" or "en".
  void LanguageChosen(const QString& code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Retranslate();
  void SaveFigureClick(int which);
  void PasteClick();

  TExplorerForm& FForm;
  QFont FNormalFont;
  QPalette FNormalPalette;
  bool FWasMaximized = false;
  QList<QKeySequence> FEscapeKeys;
};
