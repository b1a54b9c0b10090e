#include "ui/FormStyle.h"

#include "ui/DialogFrame.h"

#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// Where a frame of this size stands centred in area, its top left corner kept inside.
QPoint CentredFrame(const QRect& area, const QSize& frame) {
  return {std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
          std::max(area.top(), area.top() + (area.height() - frame.height()) / 2)};
}

// Re-centres its window once, as soon as the window has a frame around it.
class TFrameCentring : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* window = static_cast<QWidget*>(object);
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
        window->frameGeometry().size() != window->size()) {
      // move() places the frame, once its size is known.
      if (const QScreen* screen = window->screen())
        window->move(CentredFrame(screen->availableGeometry(), window->frameGeometry().size()));
      deleteLater();
      window->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  window->move(CentredFrame(screen->availableGeometry(), window->frameGeometry().size()));
  window->installEventFilter(new TFrameCentring(window));
}

QFont DefaultFont(int pixelHeight) {
  // "MS Sans Serif" is a narrow sans. The font system's own choice for the
  // name, DejaVu Sans, wraps nine of the short description's fifteen lines
  // in its 391-pixel text width. Liberation Sans (installed for the
  // diagram's Arial) at 11 pixels still wraps four (392 to 405 pixels);
  // narrowed to 95 % its longest line is 384 pixels, and every line stays
  // whole as it was broken.
  static const bool substituted =
      (QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")), true);
  (void)substituted;
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelHeight);
  font.setStretch(95);
  return font;
}

void ApplyDefaultFont(QWidget* widget) { widget->setFont(DefaultFont()); }

void FitLabelsToText(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>())
    if (!label->wordWrap() && !label->hasScaledContents()) label->resize(label->sizeHint());
}

void MakeFixedDialog(QDialog* dialog) {
  FitLabelsToText(dialog);
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setFixedSize(dialog->size());
  AskForCloseBoxOnly(dialog);
  // A dialog that has been placed keeps its place on later showings.
  CentreOnScreen(dialog);
}
