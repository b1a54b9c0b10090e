// The player's header check over the seed corpus: the component's own images
// pass, each malformed variant is refused for the reason its name gives.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/wave_format.h"
#include "tests/support/process.h"

using platform::TWaveFault;

namespace {
// Reads a seed image from the fuzz corpus below the directory in ZWEIGANT_SOURCE_DIR, which must
// be set when the tests run.
std::string Seed(const std::string& name) {
  return testsupport::ReadFile(std::string(std::getenv("ZWEIGANT_SOURCE_DIR")) + "/tests/fuzz/corpus/" + name +
                               ".wav");
}
}  // namespace

// Seeds named after a fault must be refused with exactly that fault; the first four rows are
// well-formed images and must pass.
TEST(WaveFormat, SeedsAreJudgedAsTheirNamesSay) {
  struct Row {
    const char* name;
    TWaveFault fault;
  } rows[] = {
      {"sine8_441", TWaveFault::None},
      {"square16_1000", TWaveFault::None},
      {"odd16_15ms", TWaveFault::None},
      {"noise8", TWaveFault::None},
      {"cut_short", TWaveFault::RiffSize},
      {"cut_in_data", TWaveFault::RiffSize},
      {"riff_size_huge", TWaveFault::RiffSize},
      {"data_larger_than_image", TWaveFault::ChunkPastEnd},
      {"zero_channels", TWaveFault::Channels},
      {"zero_rate", TWaveFault::Rate},
      {"twelve_bits", TWaveFault::Bits},
      {"fmt_size_zero", TWaveFault::FormatTooShort},
      {"not_pcm", TWaveFault::NotPcm},
  };
  for (const Row& row : rows) {
    const std::string bytes = Seed(row.name);
    // An empty read means the seed file is missing, which would otherwise be reported as a header
    // fault.
    ASSERT_FALSE(bytes.empty()) << row.name;
    const auto check = platform::ReadWaveImage(bytes.data(), bytes.size());
    EXPECT_EQ(check.fault, row.fault) << row.name << ": " << platform::WaveFaultText(check.fault);
  }
  const std::string odd = Seed("odd16_15ms");
  const auto check = platform::ReadWaveImage(odd.data(), odd.size());
  ASSERT_TRUE(check);
  EXPECT_EQ(check->dataLength, 1323u);
  // 1323 data bytes at 16 bits give 1323 / 2 = 661 frames, with the odd byte dropped.
  EXPECT_EQ(check->Frames(), 661u) << "the half sample at the end is not played";
}

TEST(WaveFormat, FaultsOfTheLayoutAreNamed) {
  // Each row patches a copy of a good 8-bit mono image at one offset of the standard WAV header
  // and leaves the rest intact, so only the named fault applies. For example, "data" written at 12
  // turns the first chunk into a data chunk, and "junk" at 36 leaves no data chunk at all.
  const std::string good = Seed("sine8_441");
  struct Row {
    const char* what;
    size_t offset;
    std::string bytes;
    TWaveFault fault;
  } rows[] = {
      {"not WAVE", 8, "WAVX", TWaveFault::NotRiffWave},
      {"block alignment 2 for 8-bit mono", 32, std::string("\x02\x00", 2), TWaveFault::BlockAlign},
      {"byte rate 1", 28, std::string("\x01\x00\x00\x00", 4), TWaveFault::ByteRate},
      {"data before format", 12, "data", TWaveFault::DataBeforeFormat},
      {"no data chunk", 36, "junk", TWaveFault::NoData},
  };
  for (const Row& row : rows) {
    std::string bad = good;
    bad.replace(row.offset, row.bytes.size(), row.bytes);
    EXPECT_EQ(platform::ReadWaveImage(bad.data(), bad.size()).fault, row.fault) << row.what;
  }
}

TEST(WaveFormat, NeverReadsPastWhatItWasGiven) {
  const std::string bytes = Seed("sine8_441");
  // Every truncation, from zero bytes up to one byte short of the whole image, must fail. This
  // shows that the check never relies on a byte beyond the size it is given.
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(platform::ReadWaveImage(bytes.data(), size)) << size;
  EXPECT_TRUE(platform::ReadWaveImage(bytes.data(), bytes.size()));
  EXPECT_EQ(platform::ReadWaveImage(nullptr, 100).fault, TWaveFault::NoImage);
}
