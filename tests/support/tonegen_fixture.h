#pragma once
// What the tone generator tests share: the recording player installed for
// the test's length, and a way to reach the generator's private build steps.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/recording_sound.h"
#include "tonegen/ToneGen.h"

namespace tonegen {
class TToneGenInspector {
 public:
  static bool BuildWave(TToneGen& tone, bool withEnvelope) { return tone.BuildWave(withEnvelope); }
  static void ApplyEnvelope(TToneGen& tone, uint8_t* data, int32_t len) { tone.ApplyEnvelope(data, len); }
};
}  // namespace tonegen

namespace testsupport {

using Kind = platform::TRecordingSound::TCallKind;

struct RecordingSoundTest : ::testing::Test {
  platform::TRecordingSound sound;
  void SetUp() override { platform::InstallSoundSystem(&sound); }
  void TearDown() override {
    platform::SetAllocationFailure({});
    platform::InstallSoundSystem(nullptr);
  }
  size_t Count(Kind kind) const { return sound.CallsOf(kind).size(); }
};

// The declared image of a tone: header and data, without the spare bytes.
inline std::vector<uint8_t> DeclaredImage(const tonegen::TToneGen& tone) {
  const uint8_t* image = tone.WaveImage();
  return {image, image + tonegen::WaveHeaderSize + tone.WaveDataLength()};
}

}  // namespace testsupport
