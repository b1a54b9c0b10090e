#include "platform/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl_library.h"
#include "platform/wave_format.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
// Small, so that our own part of the delay before a tone stays at 23 ms.
constexpr int DeviceFrames = 1024;
// Converted samples kept from play to play: one second's worth.
constexpr size_t KeptSamples = size_t(DeviceRate) * DeviceChannels;
// A sound output that is missing or was lost is tried again when a sound is
// to play, and at most this often.
constexpr auto RetryInterval = 1s;
// Nothing heard for this long: the device is closed, so that neither we nor
// the sound server keep streaming silence, and it is opened again for the
// next sound.
constexpr auto IdleBeforeClose = 2s;
// A server that has just been asked for a stream may take this long to start
// it (an idle null sink sleeps up to two seconds).
constexpr auto StartAllowance = 3s;
// How long a synchronous play waits for the device to open, and the ending
// process for the device to close.
constexpr auto OpenAllowance = 5s;
constexpr auto QuitAllowance = 2s;

// One line on standard error, unless the process reports in its own words.
void Notice(const char* format, const char* detail = "") {
  if (!SoundNotices()) return;
  std::fprintf(stderr, format, detail);
  std::fflush(stderr);
}

class TSdlSound final : public TSoundSystem {
 public:
  // Ends the keeper, which closes the device. A keeper inside a call to a
  // sound server that stopped answering may never come back: after
  // QuitAllowance it is left to the ending process, and this object, never
  // destroyed, stays valid for it.
  void Shutdown() {
    std::unique_lock lock(FDeviceMutex);
    FQuit = true;
    FDeviceWake.notify_all();
    if (!FKeeper.joinable()) return;
    const bool ended = FDeviceChanged.wait_for(lock, QuitAllowance, [&] { return FKeeperEnded; });
    lock.unlock();
    if (!ended) {
      FKeeper.detach();
      return;
    }
    FKeeper.join();
    if (FStream) FSdl->FreeAudioStream(FStream);
    FStream = nullptr;
  }

