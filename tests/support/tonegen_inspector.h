#pragma once
// A way to reach the tone generator's private build steps, for the tests and
// the benchmarks.

#include <cstdint>

#include "tonegen/ToneGen.h"

namespace tonegen {
class TToneGenInspector {
 public:
  static bool BuildWave(TToneGen& tone, bool withEnvelope) { return tone.BuildWave(withEnvelope); }
  static void ApplyEnvelope(TToneGen& tone, uint8_t* data, int32_t len) { tone.ApplyEnvelope(data, len); }
};
}  // namespace tonegen
