#pragma once
// What every window of the program shares: the default font, and for the
// dialogs a fixed border with a close box, centred on the screen the first
// time and where the user left them afterwards.

#include <QFont>

class QDialog;
class QWidget;

// "MS Sans Serif", 11 pixels (8 points at 96 dpi); the system font stands in.
QFont DefaultFont(int pixelHeight = 11);
void ApplyDefaultFont(QWidget* widget);
void MakeFixedDialog(QDialog* dialog);
