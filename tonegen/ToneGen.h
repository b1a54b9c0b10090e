#pragma once
// TToneGen: a non-visual component that synthesises one tone as a RIFF/WAVE
// image in memory, optionally shaped by an attack-decay-sustain-release
// envelope, plays it through the process's sound player, and drives the wave
// output device's volume (saved when the first instance is created, restored
// when the last one goes).

#include <cstddef>
#include <cstdint>

#include "platform/component.h"

namespace tonegen {

enum TTGWave : uint8_t { tgSine, tgSquare, tgTriangle, tgSawtooth, tgNoise };
enum TTGResolution : uint8_t { tg16Bit, tg8Bit };
enum TTGQuality : uint8_t { tgHiQ, tgLoQ };

// The accepted range of each numeric setting: the setters clamp to it, and the
// tone tool reports it.
struct TTGRange {
  int16_t min, max;
};
constexpr TTGRange FrequencyRange{20, 20000};  // Hz
constexpr TTGRange DurationRange{10, 32767};   // ms
constexpr TTGRange PercentRange{0, 100};       // envelope and volume settings

constexpr int WaveHeaderSize = 44;
constexpr int WaveSpareBytes = 4;

// Fills the 44-byte RIFF/WAVE PCM header for len data bytes, little-endian.
void FillWaveHeader(bool stereo, bool sixteenBit, bool highQuality, int32_t len,
                    uint8_t (&header)[WaveHeaderSize]);

// Three points of the synthesis that the component settles on purpose:
// - Triangle: the level steps by range / (half of the first period). A later
//   period one sample longer would climb one step past the top, so levels
//   are clamped to the sample range; every period stays a clean triangle.
// - A 16-bit image of odd data length ends in half a sample. It is kept so:
//   the header declares that length, the last sample's high byte lands in
//   the spare bytes, and the player, playing whole samples only, leaves the
//   half sample out.
// - Period lengths are computed in extended precision (long double). In
//   double, the cut to a whole sample falls differently for about a third of
//   the frequencies at 44100 Hz, and the images would differ.
class TToneGen : public platform::TComponent {
 public:
  explicit TToneGen(platform::TComponent* owner);
  ~TToneGen() override;

  // Published properties.
  int16_t Frequency() const { return FFrequency; }
  void SetFrequency(int16_t value);
  int16_t Duration() const { return FDuration; }
  void SetDuration(int16_t value);
  TTGWave Waveform() const { return FWaveform; }
  void SetWaveform(TTGWave value);
  int16_t Attack() const { return FAttack; }
  void SetAttack(int16_t value);
  int16_t Decay() const { return FDecay; }
  void SetDecay(int16_t value);
  int16_t Sustain() const { return FSustain; }
  void SetSustain(int16_t value);
  int16_t Release() const { return FRelease; }
  void SetRelease(int16_t value);
  bool Async() const { return FAsync; }
  void SetAsync(bool value) { FAsync = value; }
  bool Loop() const { return FLoop; }
  void SetLoop(bool value) { FLoop = value; }
  TTGResolution Resolution() const { return FResolution; }
  void SetResolution(TTGResolution value);
  TTGQuality Quality() const { return FQuality; }
  void SetQuality(TTGQuality value);
  int16_t LeftVolume() const { return FLeftVolume; }
  void SetLeftVolume(int16_t value);
  int16_t RightVolume() const { return FRightVolume; }
  void SetRightVolume(int16_t value);
  // Every sample taken at the tone's exact phase, instead of each period
  // restarted with the first period's step (which puts side tones beside any
  // tone whose period is not a whole number of samples). Off by default.
  bool Continuous() const { return FContinuous; }
  void SetContinuous(bool value);

  // Published methods.
  void Play();
  void PlayADSR();
  void Stop();
  // Both return whether the image could be built (false: no memory for it).
  bool Prepare();
  bool PrepareADSR();
  void PresetVolume();

  // The current wave image (header, data, spare bytes), or null.
  const uint8_t* WaveImage() const { return FWave; }
  // Declared data length of the current image, in bytes.
  int32_t WaveDataLength() const;

  // State, for those who look inside (tests, the tone tool).
  bool WaveDirty() const { return FWaveDirty; }
  bool EnvelopeDirty() const { return FEnvelopeDirty; }
  bool Enveloped() const { return FEnveloped; }
  bool Idle() const { return FIdle; }
  static int32_t InstanceCount();

 private:
  friend class TToneGenInspector;

  int16_t CheckRange(int16_t min, int16_t max, int16_t value);
  int16_t CheckPercent(int16_t value) { return CheckRange(PercentRange.min, PercentRange.max, value); }
  uint32_t ReadDeviceVolume();
  void ApplyEnvelope(uint8_t* data, int32_t len);
  bool BuildWave(bool withEnvelope);
  void ReleaseWave();
  void PlayBuffer();

  bool FWaveDirty = true;
  bool FEnvelopeDirty = true;
  bool FEnveloped = true;
  bool FIdle = true;
  uint8_t* FWave = nullptr;
  size_t FWaveSize = 0;  // what FWave was allocated with, to give it back
  int16_t FFrequency = 440;
  int16_t FDuration = 100;
  TTGWave FWaveform = tgSine;
  int16_t FAttack = 10;
  int16_t FDecay = 20;
  int16_t FSustain = 50;
  int16_t FRelease = 30;
  bool FAsync = true;
  bool FLoop = false;
  TTGResolution FResolution = tg16Bit;
  TTGQuality FQuality = tgHiQ;
  int16_t FLeftVolume = 100;
  int16_t FRightVolume = 100;
  bool FContinuous = false;
  uint32_t FDeviceID = 0;
};

}  // namespace tonegen
