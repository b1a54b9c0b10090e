#pragma once
// The program's tone as the main window stores it: 400 ms, 8 bit, 44100 Hz,
// held to the end, at half volume. The explorer sounds its orbit the same way.

#include "tonegen/ToneGen.h"

// Applied as a form reader applies stored settings.
inline void ReadProgramTone(tonegen::TToneGen& tone) {
  tone.BeginLoading();
  tone.SetDuration(400);
  tone.SetSustain(100);
  tone.SetResolution(tonegen::tg8Bit);
  tone.SetQuality(tonegen::tgLoQ);
  tone.SetLeftVolume(50);
  tone.SetRightVolume(50);
  tone.EndLoading();
}
