#pragma once
// The main window: the diagram, the scroll bar that picks k, the status bar
// with k and p, the menu, the 500 ms timer and the tone generator.

#include <QMainWindow>
#include <QRegion>
#include <QTimer>
#include <functional>

#include "diagram/Diagram.h"
#include "platform/component.h"
#include "tonegen/ToneGen.h"
#include "ui_Unit1.h"

class TForm1 : public QMainWindow,
               public Ui::TForm1,
               public platform::TComponent,
               public diagram::TVerhulstDiagram {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QTimer* Timer1 = nullptr;
  tonegen::TToneGen* ToneGen1 = nullptr;
  // Tones are played; toggled from the menu.
  bool SoundOn = false;
  // The tones pause (the cross and texts go on) while the explorer has a k selected.
  bool TonePaused = false;
  // What "Erkunden" opens; the program start sets it.
  std::function<void()> OpenExplorer;

  // The window's own outer height, read at each use.
  int OuterHeight() const { return frameGeometry().height(); }

 public slots:
  void FormCreate();
  void FormShow();
  void Beenden1Click();
  void TonausClick();
  void Einstellungen1Click();
  void Erkunden1Click();
  void Kurzbeschreibung1Click();
  void Info2Click();
  void ScrollBar1Change();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  // A new interface language: the forms' texts anew, and the sound item as it stands.
  void changeEvent(QEvent* event) override;

 private:
  void ReadToneGen1();
  void ShowSoundItem();
  void DescribePanels();
  // Repaints only what the overlays changed: the last ones and the new ones.
  void ShowOverlays(const QRegion& overlays);

  QRegion FOverlays;
};

extern TForm1* Form1;
