// The tone generator's settings, device volume, rebuild decisions, playback
// states and life, seen through the recording player.

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "tests/support/tonegen_fixture.h"

using namespace tonegen;
using platform::SND_ASYNC, platform::SND_LOOP, platform::SND_MEMORY;
using testsupport::Kind;

namespace {

// Adds two hooks to the fixture. Message boxes are collected rather than shown, and every
// allocation is counted while still allowed to succeed, so a test can tell how often the tone
// image was rebuilt.
struct ToneGenTest : testsupport::RecordingSoundTest {
  std::vector<std::pair<std::string, std::string>> boxes;
  int allocations = 0;
  void SetUp() override {
    RecordingSoundTest::SetUp();
    platform::SetMessageBoxHandler([this](const std::string& text, const std::string& caption) {
      boxes.emplace_back(text, caption);
    });
    // Returning false lets the allocation go ahead.
    platform::SetAllocationFailure([this](size_t) {
      ++allocations;
      return false;
    });
  }
  void TearDown() override {
    platform::SetMessageBoxHandler({});
    RecordingSoundTest::TearDown();
  }
  // Device volumes in call order, as packed words: left in the low 16 bits, right in the high 16.
  std::vector<uint32_t> VolumesSet() const {
    std::vector<uint32_t> volumes;
    for (const auto& call : sound.CallsOf(Kind::SetVolume)) volumes.push_back(call.volume);
    return volumes;
  }
  std::vector<uint32_t> PlayFlags() const {
    std::vector<uint32_t> flags;
    for (const auto& call : sound.CallsOf(Kind::Play)) flags.push_back(call.flags);
    return flags;
  }
};

}  // namespace

TEST_F(ToneGenTest, DefaultsAfterConstruction) {
  TToneGen tone(nullptr);
  EXPECT_EQ(tone.Frequency(), 440);
  EXPECT_EQ(tone.Duration(), 100);
  EXPECT_EQ(tone.Waveform(), tgSine);
  EXPECT_EQ(tone.Attack(), 10);
  EXPECT_EQ(tone.Decay(), 20);
  EXPECT_EQ(tone.Sustain(), 50);
  EXPECT_EQ(tone.Release(), 30);
  EXPECT_TRUE(tone.Async());
  EXPECT_FALSE(tone.Loop());
  EXPECT_EQ(tone.Resolution(), tg16Bit);
  EXPECT_EQ(tone.Quality(), tgHiQ);
  EXPECT_EQ(tone.LeftVolume(), 100);
  EXPECT_EQ(tone.RightVolume(), 100);
  // A fresh component is dirty both ways, enveloped and idle, and has no image until a build.
  EXPECT_TRUE(tone.WaveDirty() && tone.EnvelopeDirty() && tone.Enveloped() && tone.Idle());
  EXPECT_EQ(tone.WaveImage(), nullptr);
  // The enums must stay one byte wide and keep these ordinal values.
  static_assert(sizeof(TTGWave) == 1 && sizeof(TTGResolution) == 1 && sizeof(TTGQuality) == 1);
  EXPECT_EQ(int(tgNoise), 4);
  EXPECT_EQ(int(tg8Bit), 1);
  EXPECT_EQ(int(tgLoQ), 1);
}

