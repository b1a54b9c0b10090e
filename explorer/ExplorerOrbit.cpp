#include "explorer/ExplorerOrbit.h"

#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>

#include "explorer/Explorer.h"
#include "explorer/OrbitPanel.h"

namespace {

// Keeps the strip's columns under the picture's columns as the plot resizes,
// and tells the panel the size "Bild speichern…" starts from.
class TAligner : public QObject {
 public:
  TAligner(TExplorerForm& form, QWidget* stripRow, TOrbitPanel* panel)
      : QObject(&form), FForm(form), FPlot(form.Plot), FRow(stripRow), FPanel(panel) {
    FPlot->installEventFilter(this);
  }
  void Align() {
    const QRect picture = FForm.Plot->PictureRect();
    FRow->layout()->setContentsMargins(picture.left(), 0, FForm.Plot->width() - picture.right() - 1, 0);
    FPanel->SetView(FForm.View(), FForm.Plot->DevicePictureSize());
  }

 protected:
  // Events still come while the form is being torn down (its children hide),
  // when the form itself must no longer be touched: only resizes of the plot
  // reach it, and those come only while the form is whole.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == FPlot) Align();
    return false;
  }

 private:
  TExplorerForm& FForm;
  QObject* FPlot;
  QWidget* FRow;
  TOrbitPanel* FPanel;
};

}  // namespace

void AttachOrbitPanel(TExplorerForm& form) {
  auto* stripRow = new QWidget(&form);
  stripRow->setObjectName(QStringLiteral("LyapunovStripRow"));
  auto* rowLayout = new QHBoxLayout(stripRow);
  auto* strip = new TLyapunovStrip(stripRow);
  strip->setObjectName(QStringLiteral("LyapunovStrip"));
  strip->setToolTip(QStringLiteral("Lyapunov-Exponent λ(k): rot chaotisch, blau stabil"));
  rowLayout->addWidget(strip);
  form.AddPanel(stripRow);
  form.Splitter->setStretchFactor(0, 1);
  form.Splitter->setStretchFactor(1, 0);

  auto* panel = new TOrbitPanel;
  panel->setObjectName(QStringLiteral("OrbitPanel"));
  auto* dock = new QDockWidget(QStringLiteral("Bahn"), &form);
  dock->setObjectName(QStringLiteral("OrbitDock"));
  dock->setFeatures(QDockWidget::DockWidgetMovable);
  dock->setWidget(panel);
  panel->setMinimumWidth(420);
  form.addDockWidget(Qt::RightDockWidgetArea, dock);
  // Room for the panel beside the picture, as far as the screen has it.
  QSize size(form.width() + 480, std::max(form.height(), 700));
  if (const QScreen* screen = form.screen()) size = size.boundedTo(screen->availableGeometry().size());
  form.resize(size);

  QMenu* file = new QMenu(QStringLiteral("&Datei"), &form);
  file->addAction(panel->SaveImage);
  file->addAction(panel->SaveMelody);
  file->addAction(panel->SaveOrbit);
  const QList<QAction*> menus = form.menuBar()->actions();
  form.menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.first(), file);

  auto* aligner = new TAligner(form, stripRow, panel);
  strip->SetRange(form.View().K0, form.View().K1);
  form.StartValue = [panel] { return panel->StartP(); };
  form.ShapeTone = [panel](tonegen::TToneGen& tone, double p) { panel->ApplyTone(tone, p); };

  QObject::connect(&form, &TExplorerForm::ViewChanged, strip, [strip, aligner](const density::TDensityView& view) {
    strip->SetRange(view.K0, view.K1);
    aligner->Align();
  });
  QObject::connect(&form, &TExplorerForm::SelectionChanged, panel, [panel, strip](bool selected, double k) {
    panel->SelectK(selected ? std::optional<double>(k) : std::nullopt);
    strip->SetSelectedK(selected ? std::optional<double>(k) : std::nullopt);
  });
  QObject::connect(&form, &TExplorerForm::OrbitStepped, panel, [panel](double, double p) { panel->Follow(p); });
  QObject::connect(panel, &TOrbitPanel::TempoChanged, form.Timer1,
                   [&form](int stepsPerSecond) { form.Timer1->setInterval(1000 / stepsPerSecond); });
  QObject::connect(panel, &TOrbitPanel::StartChanged, &form, [&form] {
    if (form.HasSelection()) form.SelectK(form.SelectedK());
  });
}

TOrbitPanel* OrbitPanelOf(const TExplorerForm& form) { return form.findChild<TOrbitPanel*>(QStringLiteral("OrbitPanel")); }

TLyapunovStrip* LyapunovStripOf(const TExplorerForm& form) {
  return form.findChild<TLyapunovStrip*>(QStringLiteral("LyapunovStrip"));
}
