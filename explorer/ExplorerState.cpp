#include "explorer/ExplorerState.h"

#include <QSignalBlocker>

#include "explorer/Explorer.h"

using viewstate::TViewState;

TViewState ExplorerViewState(const TExplorerForm& form) {
  TViewState s;
  const density::TDensityView& view = form.View();
  s.K0 = view.K0, s.K1 = view.K1, s.P0 = view.P0, s.P1 = view.P1;
  if (form.HasSelection()) s.SelectedK = form.SelectedK();
  const TOrbitPanel& panel = *form.Panel;
  s.StartP = form.Orbit->StartP();  // exact; the box shows it rounded
  s.StepsShown = panel.StepsShownBox->value();
  s.SecondIterate = panel.SecondIterate->isChecked();
  s.ThirdIterate = panel.ThirdIterate->isChecked();
  s.Tempo = panel.TempoBox->value();
  s.Wave = static_cast<viewstate::TWave>(std::max(0, panel.WaveformBox->currentIndex()));
  s.Pitch = static_cast<viewstate::TPitchScale>(std::max(0, panel.PitchBox->currentIndex()));
  s.Continuous = panel.PureSound->isChecked();
  return s;
}

void ApplyPanelOptions(TExplorerForm& form, const TViewState& s) {
  TOrbitPanel& panel = *form.Panel;
  panel.StepsShownBox->setValue(s.StepsShown);
  panel.SecondIterate->setChecked(s.SecondIterate);
  panel.ThirdIterate->setChecked(s.ThirdIterate);
  panel.TempoBox->setValue(s.Tempo);
  // The combo boxes list the waveforms and pitches in the view text's order.
  panel.WaveformBox->setCurrentIndex(static_cast<int>(s.Wave));
  panel.PitchBox->setCurrentIndex(static_cast<int>(s.Pitch));
  panel.PureSound->setChecked(s.Continuous);
  {
    // The box rounds to its decimals; the orbit takes the value exactly.
    const QSignalBlocker quiet(panel.StartBox);
    panel.StartBox->setValue(s.StartP);
  }
  form.Orbit->SetStart(s.StartP);
}

void ApplyViewState(TExplorerForm& form, const TViewState& s) {
  form.SetView({s.K0, s.K1, s.P0, s.P1}, true);
  // The selection first: it bounds the start values.
  if (s.SelectedK)
    form.SelectK(*s.SelectedK);
  else
    form.ClearSelection();
  ApplyPanelOptions(form, s);
}
