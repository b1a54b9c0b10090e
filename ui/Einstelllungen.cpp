/*
 * Builds the settings dialog, whose slider starts at the tone generator's left volume and sets
 * both channels on each move.
 */
#include "ui/Einstelllungen.h"

#include <QSignalBlocker>

#include "ui/FormStyle.h"
#include "ui/Unit1.h"

TEinstellungenDlg* EinstellungenDlg = nullptr;

TEinstellungenDlg::TEinstellungenDlg(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  ApplyDefaultFont(this);
  MakeFixedDialog(this);
  connect(TrackBar1, &QSlider::valueChanged, this, &TEinstellungenDlg::TrackBar1Change);
  // Reads Form1->ToneGen1, so Form1 must already exist with its generator.
  FormCreate();
}

void TEinstellungenDlg::FormCreate() {
  // Setting the position from code is no user's move.
  const QSignalBlocker quiet(TrackBar1);
  TrackBar1->setValue(Form1->ToneGen1->LeftVolume());
}

void TEinstellungenDlg::TrackBar1Change() {
  // One slider value serves both channels.
  Form1->ToneGen1->SetLeftVolume(int16_t(TrackBar1->value()));
  Form1->ToneGen1->SetRightVolume(int16_t(TrackBar1->value()));
}
