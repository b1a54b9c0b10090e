#pragma once
// The program's icon: a small bifurcation diagram of its own map, drawn in
// strokes that stay legible down to 16 pixels.

#include <QIcon>
#include <QImage>
#include <string>

QImage ProgramIconImage(int size);
// The same picture as a scalable SVG document.
std::string ProgramIconSvg();
QIcon ProgramIcon();
