#pragma once
// What every window of the program shares: the default font, centring on
// the screen by the frame, and for the dialogs a fixed border with a close
// box, centred the first time and where the user left them afterwards.

#include <QFont>

class QDialog;
class QWidget;

// "MS Sans Serif", 11 pixels (8 points at 96 dpi); Liberation Sans, a little
// narrowed, stands in.
QFont DefaultFont(int pixelHeight = 11);
void ApplyDefaultFont(QWidget* widget);
// Labels take the width and height of their text, except word-wrapped ones
// and pictures.
void FitLabelsToText(QWidget* window);
// A fixed border with a close box; fits the labels, so call it after the fonts are set.
void MakeFixedDialog(QDialog* dialog);
// Centres a window by its frame; on a screen smaller than the window its
// title bar stays on screen. The frame is known only once the window
// manager has framed the window, so its first showing corrects the place.
void CentreOnScreen(QWidget* window);
