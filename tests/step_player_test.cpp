// The explorer's step player: on the recording player, whose stream clock
// the test moves by hand, and on the real player without any sound output.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "explorer/StepPlayer.h"
#include "platform/sound.h"
#include "tests/support/process.h"
#include "tests/support/recording_sound.h"

using namespace std::chrono;
using platform::TRecordingSound;

namespace {

// Runs the event loop until done() or the bound (stretched for the build) has passed.
template <class F>
bool PumpUntil(F done, milliseconds bound = milliseconds(2000)) {
  const auto deadline = steady_clock::now() + milliseconds(testsupport::SlowBuildMs(int(bound.count())));
  while (!done()) {
    if (steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// Runs the event loop for span, to show that nothing more happens.
void Pump(milliseconds span) {
  const auto end = steady_clock::now() + span;
  while (steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct StepPlayerTest : ::testing::Test {
  TRecordingSound sound;
  std::vector<std::pair<int64_t, int>> made;  // index and frames asked of the maker
  std::vector<qint64> started;
  TStepPlayer player{[this](int64_t index, int frames) {
                       made.emplace_back(index, frames);
                       return std::vector<uint8_t>(size_t(frames) / 2, uint8_t(200 + index % 50));
                     },
                     &sound};
  StepPlayerTest() {
    QObject::connect(&player, &TStepPlayer::StepStarted, [this](qint64 index) { started.push_back(index); });
  }
  std::vector<TRecordingSound::TCall> Blocks() const { return sound.CallsOf(TRecordingSound::TCallKind::QueueStream); }
  // Moves the clock to frame and waits until the player has looked at it.
  void HearUpTo(uint64_t frame) {
    sound.StreamHeard = frame;
    const uint64_t reads = sound.StreamClockReads;
    // The next read is a whole look of the player's at the new clock.
    EXPECT_TRUE(PumpUntil([&] { return sound.StreamClockReads > reads; })) << "the player looks";
  }
};

constexpr uint64_t Lead = 44100 * TStepPlayer::LeadMilliseconds / 1000;

}  // namespace

TEST_F(StepPlayerTest, StepsLieBackToBackWithTheMelodysLengths) {
  // Lengths as floor(n·44100/tempo) differences: 8 steps at tempo 8 are one second.
  const struct {
    int tempo;
    int steps;
    uint64_t frames;
  } rows[] = {{1, 1, 44100}, {2, 4, 88200}, {4, 4, 44100}, {8, 8, 44100}, {10, 10, 44100}, {7, 14, 88200}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tempo);
    sound.Clear();
    player.SetTempo(row.tempo);
    const uint64_t start = sound.StreamEnd;
    for (int i = 0; i < row.steps; ++i) player.Step();
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), size_t(row.steps));
    uint64_t at = start;
    for (const auto& block : blocks) {
      EXPECT_EQ(block.streamStart, at) << "no gap, no overlap";
      EXPECT_EQ(block.format, platform::TStreamFormat::Unsigned8);
      const size_t least = size_t(44100 / row.tempo);
      EXPECT_TRUE(block.frames == least || block.frames == least + 1) << block.frames;
      at += block.frames;
    }
    EXPECT_EQ(at - start, row.frames);
    sound.StreamHeard = sound.StreamEnd;
    PumpUntil([&] { return player.NextIndex() == int64_t(started.size()); });
  }
}

TEST_F(StepPlayerTest, EachBlockIsTheMadeSoundThenSilenceAndAMakerTooLongIsCut) {
  TStepPlayer longer([](int64_t, int frames) { return std::vector<uint8_t>(size_t(frames) + 100, 7); }, &sound);
  longer.SetTempo(4);
  longer.Step();
  player.SetTempo(4);
  player.Step();
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].imageBytes, std::vector<uint8_t>(11025, 7));
  ASSERT_EQ(blocks[1].imageBytes.size(), 11025u);
  EXPECT_EQ(blocks[1].imageBytes[0], 200);
  EXPECT_EQ(blocks[1].imageBytes[11025 / 2 - 1], 200);
  EXPECT_EQ(blocks[1].imageBytes[11025 / 2], 128);
  EXPECT_EQ(blocks[1].imageBytes.back(), 128);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], std::make_pair(int64_t(0), 11025));
}

TEST_F(StepPlayerTest, AStepStartsWhenItsFirstFrameIsHeard) {
  player.SetTempo(10);
  player.Play();
  ASSERT_TRUE(PumpUntil([&] { return Blocks().size() >= 2; }));
  EXPECT_TRUE(started.empty()) << "nothing heard yet";
  HearUpTo(1);
  EXPECT_EQ(started, std::vector<qint64>{0});
  HearUpTo(4410);  // step 1's first frame is the next to be heard
  EXPECT_EQ(started, std::vector<qint64>{0});
  HearUpTo(4411);
  EXPECT_EQ(started, (std::vector<qint64>{0, 1}));
  HearUpTo(4 * 4410 + 1);  // a clock that jumps: the steps in between come in order
  EXPECT_EQ(started, (std::vector<qint64>{0, 1, 2, 3, 4}));
}

