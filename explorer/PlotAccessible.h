#pragma once
// What a screen reader reads of the explorer's picture: a graphic named by
// the widget, whose value is the selected k (none while nothing is selected).

class QObject;

// Makes the toolkit describe every explorer picture this way; once is enough.
void InstallPlotAccessible();
