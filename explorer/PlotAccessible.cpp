/*
 * Registers a Qt accessibility factory that gives each TExplorerPlot widget a graphic interface
 * whose read-only value is the plot's marked k, between density::KMin and KMax.
 */
#include "explorer/PlotAccessible.h"

#include <QAccessibleWidget>
#include <cmath>

#include "density/Density.h"
#include "explorer/ExplorerPlot.h"

namespace {

class TPlotAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TPlotAccessible(TExplorerPlot* plot) : QAccessibleWidget(plot, QAccessible::Graphic) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override {
    const double k = Plot()->MarkedK();
    // A non-finite k is reported as no value.
    return std::isfinite(k) ? QVariant(k) : QVariant();
  }
  // The value is shown, not set: a k is chosen with the keys or the k field.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return density::KMax; }
  QVariant minimumValue() const override { return density::KMin; }
  QVariant minimumStepSize() const override { return 0.0; }

 private:
  const TExplorerPlot* Plot() const { return static_cast<const TExplorerPlot*>(widget()); }
};

QAccessibleInterface* PlotFactory(const QString& className, QObject* object) {
  // Any other class gets nullptr, which leaves it to Qt's other factories.
  if (className == QLatin1String("TExplorerPlot") && object && object->isWidgetType())
    return new TPlotAccessible(static_cast<TExplorerPlot*>(object));
  return nullptr;
}

}  // namespace

void InstallPlotAccessible() {
  // The static initialiser runs only once, so repeated calls install the factory once.
  static const bool installed = [] {
    QAccessible::installFactory(PlotFactory);
    return true;
  }();
  (void)installed;
}
