#include "ui/Unit1.h"

#include <QShowEvent>

#include "ui/About_u.h"
#include "ui/Einstelllungen.h"
#include "ui/FormStyle.h"
#include "ui/Kurz_u.h"
#include "ui/ProgramIcon.h"
#include "ui/ProgramTone.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), TComponent(nullptr) {
  setupUi(this);
  ApplyDefaultFont(this);
  setWindowIcon(ProgramIcon());
  AttachImage(Image1->Canvas());
  StatusBar1->AddPanel(50);
  StatusBar1->AddPanel(-1);
  DescribePanels();
  // The client area below the menu bar is 694 x 471.
  resize(694, MainMenu1->sizeHint().height() + 471);
  CentreOnScreen(this);

  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
  connect(Tonaus, &QAction::triggered, this, &TForm1::TonausClick);
  connect(Einstellungen1, &QAction::triggered, this, &TForm1::Einstellungen1Click);
  connect(Erkunden1, &QAction::triggered, this, &TForm1::Erkunden1Click);
  connect(Kurzbeschreibung1, &QAction::triggered, this, &TForm1::Kurzbeschreibung1Click);
  connect(Info2, &QAction::triggered, this, &TForm1::Info2Click);

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  // A coarse timer may be off by 5 % of its interval; the rhythm of the tones is heard.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();

  ToneGen1 = new tonegen::TToneGen(this);
  ReadToneGen1();
  FormCreate();
  ScrollBar1->setFocus();
}

TForm1::~TForm1() = default;

// ToneGen1's stored settings, applied as a form reader applies them.
void TForm1::ReadToneGen1() { ReadProgramTone(*ToneGen1); }

void TForm1::FormCreate() {
  SetDiagramParameters();
  ScrollBar1->setMinimum(LeftMargin);  // moves the position to 20 and fires ScrollBar1Change
  ScrollBar1->setMaximum(Image1->Width() - 1);
  CreateBackup();
  DiagramDrawn = false;
  SoundOn = true;
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  retranslateUi(this);
  DescribePanels();
  ShowSoundItem();
}

// A screen reader reads the panels' texts as their names.
void TForm1::DescribePanels() {
  StatusBar1->Panel(0)->setAccessibleDescription(tr("Gewähltes k"));
  StatusBar1->Panel(1)->setAccessibleDescription(tr("Iterationswert p des Kreuzes"));
}

void TForm1::FormShow() {
  DrawDiagram(Image1->Canvas());
  Image1->update();
}

void TForm1::ShowOverlays(const QRegion& overlays) {
  Image1->update(FOverlays | overlays);
  FOverlays = overlays;
}

void TForm1::Beenden1Click() { close(); }

// The item says what choosing it will do next.
void TForm1::TonausClick() {
  SoundOn = !SoundOn;
  ShowSoundItem();
}

void TForm1::ShowSoundItem() { Tonaus->setText(SoundOn ? tr("&Ton aus") : tr("&Ton an")); }

void TForm1::Einstellungen1Click() { EinstellungenDlg->exec(); }

void TForm1::Erkunden1Click() {
  if (OpenExplorer) OpenExplorer();
}

void TForm1::Kurzbeschreibung1Click() { OKRightDlg->exec(); }

void TForm1::Info2Click() { AboutBox->exec(); }

void TForm1::ScrollBar1Change() {
  const int pos = ScrollBar1->value(), hw = OuterHeight();
  StatusBar1->SetPanelText(0, SelectK(pos, hw));
  ShowOverlays(QRect(pos, 0, 1, hw));
}

void TForm1::Timer1Timer() {
  const int pos = ScrollBar1->value(), hw = OuterHeight();
  const auto step = StepCursor(pos, hw);
  if (!step) return;
  // The generator clamps the pitch to its range and marks its image out of date.
  ToneGen1->SetFrequency(static_cast<int16_t>(step->frequency));
  // While the explorer has a k selected, its orbit is the one heard.
  if (SoundOn && !TonePaused) ToneGen1->PlayADSR();
  StatusBar1->SetPanelText(1, step->pText);
  ShowOverlays(QRegion(pos, 0, 1, hw) | QRegion(step->crossX - 10, step->crossY - 10, 21, 21));
}
