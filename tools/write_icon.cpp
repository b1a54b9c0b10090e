// Writes the program's icon as a PNG file of one size, or as an SVG file, for
// installing it where desktops look.

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/ProgramIcon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_icon SIZE|svg FILE\n");
    return 2;
  }
  bool written = false;
  if (std::strcmp(argv[1], "svg") == 0) {
    const std::string svg = ProgramIconSvg();
    if (FILE* file = std::fopen(argv[2], "w")) {
      written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
      written = std::fclose(file) == 0 && written;
    }
  } else {
    const int size = std::atoi(argv[1]);
    written = size >= 16 && size <= 1024 && ProgramIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG");
  }
  if (!written) {
    std::fprintf(stderr, "write_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
