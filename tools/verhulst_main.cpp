// verhulst: the Verhulst map on the command line, one subcommand per job.

#include <cstdio>
#include <cstring>

#include "tools/verhulst_commands.h"

namespace {

const char* const Usage =
    "usage: verhulst render --k K0:K1 --p P0:P1 --size WxH [--subcolumns S] [--transient T] [--steps N]"
    " --output FILE\n"
    "       verhulst orbit --k K [OPTIONS]\n"
    "       verhulst COMMAND --help\n";

}  // namespace

int main(int argc, char** argv) {
  // The subcommand receives argv shifted by one, so its own argv[0] is its name. Later arguments,
  // --help included, are left for it to read.
  if (argc >= 2 && std::strcmp(argv[1], "render") == 0) return RunRender(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "orbit") == 0) return RunOrbit(argc - 1, argv + 1);
  // Top-level help is given only when the flag stands alone. 'verhulst --help x' falls through to
  // the unknown-command error with status 2.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc < 2)
    std::fputs("verhulst: a command is needed: render or orbit\n", stderr);
  else
    std::fprintf(stderr, "verhulst: unknown command '%s'; the commands are render and orbit\n", argv[1]);
  return 2;
}
