#pragma once
// One turn of the wheel is one gesture, however many notches it brings:
// notches closer together than a short pause belong to the one before.

#include <chrono>
#include <optional>

class TWheelGesture {
 public:
  using TClock = std::chrono::steady_clock;
  // Longer than the gap between a wheel's notches, shorter than a deliberate second turn.
  static constexpr std::chrono::milliseconds Pause{400};

  // True when the notch at now begins a new gesture.
  bool Begins(TClock::time_point now) {
    const bool begins = !FLast || now - *FLast > Pause;
    FLast = now;
    return begins;
  }

 private:
  std::optional<TClock::time_point> FLast;
};
