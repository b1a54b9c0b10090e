#pragma once
// Writing the tone tool's output: standard output, a device, or a file that
// is replaced the way its owner would expect.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes size bytes to path ("-": standard output). 0 on success; otherwise
// 1, after one line on standard error that gives the reason.
int WriteOutput(const std::string& path, const uint8_t* bytes, size_t size);
