// The attack-decay-sustain-release envelope, applied in place to a freshly
// synthesised image.

#include <algorithm>

#include "platform/little_endian.h"
#include "tonegen/ToneGen.h"

namespace tonegen {

namespace {

// Reads and writes samples around silence: 8-bit bytes centred on 128,
// 16-bit little-endian words centred on 0.
struct TSamples {
  uint8_t* data;
  int bytesPerSample;

  int32_t Get(int64_t index) const {
    if (bytesPerSample == 1) return int32_t(data[index]) - 128;
    return int16_t(platform::GetLe16(data + index * 2));
  }
  void Put(int64_t index, int32_t value) const {
    if (bytesPerSample == 1) {
      data[index] = uint8_t(value + 128);
      return;
    }
    platform::PutLe16(data + index * 2, uint16_t(value));
  }
};

// Gives the phase's samples pos ... pos + n (never beyond lastIndex) their new
// values, and moves pos past the phase.
template <typename NewValue>
void Shape(const TSamples& samples, int64_t& pos, int64_t n, int64_t lastIndex, NewValue newValue) {
  const int64_t end = std::min(pos + n, lastIndex);
  for (int64_t index = pos; index <= end; ++index)
    samples.Put(index, newValue(index - pos, samples.Get(index)));
  pos += n + 1;
}

}  // namespace

void TToneGen::ApplyEnvelope(uint8_t* data, int32_t len) {
  const int bps = FResolution == tg16Bit ? 2 : 1;
  const int64_t N = len / bps;
  int32_t A = FAttack, D = FDecay, S = FSustain, R = FRelease;

  if (A + D + R > 100) {
    const int32_t t = A + D + R;
    A = A * 100 / t;
    D = D * 100 / t;
    R = 100 - A - D;
  }
  const int32_t Ts = 100 - A - D - R;
  const auto share = [&](int32_t X) { return int64_t(X) * len / (bps * 100); };
  if (share(Ts) < 1) S = 0;  // no sustain sample: the decay falls to silence
  const double level = S / 100.0;

  const TSamples samples{data, bps};
  int64_t pos = 0;

  if (const int64_t n = share(A); n > 0) {
    const double f = 1.0 / n;
    Shape(samples, pos, n, N, [&](int64_t k, int32_t w) { return int32_t(double(k * w) * f); });
  }
  if (const int64_t n = share(D); n > 0) {
    const double f = ((100 - S) / double(n)) / 100;
    Shape(samples, pos, n, N, [&](int64_t k, int32_t w) { return w - int32_t(double(k * w) * f); });
  }
  if (Ts > 0) {
    const int64_t n = R == 0 ? std::max<int64_t>(N - pos, 0) : share(Ts);
    Shape(samples, pos, n, N, [&](int64_t, int32_t w) { return int32_t(w * level); });
  }
  if (const int64_t n = std::max<int64_t>(N - pos, 0); R > 0 && n > 0) {
    const double f = level / n;
    Shape(samples, pos, n, N, [&](int64_t k, int32_t w) { return int32_t(double((n - k) * w) * f); });
  }

  FEnvelopeDirty = false;
  FWaveDirty = false;
  FEnveloped = true;
}

}  // namespace tonegen
