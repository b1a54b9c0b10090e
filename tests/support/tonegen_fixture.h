#pragma once
// What the tone generator tests share: the recording player installed for
// the test's length, and the inspector of the generator's build steps.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "tests/support/recording_sound.h"
#include "tests/support/tonegen_inspector.h"
#include "tonegen/ToneGen.h"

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
