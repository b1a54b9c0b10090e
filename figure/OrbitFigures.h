#pragma once
// The explorer's three pictures as figures: the density picture of a view
// with the selected k, the cobweb diagram and the time series of an orbit.
// Captions are German unless a translator is installed; numbers follow the
// given locale, without group separators.

#include <QImage>
#include <QLocale>
#include <optional>
#include <vector>

#include "density/Density.h"
#include "figure/Figure.h"

namespace figure {

// The density picture (8-bit grey, settings.Width × settings.Height) embedded
// 1:1 in a plot of the view, the selected k as a red line.
TFigure DensityFigure(const density::TDensityView& view, const density::TDensitySettings& settings,
                      const QImage& picture, std::optional<double> selectedK, const QLocale& locale = QLocale());

// The cobweb of steps (p₀ first when fromStart) at k: the graph of f (and of
// f∘f, f∘f∘f on request), the diagonal and the staircase.
TFigure CobwebFigure(double k, const std::vector<double>& steps, bool fromStart, bool second, bool third,
                     const QLocale& locale = QLocale());

// p over the steps, numbered from firstStep.
TFigure TimeSeriesFigure(double k, const std::vector<double>& steps, long firstStep,
                         const QLocale& locale = QLocale());

// A grey picture of width × height bytes, row after row, as an image that
// holds its own copy.
QImage GreyPicture(const std::uint8_t* pixels, int width, int height);

}  // namespace figure
