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

class TSdlSound final : public TSoundSystem {
 public:
  ~TSdlSound() override {
    if (FDevice) FSdl->CloseAudioDevice(FDevice);
    if (FInitialised) FSdl->AudioQuit();
  }

  void PlaySound(const void* image, uint32_t flags) override {
    // Whatever happens below, the old sound is over once we get here.
    Replace({}, false);
    if (!image) return;
    const auto info = ReadWaveImage(image, SIZE_MAX);
    if (!info || !OpenDevice()) return;
    std::vector<int16_t> frames = Convert(*FSdl, *info);
    if (frames.empty()) return;
    const double seconds = double(frames.size() / DeviceChannels) / DeviceRate;
    const bool loop = (flags & SND_LOOP) != 0;
    const uint64_t generation = Replace(std::move(frames), loop);
    if (loop || (flags & SND_ASYNC)) return;
    WaitUntilEnded(generation, seconds);
  }

  bool GetDevCaps(uint32_t, TWaveOutCaps& caps) override {
    caps = TWaveOutCaps{};
    std::strncpy(caps.szPname, "SDL-Tonausgabe", sizeof caps.szPname - 1);
    caps.wChannels = DeviceChannels;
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

  // The image's frames as interleaved 16-bit stereo at the device rate.
  static std::vector<int16_t> Convert(const TSdlAudioLibrary& sdl, const TWaveImageInfo& info) {
    const SDL_AudioFormat format = info.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioStream* stream = sdl.NewAudioStream(format, uint8_t(info.channels), int(info.sampleRate),
                                                 AUDIO_S16SYS, DeviceChannels, DeviceRate);
    if (!stream) return {};
    const int bytes = int(info.Frames() * info.channels * (info.bitsPerSample / 8u));
    std::vector<int16_t> out;
    if (sdl.AudioStreamPut(stream, info.data, bytes) == 0 && sdl.AudioStreamFlush(stream) == 0) {
      out.resize(size_t(sdl.AudioStreamAvailable(stream)) / sizeof(int16_t));
      const int got = sdl.AudioStreamGet(stream, out.data(), int(out.size() * sizeof(int16_t)));
      out.resize(got > 0 ? size_t(got) / sizeof(int16_t) : 0);
      out.resize(out.size() - out.size() % DeviceChannels);
    }
    sdl.FreeAudioStream(stream);
    return out;
  }

  uint64_t Replace(std::vector<int16_t> frames, bool loop) {
    std::lock_guard lock(FMutex);
    FSound.swap(frames);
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