  TPlayResult PlaySound(const void* image, uint32_t flags) override {
    std::unique_lock converting(FConvertMutex);
    // Whatever happens below, the old sound is over once we get here.
    Replace(false);
    if (!image) return TPlayResult::Stopped;
    const auto check = ReadWaveImage(image, SIZE_MAX);
    if (!check) {
      Notice("Tonbild abgelehnt: %s.\n", WaveFaultText(check.fault));
      return TPlayResult::Refused;
    }
    const bool loop = (flags & SND_LOOP) != 0;
    const bool synchronous = !loop && !(flags & SND_ASYNC);
    if (!WantDevice(synchronous) || !Convert(*check)) return TPlayResult::NoOutput;
    const double seconds = double(FNext.size() / DeviceChannels) / DeviceRate;
    const uint64_t generation = Replace(loop);
    converting.unlock();
    if (!synchronous) return TPlayResult::Played;
    return WaitUntilPlayedOut(generation, seconds) ? TPlayResult::Played : TPlayResult::NoOutput;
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
  // --- The device, kept by its own thread --------------------------------
  //
  // Opening, closing and reopening the device can take a sound server's
  // round trips (or, at a server that hangs, much longer): the keeper thread
  // does all of it, so that a play from the window's tick never waits. A
  // play asks for the device; a synchronous one waits for the answer.

  // Whether a device is open or being opened for this play.
  bool WantDevice(bool wait) {
    std::unique_lock lock(FDeviceMutex);
    if (!StartKeeper()) return false;
    if (FDevice) {
      FCheck = true;  // the keeper looks whether the device is still there
      FDeviceWake.notify_one();
      return true;
    }
    // A failed attempt less than a second ago: this sound is not heard, and
    // the keeper tries again when the second is over.
    const bool due = Clock::now() >= FNextAttempt;
    FRequest = true;
    FDeviceWake.notify_one();
    if (!due) return false;
    if (!wait) return true;  // plays from its start once the device is open
    const uint64_t attempts = FAttempts;
    // Bounded: at a server that accepts the connection but never answers, the open never returns.
    FDeviceChanged.wait_for(lock, OpenAllowance, [&] { return FAttempts != attempts || FDevice != 0; });
    return FDevice != 0;
  }

  // Under FDeviceMutex. Loads SDL and starts the keeper on the first play.
  bool StartKeeper() {
    if (FKeeper.joinable()) return true;
    if (FLibraryMissing) return false;
    const char* error = "";
    FSdl = LoadSdlAudio(&error);
    if (!FSdl) {
      FLibraryMissing = true;
      Notice("Keine Tonausgabe (%s): das Programm bleibt stumm.\n", error);
      return false;
    }
    FSdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    FSdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zweigant");
    // An eighth of a second ahead at a PulseAudio server. Sound that late
    // still belongs to the cross it comes with, and the server wakes us a fifth
    // as often as for one buffer: the stream is most of the program's CPU.
    // Set here, on the playing thread, before any other thread reads it.
    setenv("PULSE_LATENCY_MSEC", "120", 0);
    FPulseLatencyFrames = std::atoi(std::getenv("PULSE_LATENCY_MSEC")) * DeviceRate / 1000;
    FKeeper = std::thread([this] { Keep(); });
    return true;
  }

  void Keep() {
    std::unique_lock lock(FDeviceMutex);
    while (!FQuit) {
      if (FDevice && FCheck) {
        FCheck = false;
        if (FSdl->GetAudioDeviceStatus(FDevice) == SDL_AUDIO_STOPPED) {
          CloseDevice(lock);
          Notice("Tonausgabe verloren: es bleibt still, bis sie wieder antwortet.\n");
          FLostSaid = true;
          FRequest = true;  // try again at once, then once a second while sounds come
          continue;
        }
      }
      const auto now = Clock::now();
      if (!FDevice && FRequest && now >= FNextAttempt) {
        FRequest = false;
        OpenDevice(lock);
        ++FAttempts;
        FDeviceChanged.notify_all();
        continue;
      }
      const auto quiet = QuietSince();
      if (FDevice && quiet && now - *quiet >= IdleBeforeClose) {
        CloseDevice(lock);
        continue;
      }
      if (FDevice)
        FDeviceWake.wait_until(lock, quiet ? *quiet + IdleBeforeClose : now + IdleBeforeClose);
      else if (FRequest)
        FDeviceWake.wait_until(lock, FNextAttempt);
      else
        FDeviceWake.wait(lock);
    }
    if (FDevice) CloseDevice(lock);
    // SDL keeps an error text per thread and frees it itself only on threads
    // it started; this one is ours.
    FSdl->TLSCleanup();
    FKeeperEnded = true;
    FDeviceChanged.notify_all();
  }

  // Keeper only, with lock held on entry and exit; the SDL calls run unlocked.
  void OpenDevice(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    SilenceAlsaMessages();
    const char* why = nullptr;
    SDL_AudioDeviceID device = 0;
    int bufferFrames = DeviceFrames;
    bool pulse = false;
    // Every attempt starts SDL's audio afresh: the backend chosen last time
    // (or its client of a server that went away) may not be the one that
    // answers now.
    if (FSdl->AudioInit(nullptr) != 0) {
      why = FSdl->GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = DeviceRate;
      want.format = AUDIO_S16SYS;
      want.channels = DeviceChannels;
      want.samples = DeviceFrames;
      want.callback = &TSdlSound::Callback;
      want.userdata = this;
      SDL_AudioSpec have{};
      device = FSdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device) {
        bufferFrames = have.samples;
        const char* driver = FSdl->GetCurrentAudioDriver();
        pulse = driver && std::strcmp(driver, "pulseaudio") == 0;
        FSdl->PauseAudioDevice(device, 0);
      } else {
        why = FSdl->GetError();
        FSdl->AudioQuit();  // nothing of SDL's keeps running while we are silent
      }
    }
    {
      // A sound has been heard once the mixer has gone this far past its end:
      // our buffer and SDL's, and what the server holds (at a PulseAudio
      // server, the latency we asked for).
      std::lock_guard mixing(FMutex);
      FDrainFrames = uint64_t(2 * bufferFrames) + uint64_t(pulse ? FPulseLatencyFrames : bufferFrames);
      FQuietSince = Clock::now();  // idleness counts from here
    }
    lock.lock();
    if (device) {
      FDevice = device;
      if (FMissingSaid || FLostSaid) Notice("Tonausgabe wieder da.\n");
      FMissingSaid = FLostSaid = false;
      return;
    }
    FNextAttempt = Clock::now() + RetryInterval;
    if (!FMissingSaid && !FLostSaid) {
      Notice("Keine Tonausgabe (%s): das Programm bleibt stumm, bis eine antwortet.\n", why ? why : "");
      FMissingSaid = true;
    }
    DropSound();  // a sound that waited for this device is not heard
  }

  // Keeper only, as OpenDevice.
  void CloseDevice(std::unique_lock<std::mutex>& lock) {
    // No more mixing from here: a sound that a play starts while the device
    // closes waits, from its start, for the next device.
    FSdl->PauseAudioDevice(FDevice, 1);
    const SDL_AudioDeviceID device = FDevice;
    FDevice = 0;
    lock.unlock();
    FSdl->CloseAudioDevice(device);  // the mixer is not called after this
    FSdl->AudioQuit();
    {
      std::lock_guard mixing(FMutex);
      ++FOutputsClosed;
      FEnded.notify_all();
    }
    lock.lock();
  }