TEST_F(ToneGenTest, RunTimeSettersClampSilently) {
  TToneGen tone(nullptr);
  struct Row {
    void (TToneGen::*set)(int16_t);
    int16_t (TToneGen::*get)() const;
    int16_t value, stored;
  } rows[] = {
      {&TToneGen::SetFrequency, &TToneGen::Frequency, 10, 20},
      {&TToneGen::SetFrequency, &TToneGen::Frequency, 25000, 20000},
      {&TToneGen::SetFrequency, &TToneGen::Frequency, 20, 20},
      {&TToneGen::SetDuration, &TToneGen::Duration, 5, 10},
      {&TToneGen::SetDuration, &TToneGen::Duration, 32767, 32767},
      {&TToneGen::SetAttack, &TToneGen::Attack, -1, 0},
      {&TToneGen::SetDecay, &TToneGen::Decay, 101, 100},
      {&TToneGen::SetSustain, &TToneGen::Sustain, -32768, 0},
      {&TToneGen::SetRelease, &TToneGen::Release, 100, 100},
      {&TToneGen::SetLeftVolume, &TToneGen::LeftVolume, 150, 100},
      {&TToneGen::SetRightVolume, &TToneGen::RightVolume, -5, 0},
  };
  for (const Row& row : rows) {
    (tone.*row.set)(row.value);
    // On a mismatch the input value is printed.
    EXPECT_EQ((tone.*row.get)(), row.stored) << row.value;
  }
  // Outside design mode, clamping shows no box.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ToneGenTest, DesigningShowsTheRangeMessage) {
  platform::TComponent form(nullptr);
  form.SetDesigning(true);
  TToneGen tone(&form);
  ASSERT_TRUE(tone.Designing());
  tone.SetFrequency(10);
  EXPECT_EQ(tone.Frequency(), 20);
  tone.SetAttack(120);
  // In design mode each out-of-range value shows one box naming the range.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first, "Value must be between 20 and 20000");
  EXPECT_EQ(boxes[0].second, "Error");
  EXPECT_EQ(boxes[1].first, "Value must be between 0 and 100");
  // Designing, and idle: a volume change still reaches the device at once.
  sound.Clear();
  tone.SetLeftVolume(40);
  // 40 % of 65535 is 26214 in the low word; the right channel stays at 65535 in the high word.
  EXPECT_EQ(VolumesSet(), (std::vector<uint32_t>{26214 + (65535u << 16)}));
  form.SetDesigning(false);
}

TEST_F(ToneGenTest, SettersMarkWhatTheyChangeEvenWithTheSameValue) {
  TToneGen tone(nullptr);
  tone.Prepare();
  ASSERT_FALSE(tone.WaveDirty());
  tone.SetFrequency(tone.Frequency());
  EXPECT_TRUE(tone.WaveDirty());
  tone.PrepareADSR();
  ASSERT_FALSE(tone.EnvelopeDirty());
  tone.SetSustain(tone.Sustain());
  EXPECT_TRUE(tone.EnvelopeDirty());
  EXPECT_FALSE(tone.WaveDirty()) << "envelope settings leave the wave alone";
  tone.SetLeftVolume(30);
  EXPECT_TRUE(tone.EnvelopeDirty());
  EXPECT_FALSE(tone.WaveDirty()) << "volumes mark nothing";
}

TEST_F(ToneGenTest, PackedVolumes) {
  TToneGen tone(nullptr);
  sound.Clear();
  tone.SetLeftVolume(50);
  tone.SetRightVolume(100);
  tone.SetRightVolume(0);
  tone.SetLeftVolume(100);
  // 50 % truncates to 0x7FFF. Left 50 gives 0xFFFF7FFF, right 100 repeats it, right 0 clears the
  // high word and left 100 sets the low word to 0xFFFF. Each setter writes the whole word, even
  // when that word is unchanged.
  EXPECT_EQ(VolumesSet(), (std::vector<uint32_t>{0xFFFF7FFF, 0xFFFF7FFF, 0x00007FFF, 0x0000FFFF}));
}

TEST_F(ToneGenTest, FirstInstanceSavesAndLastRestoresTheDeviceVolume) {
  // Packed as left 0x2000 and right 0x4000. The first instance reads it, and the last must write
  // it back.
  sound.DeviceVolume = 0x40002000;
  {
    auto first = std::make_unique<TToneGen>(nullptr);
    // The first instance presets the device to full on both channels.
    EXPECT_EQ(VolumesSet(), (std::vector<uint32_t>{0xFFFFFFFF})) << "to 100 % / 100 %";
    auto second = std::make_unique<TToneGen>(nullptr);
    EXPECT_EQ(Count(Kind::GetVolume), 1u) << "only the first reads";
    EXPECT_EQ(VolumesSet().size(), 1u) << "only the first presets";
    EXPECT_EQ(TToneGen::InstanceCount(), 2);
    first.reset();
    EXPECT_EQ(VolumesSet().size(), 1u) << "not the last: nothing restored";
    second.reset();
  }
  EXPECT_EQ(VolumesSet().back(), 0x40002000u);
  EXPECT_EQ(sound.DeviceVolume, 0x40002000u);
  EXPECT_EQ(TToneGen::InstanceCount(), 0);
}

TEST_F(ToneGenTest, DeviceWithoutSeparateChannelsIsReadAsBoth) {
  sound.SeparateChannelVolumes = false;
  sound.DeviceVolume = 0x1234;
  { TToneGen tone(nullptr); }
  // The 16-bit reading is copied into both halves when saved, so the restore writes 0x12341234.
  EXPECT_EQ(VolumesSet().back(), 0x12341234u);
}

