#pragma once
// The diagram as the main window starts it, for a picture without a window.

#include "diagram/Diagram.h"

namespace testsupport {

// The main window's outer height in its stored layout, the windowHeight of
// the red line: a line from row 0 to row 517 runs past the image's 425 rows,
// so it covers the whole column.
constexpr int StoredOuterHeight = 517;

// The parameters; the start-up scroll change at LeftMargin, which draws its
// red line on the still blank image (its bottom pixel stays red under the
// axis); the backup; and the drawing, as when the window is first shown.
inline void StartDiagram(diagram::TVerhulstDiagram& d, platform::TCanvas& image) {
  d.SetDiagramParameters();
  d.SelectK(d.LeftMargin, StoredOuterHeight);
  d.CreateBackup();
  d.DrawDiagram(image);
}

}  // namespace testsupport
