#include "ui/DialogFrame.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include <QEvent>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

// The Motif window manager hints, the request most X11 window managers read
// for the buttons and functions of a frame.
constexpr uint32_t HintFunctions = 1u << 0, HintDecorations = 1u << 1;
constexpr uint32_t FunctionMove = 1u << 2, FunctionClose = 1u << 5;
constexpr uint32_t DecorBorder = 1u << 1, DecorTitle = 1u << 3, DecorMenu = 1u << 4;

// The hints' atom, asked of the server once (one round trip).
xcb_atom_t HintsAtom(xcb_connection_t* connection) {
  static const xcb_atom_t atom = [connection] {
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t interned = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return interned;
  }();
  return atom;
}

void WriteHints(QWidget* dialog) {
  // The offscreen platform answers to the X11 interface too, without a connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !dialog->internalWinId()) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const xcb_atom_t atom = HintsAtom(connection);
  if (atom == XCB_ATOM_NONE) return;
  // flags, functions, decorations, input mode, status
  const std::array<uint32_t, 5> hints{HintFunctions | HintDecorations, FunctionMove | FunctionClose,
                                      DecorBorder | DecorTitle | DecorMenu, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(dialog->internalWinId()), atom, atom, 32,
                      hints.size(), hints.data());
  xcb_flush(connection);
}

// The toolkit writes its own hints whenever it creates the native window or
// changes its flags, so ours follow each showing, before the window is mapped.
class THintsKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) WriteHints(static_cast<QWidget*>(object));
    return false;
  }
};

}  // namespace

void AskForCloseBoxOnly(QWidget* dialog) { dialog->installEventFilter(new THintsKeeper(dialog)); }