  // --- The sound -----------------------------------------------------------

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
    const int frameBytes = info.channels * (info.bitsPerSample / 8);
    const int bytes = int(info.Frames()) * frameBytes;
    // The resampler keeps back the last stretch of its input even when
    // flushed: a twentieth of a second of silence behind the sound pushes it
    // all out, and the result is cut to the sound's own length.
    const int padding = info.sampleRate == uint32_t(DeviceRate) ? 0 : int(info.sampleRate / 20) * frameBytes;
    FPadding.assign(size_t(padding), format == AUDIO_U8 ? 0x80 : 0);
    const size_t frames = size_t(uint64_t(info.Frames()) * DeviceRate / info.sampleRate);
    FNext.clear();
    if (FSdl->AudioStreamPut(FStream, info.data, bytes) == 0 &&
        (padding == 0 || FSdl->AudioStreamPut(FStream, FPadding.data(), padding) == 0) &&
        FSdl->AudioStreamFlush(FStream) == 0) {
      FNext.resize(size_t(FSdl->AudioStreamAvailable(FStream)) / sizeof(int16_t));
      const int got = FSdl->AudioStreamGet(FStream, FNext.data(), int(FNext.size() * sizeof(int16_t)));
      FNext.resize(std::min(got > 0 ? size_t(got) / sizeof(int16_t) : 0, frames * DeviceChannels));
    }
    FSdl->AudioStreamClear(FStream);  // nothing of this image leaks into the next
    return true;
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
    FFramesPastEnd = 0;
    if (FSound.empty()) FQuietSince = Clock::now();
    ++FGeneration;
    FEnded.notify_all();
    return FGeneration;
  }

  // Keeper only: the sound that waited for a device that did not open.
  void DropSound() {
    std::lock_guard lock(FMutex);
    FSound.clear();
    FQuietSince = Clock::now();
    ++FGeneration;
    FEnded.notify_all();
  }

  // When the last sound ended, or nothing if one is under way.
  std::optional<Clock::time_point> QuietSince() const {
    std::lock_guard lock(FMutex);
    if (!FSound.empty()) return std::nullopt;
    return FQuietSince;
  }

  // Until the sound's last sample has been heard (or another play replaced
  // it); false if the output went away first, or if its length and the start
  // allowance passed without it: a sound server that hangs stops calling us back.
  bool WaitUntilPlayedOut(uint64_t generation, double seconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(int64_t(seconds * 1000)) + StartAllowance;
    std::unique_lock lock(FMutex);
    const uint64_t closed = FOutputsClosed;
    const bool over = FEnded.wait_until(lock, deadline, [&] {
      return FGeneration != generation || FOutputsClosed != closed ||
             (FSound.empty() && FFramesPastEnd >= FDrainFrames);
    });
    return over && FOutputsClosed == closed;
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
        FSound.clear();  // ended: what follows is the silence that pushes it out
        FQuietSince = Clock::now();
      }
    }
    std::memset(out + i, 0, size_t(samples - i) * sizeof(int16_t));
    if (FSound.empty() && FFramesPastEnd < FDrainFrames) {
      FFramesPastEnd += uint64_t(samples - i) / DeviceChannels;
      if (FFramesPastEnd >= FDrainFrames) FEnded.notify_all();
    }
  }

  // Conversion, on the playing thread: FNext, FStream, FPadding.
  std::mutex FConvertMutex;
  struct TStreamSource {
    SDL_AudioFormat format;
    uint8_t channels;
    int rate;
    bool operator==(const TStreamSource&) const = default;
  };
  SDL_AudioStream* FStream = nullptr;
  TStreamSource FStreamSource{};
  std::vector<int16_t> FNext;
  std::vector<uint8_t> FPadding;

  // The mixer's state, shared with SDL's audio thread.
  mutable std::mutex FMutex;
  std::condition_variable FEnded;
  std::vector<int16_t> FSound;  // what plays, already at the device's format
  size_t FPosition = 0;
  bool FLooping = false;
  uint64_t FGeneration = 0;
  uint64_t FFramesPastEnd = 0;  // silence mixed since the sound ended
  uint64_t FDrainFrames = 0;
  uint64_t FOutputsClosed = 0;
  Clock::time_point FQuietSince = Clock::now();
  std::atomic<uint32_t> FVolume{0xFFFFFFFFu};  // the device starts at full volume

  // The device's state, shared with the keeper.
  std::mutex FDeviceMutex;
  std::condition_variable FDeviceWake;     // to the keeper
  std::condition_variable FDeviceChanged;  // from the keeper
  std::thread FKeeper;
  const TSdlAudioLibrary* FSdl = nullptr;
  int FPulseLatencyFrames = 0;
  SDL_AudioDeviceID FDevice = 0;
  bool FQuit = false;
  bool FKeeperEnded = false;
  bool FRequest = false;  // a sound wants the device
  bool FCheck = false;    // look whether the open device is still there
  uint64_t FAttempts = 0;
  Clock::time_point FNextAttempt{};
  bool FLibraryMissing = false;
  bool FMissingSaid = false;
  bool FLostSaid = false;
};

}  // namespace

TSoundSystem& SdlSoundSystem() {
  // Never destroyed (see Shutdown); ended when the process ends.
  static TSdlSound* const sound = new TSdlSound;
  static const bool shutdownAtExit = std::atexit([] { sound->Shutdown(); }) == 0;
  (void)shutdownAtExit;
  return *sound;
}

}  // namespace platform
