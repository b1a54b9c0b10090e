#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "diagram/Verhulst.h"

namespace {

// The icon as a few strokes in a unit square (y down), so that every size and
// the scalable file draw the same picture: the diagram's axes, its branches
// (fixed point, two- and four-cycle) as lines, and the chaos as one grey band.
// k starts at 1.2, not 0, so that the forks get room even at 16 pixels.
constexpr double Left = 0.16, Right = 0.90, Bottom = 0.86, Top = 0.12;
constexpr double KFrom = 1.2, KTo = 3.0;

QPointF At(double k, double p) {
  return {Left + (k - KFrom) / (KTo - KFrom) * (Right - Left), Bottom - p / 1.5 * (Bottom - Top)};
}

struct TIconLines {
  std::vector<QPolygonF> branches;
  QPolygonF band;
};

// The values an orbit settles on at k, sorted, close ones merged; empty
// when they are too many to be a short cycle.
std::vector<double> Cycle(double k) {
  double p = 0.3;
  for (int i = 0; i < 4000; ++i) p = diagram::Verhulst(k, p);
  std::vector<double> values;
  for (int i = 0; i < 64; ++i, p = diagram::Verhulst(k, p)) values.push_back(p);
  std::sort(values.begin(), values.end());
  std::vector<double> cycle{values.front()};
  for (double v : values)
    if (v - cycle.back() > 0.02) cycle.push_back(v);
  if (cycle.size() > 4) cycle.clear();
  return cycle;
}

TIconLines DiagramLines() {
  TIconLines lines;
  std::vector<QPolygonF> open;
  QPolygonF upper, lower;
  constexpr int Columns = 200;
  for (int column = 0; column <= Columns; ++column) {
    const double k = KFrom + (KTo - KFrom) * column / Columns;
    const std::vector<double> cycle = upper.isEmpty() ? Cycle(k) : std::vector<double>{};
    if (!cycle.empty()) {
      if (cycle.size() != open.size()) {
        // A doubling: each new branch starts where the branch it splits from ended.
        std::vector<QPolygonF> split(cycle.size());
        for (size_t b = 0; b < split.size() && !open.empty(); ++b)
          split[b] << open[b * open.size() / split.size()].back();
        for (auto& branch : open) lines.branches.push_back(branch);
        open = split;
      }
      for (size_t b = 0; b < cycle.size(); ++b) open[b] << At(k, cycle[b]);
      continue;
    }
    // Past the cycles, the band from the lowest to the highest value.
    double p = 0.3;
    for (int i = 0; i < 1000; ++i) p = diagram::Verhulst(k, p);
    double low = p, high = p;
    for (int i = 0; i < 400; ++i, p = diagram::Verhulst(k, p)) low = std::min(low, p), high = std::max(high, p);
    upper << At(k, high);
    lower.prepend(At(k, low));
  }
  for (auto& branch : open) lines.branches.push_back(branch);
  // The band begins where the last branches end.
  for (const auto& branch : open) {
    upper.prepend(branch.back());
    lower << branch.back();
  }
  lines.band = upper + lower;
  return lines;
}

const TIconLines& Lines() {
  static const TIconLines lines = DiagramLines();
  return lines;
}

// Stroke widths in pixels at a size: never thinner than what stays legible at 16 pixels.
double AxisWidth(int size) { return std::max(1.0, std::round(size / 48.0)); }
double LineWidth(int size) { return std::max(1.5, size / 80.0); }

const QColor Blue(0, 0, 255), Frame(160, 160, 160), Band(80, 80, 80);

}  // namespace

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Frame, 1));
  painter.setBrush(Qt::white);
  const double corner = size / 8.0;
  painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), corner, corner);

  // The axes on whole pixels, so that they stay sharp at the small sizes.
  const double axis = AxisWidth(size);
  const auto snap = [&](double unit) { return std::round(unit * size - axis / 2) + axis / 2; };
  const double x = snap(Left), y = snap(Bottom);
  painter.setPen(QPen(Blue, axis, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(QPointF(x, snap(0.08)), QPointF(x, y));
  painter.drawLine(QPointF(x, y), QPointF(snap(0.94), y));

  painter.scale(size, size);
  painter.setPen(QPen(Qt::black, LineWidth(size) / size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (const QPolygonF& branch : Lines().branches) painter.drawPolyline(branch);
  painter.setPen(QPen(Band, LineWidth(size) / size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Band);
  painter.drawPolygon(Lines().band);
  return image;
}

std::string ProgramIconSvg() {
  constexpr int Size = 256;
  const auto points = [](const QPolygonF& polygon) {
    std::string text;
    for (const QPointF& point : polygon)
      text += QStringLiteral("%1,%2 ").arg(point.x() * Size, 0, 'f', 2).arg(point.y() * Size, 0, 'f', 2).toStdString();
    return text;
  };
  const auto number = [](double value) { return QString::number(value, 'f', 2).toStdString(); };
  const std::string axis = number(AxisWidth(Size)), line = number(LineWidth(Size));
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                    "  <rect x=\"0.5\" y=\"0.5\" width=\"255\" height=\"255\" rx=\"32\" fill=\"#ffffff\" "
                    "stroke=\"#a0a0a0\"/>\n";
  svg += "  <polyline points=\"" + points(QPolygonF({{Left, 0.08}, {Left, Bottom}, {0.94, Bottom}})) +
         "\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"" + axis + "\" stroke-linecap=\"square\"/>\n";
  svg += "  <g stroke=\"#000000\" stroke-width=\"" + line + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  for (const QPolygonF& branch : Lines().branches)
    svg += "    <polyline fill=\"none\" points=\"" + points(branch) + "\"/>\n";
  svg += "    <polygon fill=\"#505050\" stroke=\"#505050\" points=\"" + points(Lines().band) + "\"/>\n  </g>\n</svg>\n";
  return svg;
}

QIcon ProgramIcon() {
  // Drawn once: the main window and the information box both show it.
  static const std::vector<QImage> images = [] {
    std::vector<QImage> sizes;
    for (int size : {16, 32, 48, 64, 128}) sizes.push_back(ProgramIconImage(size));
    return sizes;
  }();
  QIcon icon;
  for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}
