#pragma once
// The explorer's whole state as a view text's state, and back: the view, the
// selected k, p₀, M, the overlays and the sound options. Applying sets every
// part; a text is parsed whole before anything is applied.

#include "viewstate/ViewState.h"

class TExplorerForm;

viewstate::TViewState ExplorerViewState(const TExplorerForm& form);
void ApplyViewState(TExplorerForm& form, const viewstate::TViewState& state);
// Only the orbit panel's options (p₀, M, overlays, sound), as remembered across runs.
void ApplyPanelOptions(TExplorerForm& form, const viewstate::TViewState& state);
