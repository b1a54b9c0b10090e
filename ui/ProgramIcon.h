#pragma once
// The program's icon: a small bifurcation diagram of its own map.

#include <QIcon>
#include <QImage>

QImage ProgramIconImage(int size);
QIcon ProgramIcon();