TEST_F(ToneGenTest, FailedCapabilityQueryTakesTheVolumeAsReported) {
  sound.CapsQueryFails = true;
  sound.DeviceVolume = 0x80004000;
  { TToneGen tone(nullptr); }
  // With the capability query failing nothing is copied, and the word read is restored unchanged.
  EXPECT_EQ(VolumesSet().back(), 0x80004000u);
}

TEST_F(ToneGenTest, ADesigningFirstInstanceSavesNothingSoNothingIsRestored) {
  platform::TComponent form(nullptr);
  form.SetDesigning(true);
  auto designed = std::make_unique<TToneGen>(&form);
  auto running = std::make_unique<TToneGen>(nullptr);
  // The designing instance takes the first place but reads nothing, and the running one, being
  // second, reads nothing either.
  EXPECT_EQ(Count(Kind::GetVolume), 0u);
  designed.reset();
  sound.Clear();
  running.reset();
  EXPECT_TRUE(VolumesSet().empty());
  form.SetDesigning(false);
}

TEST_F(ToneGenTest, PlayFlagsAndIdleState) {
  TToneGen tone(nullptr);
  tone.SetDuration(10);
  struct Row {
    bool async, loop;
    uint32_t flags;
    bool idleAfter;
  } rows[] = {
      {false, false, SND_MEMORY, true},
      {true, false, SND_MEMORY | SND_ASYNC, false},
      {true, true, SND_MEMORY | SND_ASYNC | SND_LOOP, false},
      {false, true, SND_MEMORY | SND_ASYNC | SND_LOOP, false},  // a loop always starts asynchronously
  };
  // A synchronous play has ended by the time Play returns, hence idle. Asynchronous and looping
  // plays leave the component started until Stop.
  for (const Row& row : rows) {
    tone.SetAsync(row.async);
    tone.SetLoop(row.loop);
    sound.Clear();
    tone.Play();
    EXPECT_EQ(PlayFlags(), (std::vector<uint32_t>{row.flags}));
    EXPECT_EQ(tone.Idle(), row.idleAfter);
    // Stop, then the volume, then the sound.
    ASSERT_GE(sound.Calls.size(), 3u);
    const size_t n = sound.Calls.size();
    EXPECT_EQ(sound.Calls[n - 3].kind, Kind::Stop);
    EXPECT_EQ(sound.Calls[n - 2].kind, Kind::SetVolume);
    EXPECT_EQ(sound.Calls[n - 1].kind, Kind::Play);
  }
  tone.Stop();
  EXPECT_TRUE(tone.Idle());
}

TEST_F(ToneGenTest, RebuildsOnlyWhenTheImageIsOutOfDate) {
  TToneGen tone(nullptr);
  tone.PlayADSR();
  tone.PlayADSR();
  EXPECT_EQ(allocations, 1) << "same settings reuse the image";
  tone.Play();
  // The cached image is either enveloped or plain, so switching kind rebuilds it.
  EXPECT_EQ(allocations, 2) << "a plain play after an enveloped one rebuilds";
  tone.Play();
  tone.SetAttack(50);
  tone.Play();
  EXPECT_EQ(allocations, 2) << "an envelope change alone does not touch the plain tone";
  tone.PlayADSR();
  // The attack change left the envelope dirty, so this enveloped play rebuilds.
  EXPECT_EQ(allocations, 3);
  tone.SetFrequency(880);
  tone.PlayADSR();
  EXPECT_EQ(allocations, 4);
  tone.Prepare();
  tone.PrepareADSR();
  // Two more allocations: 4 + 2 = 6.
  EXPECT_EQ(allocations, 6) << "prepare always rebuilds";
  // What was played carries the envelope or not: the attack starts from silence.
  tone.SetAttack(10);
  tone.PlayADSR();
  const auto enveloped = sound.CallsOf(Kind::Play).back().imageBytes;
  tone.Play();
  const auto plain = sound.CallsOf(Kind::Play).back().imageBytes;
  ASSERT_EQ(enveloped.size(), plain.size());
  // Same length but different bytes: only the enveloped image carries the attack ramp.
  EXPECT_NE(enveloped, plain);
}

