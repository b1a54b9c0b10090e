// The player's header check over the seed corpus: the component's own images
// pass, each malformed variant is refused.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/wave_format.h"
#include "tests/support/process.h"

TEST(WaveFormat, SeedsAreJudgedAsTheirNamesSay) {
  const std::string corpus = std::string(std::getenv("ZWEIGANT_SOURCE_DIR")) + "/tests/fuzz/corpus/";
  struct Row {
    const char* name;
    bool playable;
  } rows[] = {
      {"sine8_441", true},           {"square16_1000", true},     {"odd16_15ms", true},
      {"noise8", true},              {"cut_short", false},        {"cut_in_data", false},
      {"data_larger_than_image", false}, {"zero_channels", false}, {"zero_rate", false},
      {"twelve_bits", false},        {"fmt_size_zero", false},    {"riff_size_huge", false},
      {"not_pcm", false},
  };
  for (const Row& row : rows) {
    const std::string bytes = testsupport::ReadFile(corpus + row.name + ".wav");
    ASSERT_FALSE(bytes.empty()) << row.name;
    const auto info = platform::ReadWaveImage(bytes.data(), bytes.size());
    EXPECT_EQ(info.has_value(), row.playable) << row.name;
  }
  const std::string odd = testsupport::ReadFile(corpus + "odd16_15ms.wav");
  const auto info = platform::ReadWaveImage(odd.data(), odd.size());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->dataLength, 1323u);
  EXPECT_EQ(info->Frames(), 661u) << "the half sample at the end is not played";
}

TEST(WaveFormat, NeverReadsPastWhatItWasGiven) {
  const std::string bytes = testsupport::ReadFile(std::string(std::getenv("ZWEIGANT_SOURCE_DIR")) +
                                                  "/tests/fuzz/corpus/sine8_441.wav");
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(platform::ReadWaveImage(bytes.data(), size).has_value()) << size;
  EXPECT_TRUE(platform::ReadWaveImage(bytes.data(), bytes.size()).has_value());
  EXPECT_FALSE(platform::ReadWaveImage(nullptr, 100).has_value());
}
