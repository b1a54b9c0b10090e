// Writes the program's icon as a PNG file, for installing it where desktops look.

#include <QImage>
#include <cstdio>

#include "ui/ProgramIcon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_icon SIZE FILE.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024 || !ProgramIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "write_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