TEST_F(ToneGenTest, VolumeWaitsWhileStartedAndReachesTheDeviceAtTheNextPlay) {
  TToneGen tone(nullptr);
  tone.PlayADSR();  // asynchronous: started
  ASSERT_FALSE(tone.Idle());
  sound.Clear();
  tone.SetLeftVolume(20);
  tone.SetRightVolume(30);
  EXPECT_EQ(Count(Kind::SetVolume), 0u);
  tone.PlayADSR();
  ASSERT_EQ(sound.Calls.size(), 3u);
  // Call 0 is Stop. Call 1 carries 20 % (13107) on the left and 30 % (19660, cut from 19660.5) on
  // the right.
  EXPECT_EQ(sound.Calls[1].volume, 13107u + (19660u << 16));
  EXPECT_EQ(sound.Calls[2].kind, Kind::Play);
}

TEST_F(ToneGenTest, PrepareCutsTheSoundButTheComponentStaysStarted) {
  TToneGen tone(nullptr);
  tone.PlayADSR();
  sound.Clear();
  tone.Prepare();
  // Prepare writes the volume first and stops the player while rebuilding.
  EXPECT_EQ(sound.Calls.front().kind, Kind::SetVolume);
  EXPECT_EQ(Count(Kind::Stop), 1u) << "the rebuild stops the player";
  EXPECT_FALSE(tone.Idle());
  sound.Clear();
  tone.SetLeftVolume(10);
  // The component still counts as started, so volume changes are held back.
  EXPECT_EQ(Count(Kind::SetVolume), 0u);
}

TEST_F(ToneGenTest, LoadingWritesVolumesEvenWhenStarted) {
  TToneGen tone(nullptr);
  tone.PlayADSR();
  sound.Clear();
  tone.BeginLoading();
  tone.SetLeftVolume(50);
  tone.SetRightVolume(50);
  tone.EndLoading();
  // While loading, each setter writes at once even though a sound is started: first left 50 alone,
  // then both at 50.
  EXPECT_EQ(VolumesSet(), (std::vector<uint32_t>{0xFFFF7FFF, 0x7FFF7FFF}));
}

TEST_F(ToneGenTest, FailedBuildPlaysNothingAndRetriesOnlyWhenDirty) {
  TToneGen tone(nullptr);
  tone.Play();
  tone.SetFrequency(1000);
  // Returning true makes every allocation fail.
  platform::SetAllocationFailure([](size_t) { return true; });
  sound.Clear();
  tone.Play();
  EXPECT_EQ(Count(Kind::Play), 0u);
  EXPECT_EQ(tone.WaveImage(), nullptr);
  // A failed build leaves no image but keeps the dirty mark, which is what lets the next Play
  // retry.
  EXPECT_TRUE(tone.WaveDirty());
  platform::SetAllocationFailure({});
  tone.Play();
  EXPECT_EQ(Count(Kind::Play), 1u) << "still dirty, so the next play rebuilds and sounds";

  // A failure while nothing is out of date leaves nothing to retry.
  platform::SetAllocationFailure([](size_t) { return true; });
  tone.Prepare();
  platform::SetAllocationFailure({});
  sound.Clear();
  tone.Play();
  // Prepare failed with nothing marked dirty, so Play finds nothing to rebuild and no image to
  // play.
  EXPECT_EQ(Count(Kind::Play), 0u);
}

TEST_F(ToneGenTest, DestructionStopsReleasesAndRestores) {
  auto tone = std::make_unique<TToneGen>(nullptr);
  tone->SetLoop(true);
  tone->Play();
  sound.Clear();
  tone.reset();
  // Destroying a playing loop stops it first, then, as the last instance, restores the saved
  // device volume.
  ASSERT_EQ(sound.Calls.size(), 2u);
  EXPECT_EQ(sound.Calls[0].kind, Kind::Stop);
  EXPECT_EQ(sound.Calls[1].kind, Kind::SetVolume);
}

TEST_F(ToneGenTest, AnOwnerDestroysTheComponentsItOwns) {
  auto form = std::make_unique<platform::TComponent>(nullptr);
  // The form owns these and no pointer is kept, so destroying the form must destroy both.
  new TToneGen(form.get());
  new TToneGen(form.get());
  EXPECT_EQ(TToneGen::InstanceCount(), 2);
  form.reset();
  EXPECT_EQ(TToneGen::InstanceCount(), 0);
}