TEST_F(StepPlayerTest, TheQueueStaysAheadOfWhatIsHeardByTheLead) {
  for (int tempo : {1, 2, 10}) {
    SCOPED_TRACE(tempo);
    sound.StreamHeard = sound.StreamEnd;  // as after a cleared stream
    player.SetTempo(tempo);
    player.Play();
    for (uint64_t heard : {uint64_t(0), uint64_t(30000), uint64_t(100000)}) {
      HearUpTo(sound.StreamHeard + heard);
      const uint64_t step = 44100 / uint64_t(tempo) + 1;
      EXPECT_GE(sound.StreamEnd, sound.StreamHeard + Lead);
      EXPECT_LT(sound.StreamEnd, sound.StreamHeard + Lead + step) << "no more than needed";
    }
    player.Stop();
  }
}

TEST_F(StepPlayerTest, PauseQueuesNothingMoreAndTheQueuedStepsStillStart) {
  player.SetTempo(10);
  player.Play();
  HearUpTo(1);
  player.Pause();
  const size_t queued = Blocks().size();
  ASSERT_GE(queued, 2u);
  HearUpTo(sound.StreamEnd);  // all of it heard, and silence after
  EXPECT_EQ(Blocks().size(), queued);
  EXPECT_EQ(started.size(), queued);
  EXPECT_EQ(sound.CallsOf(TRecordingSound::TCallKind::ClearStream).size(), 0u) << "what is heard ends by itself";

  // A step while paused: one, heard and started, then still paused.
  player.Step();
  player.Step();
  EXPECT_EQ(Blocks().size(), queued + 2);
  HearUpTo(sound.StreamEnd);
  EXPECT_EQ(started.size(), queued + 2);
  EXPECT_EQ(started.back(), qint64(queued + 1));
  Pump(milliseconds(100));
  EXPECT_EQ(Blocks().size(), queued + 2);

  player.Play();  // and on from the next index
  HearUpTo(sound.StreamHeard + 1);
  EXPECT_EQ(started.back(), qint64(queued + 2));
  const size_t playing = Blocks().size();
  player.Step();  // ignored while playing
  EXPECT_EQ(Blocks().size(), playing);
}

TEST_F(StepPlayerTest, TempoAndMuteApplyToTheStepsQueuedAfterThem) {
  player.SetTempo(10);
  player.Play();
  HearUpTo(1);
  const size_t before = Blocks().size();
  player.SetTempo(4);
  player.SetMuted(true);
  HearUpTo(sound.StreamEnd + 1);  // all of the old ones heard, the new ones queued
  HearUpTo(sound.StreamHeard);    // and the first of them started
  const auto blocks = Blocks();
  ASSERT_GT(blocks.size(), before);
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    const bool after = i >= before;
    EXPECT_EQ(blocks[i].frames, after ? 11025u : 4410u);
    const bool silent = std::all_of(blocks[i].imageBytes.begin(), blocks[i].imageBytes.end(),
                                    [](uint8_t b) { return b == 128; });
    EXPECT_EQ(silent, after);
  }
  EXPECT_EQ(made.size(), blocks.size()) << "the orbit goes on while muted";
  EXPECT_EQ(started.size(), before + 1) << "and so do the steps";
}

TEST_F(StepPlayerTest, StopClearsTheStreamAndNoQueuedStepStartsAfterIt) {
  player.SetTempo(10);
  player.Play();
  HearUpTo(1);
  ASSERT_EQ(started.size(), 1u);
  player.Stop();
  EXPECT_EQ(sound.Calls.back().kind, TRecordingSound::TCallKind::ClearStream);
  const size_t queued = Blocks().size();
  sound.StreamHeard = sound.StreamEnd + 44100;
  Pump(milliseconds(150));
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(Blocks().size(), queued);
  EXPECT_FALSE(player.Playing());
}

// No sound output at all: the real player's clock runs in real time, and the
// steps come 1/tempo apart all the same.
TEST(StepPlayerWithoutOutput, StepsComeAtTheTempoInRealTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  std::vector<steady_clock::time_point> at;
  TStepPlayer player([](int64_t, int frames) { return std::vector<uint8_t>(size_t(frames), 255); });
  QObject::connect(&player, &TStepPlayer::StepStarted, [&](qint64) { at.push_back(steady_clock::now()); });
  player.SetTempo(10);
  player.Play();
  const bool came = PumpUntil([&] { return at.size() >= 8; }, milliseconds(4000));
  player.Stop();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(came) << at.size() << " steps";
  EXPECT_NE(said.find("Keine Tonausgabe"), std::string::npos) << said;
  // Never early: seven steps of 100 ms take 700 ms, less the first one's lateness.
  EXPECT_GE(at[7] - at[0], milliseconds(650));
  EXPECT_LT(at[7] - at[0], milliseconds(testsupport::SlowBuildMs(1000)));
}
