#pragma once
// The subcommands of the map tool `verhulst`; argv[0] is the subcommand's name.
// Each returns the process's exit status: 0 done, 1 a file could not be
// written, 2 a malformed command line.

int RunRender(int argc, char** argv);  // verhulst_render.cpp
int RunOrbit(int argc, char** argv);   // verhulst_orbit.cpp
