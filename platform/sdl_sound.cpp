#include "platform/sdl_sound.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/sdl_library.h"
#include "platform/wave_format.h"

namespace platform {

namespace {

constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
// Small, so that our own part of the delay before a tone stays at 23 ms.
constexpr int DeviceFrames = 1024;
// Converted samples kept from play to play: one second's worth.
constexpr size_t KeptSamples = size_t(DeviceRate) * DeviceChannels;

class TSdlSound final : public TSoundSystem {
 public:
  ~TSdlSound() override {
    if (FDevice) FSdl->CloseAudioDevice(FDevice);
    if (FStream) FSdl->FreeAudioStream(FStream);
    if (FInitialised) FSdl->AudioQuit();
  }

  void PlaySound(const void* image, uint32_t flags) override {
    std::unique_lock converting(FConvertMutex);
    // Whatever happens below, the old sound is over once we get here.
    Replace(false);
    if (!image) return;
    const auto info = ReadWaveImage(image, SIZE_MAX);
    if (!info || !OpenDevice() || !Convert(*info)) return;
    const double seconds = double(FNext.size() / DeviceChannels) / DeviceRate;
    const bool loop = (flags & SND_LOOP) != 0;
    const uint64_t generation = Replace(loop);
    converting.unlock();
    if (loop || (flags & SND_ASYNC)) return;
    WaitUntilEnded(generation, seconds);
  }

  bool GetDevCaps(uint32_t, TWaveOutCaps& caps) override {
    caps = TWaveOutCaps{};
    caps.dwSupport = WAVECAPS_VOLUME | WAVECAPS_LRVOLUME;
    return true;
  }

  bool GetVolume(uint32_t, uint32_t& volume) override {
    volume = FVolume.load();
    return true;
  }

  bool SetVolume(uint32_t, uint32_t volume) override {
    FVolume.store(volume);
    return true;
  }

  bool IsPlaying() const override {
    std::lock_guard lock(FMutex);
    return !FSound.empty();
  }

 private:
  bool OpenDevice() {
    if (FDevice) return true;
    if (FTried) return false;
    FTried = true;
    const char* error = "";
    FSdl = LoadSdlAudio(&error);
    if (!FSdl) return Silent(error);
    FSdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An eighth of a second ahead at a PulseAudio server. Sound that late
    // still belongs to the cross it comes with, and the server wakes us a fifth
    // as often as for one buffer: the stream is most of the program's CPU.
    setenv("PULSE_LATENCY_MSEC", "120", 0);
    FSdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zweigant");
    // Audio alone: the general subsystem start would also connect to D-Bus
    // (and without a session bus spawn a launcher), which sound never needs.
    if (FSdl->AudioInit(nullptr) != 0) return Silent(FSdl->GetError());
    FInitialised = true;
    SDL_AudioSpec want{};
    want.freq = DeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = DeviceChannels;
    want.samples = DeviceFrames;
    want.callback = &TSdlSound::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    FDevice = FSdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!FDevice) return Silent(FSdl->GetError());
    // Keep the device running with silence between tones, so that a sound
    // server never suspends it and swallows the start of the next tone.
    FSdl->PauseAudioDevice(FDevice, 0);
    return true;
  }

  static bool Silent(const char* why) {
    std::fprintf(stderr, "Keine Tonausgabe (%s): das Programm bleibt stumm.\n", why);
    return false;
  }

