#pragma once
// The orbit panel in the explorer: the λ(k) strip under the density picture,
// the panel in a dock beside it, the exports in a "Datei" menu, all following
// the explorer's view, selection and steps.

class TExplorerForm;
class TLyapunovStrip;
class TOrbitPanel;

void AttachOrbitPanel(TExplorerForm& form);

// What AttachOrbitPanel put into form (for the tests and the screenshot).
TOrbitPanel* OrbitPanelOf(const TExplorerForm& form);
TLyapunovStrip* LyapunovStripOf(const TExplorerForm& form);
