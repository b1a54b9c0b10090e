// TEMPORARY, branch explore only: stands in for the orbit command until
// tools/verhulst_orbit.cpp is merged; delete this file on that merge.

#include <cstdio>

#include "tools/verhulst_commands.h"

int RunOrbit(int, char**) {
  std::fputs("verhulst orbit: not built yet\n", stderr);
  return 2;
}