  // The image's frames as interleaved 16-bit stereo at the device rate, into
  // FNext. The stream and both frame buffers are kept from play to play: a
  // tone twice a second would otherwise fault in fresh pages every time.
  bool Convert(const TWaveImageInfo& info) {
    const SDL_AudioFormat format = info.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const TStreamSource source{format, uint8_t(info.channels), int(info.sampleRate)};
    if (FStream && !(source == FStreamSource)) {
      FSdl->FreeAudioStream(FStream);
      FStream = nullptr;
    }
    if (!FStream) {
      FStream = FSdl->NewAudioStream(source.format, source.channels, source.rate, AUDIO_S16SYS,
                                     DeviceChannels, DeviceRate);
      FStreamSource = source;
    }
    if (!FStream) return false;
    const int bytes = int(info.Frames() * info.channels * (info.bitsPerSample / 8u));
    FNext.clear();
    if (FSdl->AudioStreamPut(FStream, info.data, bytes) == 0 && FSdl->AudioStreamFlush(FStream) == 0) {
      FNext.resize(size_t(FSdl->AudioStreamAvailable(FStream)) / sizeof(int16_t));
      const int got = FSdl->AudioStreamGet(FStream, FNext.data(), int(FNext.size() * sizeof(int16_t)));
      FNext.resize(got > 0 ? size_t(got) / sizeof(int16_t) : 0);
      FNext.resize(FNext.size() - FNext.size() % DeviceChannels);
    }
    FSdl->AudioStreamClear(FStream);  // nothing of this image leaks into the next
    return !FNext.empty();
  }

  // Makes FNext the sound that plays (an empty one: silence); FNext gets the
  // old sound's buffer back for the next conversion.
  uint64_t Replace(bool loop) {
    std::vector<int16_t> released;  // freed after the lock, not under it
    std::lock_guard lock(FMutex);
    FSound.swap(FNext);
    FNext.clear();
    // A tone's buffer is kept for the next one; a long sound's is given back.
    if (FNext.capacity() > KeptSamples) released.swap(FNext);
    FPosition = 0;
    FLooping = loop;
    ++FGeneration;
    FEnded.notify_all();
    return FGeneration;
  }

  void WaitUntilEnded(uint64_t generation, double seconds) {
    // Bounded: a sound server that went away stops calling us back.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(int64_t(seconds * 1000) + 2000);
    std::unique_lock lock(FMutex);
    while (FGeneration == generation && !FSound.empty()) {
      if (FEnded.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
  }

  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<TSdlSound*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                       length / int(sizeof(int16_t)));
  }

  void Mix(int16_t* out, int samples) {
    const uint32_t volume = FVolume.load();
    const int32_t gain[2] = {int32_t(volume & 0xFFFF), int32_t(volume >> 16)};
    std::lock_guard lock(FMutex);
    int i = 0;
    while (i < samples && !FSound.empty()) {
      if (FPosition == FSound.size()) FPosition = 0;  // only a loop gets here
      out[i] = int16_t(int32_t(FSound[FPosition]) * gain[i & 1] / 65535);
      ++FPosition;
      ++i;
      if (FPosition == FSound.size() && !FLooping) {
        FSound.clear();  // ended: a synchronous play may return now
        FEnded.notify_all();
      }
    }
    std::memset(out + i, 0, size_t(samples - i) * sizeof(int16_t));
  }

  std::mutex FConvertMutex;  // one conversion at a time: FNext, FStream and the device start
  struct TStreamSource {
    SDL_AudioFormat format;
    uint8_t channels;
    int rate;
    bool operator==(const TStreamSource&) const = default;
  };
  SDL_AudioStream* FStream = nullptr;
  TStreamSource FStreamSource{};
  std::vector<int16_t> FNext;

  mutable std::mutex FMutex;
  std::condition_variable FEnded;
  std::vector<int16_t> FSound;  // what plays, already at the device's format
  size_t FPosition = 0;
  bool FLooping = false;
  uint64_t FGeneration = 0;
  std::atomic<uint32_t> FVolume{0xFFFFFFFFu};  // the device starts at full volume
  const TSdlAudioLibrary* FSdl = nullptr;
  SDL_AudioDeviceID FDevice = 0;
  bool FTried = false;
  bool FInitialised = false;
};

}  // namespace

TSoundSystem& SdlSoundSystem() {
  static TSdlSound sound;
  return sound;
}

}  // namespace platform
