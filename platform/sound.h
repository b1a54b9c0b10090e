#pragma once
// The process-wide sound player and the wave output device.
//
// One player per process, like the desktop's own: a new play replaces the
// sound that is playing, Stop returns only once the audio thread no longer
// reads the old image, a synchronous play returns once the sound has been
// heard, and a looping one repeats until it is stopped or replaced. The real
// player closes its device while nothing is to be heard, and finds a sound
// server again that starts late or comes back.
//
// Beside the one-shot sound runs a stream: blocks of PCM queued by the caller
// play back to back, sample-exact, mixed with whatever PlaySound plays, and
// the stream's clock says how far it has been heard. Rhythms timed on that
// clock keep the output's own pace, not the pace of a timer.

#include <cstddef>
#include <cstdint>

namespace platform {

// Play flags.
constexpr uint32_t SND_ASYNC = 0x0001;
constexpr uint32_t SND_MEMORY = 0x0004;
constexpr uint32_t SND_LOOP = 0x0008;

// Device capabilities: a volume control, and separate left and right volume.
constexpr uint32_t WAVECAPS_VOLUME = 0x0004;
constexpr uint32_t WAVECAPS_LRVOLUME = 0x0008;

// Capabilities of a wave output device: of what a device reports, only its
// support flags are ever read.
struct TWaveOutCaps {
  uint32_t dwSupport = 0;
};

// What a play did.
enum class TPlayResult : uint8_t {
  Stopped,   // no image: whatever played was stopped
  Played,    // started (asynchronous, looping), or played out (synchronous)
  Refused,   // a malformed image: nothing plays, and one line on standard error says why
  NoOutput,  // no sound output: nothing is heard
};

// The stream's rate: the device's own, so that no frame is resampled.
constexpr uint32_t StreamRate = 44100;

// What a stream block holds: mono samples at StreamRate.
enum class TStreamFormat : uint8_t {
  Unsigned8,  // 8 bits, silence at 128 (the tone generator's 8-bit images)
  Signed16,   // 16 bits, little-endian
};

class TSoundSystem {
 public:
  virtual ~TSoundSystem() = default;

  // Plays a RIFF/WAVE image from memory (SND_MEMORY with SND_ASYNC and/or
  // SND_LOOP); a null image stops whatever is playing. A malformed image
  // plays nothing. A synchronous play returns once the sound has been heard.
  virtual TPlayResult PlaySound(const void* image, uint32_t flags) = 0;

  // The wave output device. Results mirror the platform's: false when the
  // query failed and the record was left as it was.
  virtual bool GetDevCaps(uint32_t deviceId, TWaveOutCaps& caps) = 0;
  // Packed volume: left in the low word, right in the high word, 0 ... 65535.
  virtual bool GetVolume(uint32_t deviceId, uint32_t& volume) = 0;
  virtual bool SetVolume(uint32_t deviceId, uint32_t volume) = 0;

  // Whether a one-shot sound is under way (for tests that wait on it); the
  // stream does not count.
  virtual bool IsPlaying() const = 0;

  // The stream. Its frames are numbered from 0 over the player's life, in
  // the order they are queued; frames dropped by ClearStream keep their numbers.
  //
  // Queues frames behind what is queued; returns the number of the block's
  // first frame. A block queued after the stream ran dry plays at once. The
  // stream goes to both channels at the device's volume as it is when mixed,
  // added to the one-shot sound (neither stops the other).
  virtual uint64_t QueueStream(const void* samples, size_t frames, TStreamFormat format) = 0;
  // Drops every queued frame not yet handed to the device: the stream stops
  // at once (what the sound server already holds still sounds, as after Stop).
  virtual void ClearStream() = 0;
  // The stream's clock: every frame numbered below it has been heard, as near
  // as the device lets us know (the buffers and the server's latency counted
  // in). It stays where the stream ran dry. Without sound output, or at a
  // sound server that stops taking frames, it goes on in real time over what
  // is queued, so that steps timed on it go on.
  virtual uint64_t StreamClock() = 0;
};

// The player the process uses; the real one unless another was installed.
TSoundSystem& SystemSound();
// Installs a player (tests install the recording one); null puts the real one back.
void InstallSoundSystem(TSoundSystem* sound);

// Whether the player says on standard error that sound output is missing, was
// lost or is back, and why it refuses an image (on by default: the program's
// lines). A tool that reports the play's result in its own words turns it off.
void SetSoundNotices(bool on);
bool SoundNotices();

}  // namespace platform
