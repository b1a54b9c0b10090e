#pragma once
// Asks the window manager for a dialog frame with a title and a close box
// and nothing else: no resizing, no minimise, no maximise. The toolkit's own
// request for a fixed-size dialog still offers resizing and resize handles.
// Only X11 knows the request; elsewhere this does nothing.

class QWidget;

void AskForCloseBoxOnly(QWidget* dialog);
