// The yardstick for the program's start: a minimal Qt Widgets window with a
// menu, a 681 x 425 image, a scroll bar and a status bar, and nothing else.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"), &window, &QWidget::close);
  window.menuBar()->addAction(QStringLiteral("&Ton aus"));
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  QImage image(681, 425, QImage::Format_RGB32);
  image.fill(Qt::white);
  auto* picture = new QLabel;
  picture->setPixmap(QPixmap::fromImage(image));
  layout->addWidget(picture);
  layout->addWidget(new QScrollBar(Qt::Horizontal));
  window.setCentralWidget(central);
  window.statusBar()->showMessage(QStringLiteral("k: 0.00"));
  window.show();
  return application.exec();
}
