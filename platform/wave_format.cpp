/*
 * Checks a RIFF/WAVE image's header strictly and describes its PCM data, and gives each fault a
 * short German line for standard error. ReadWaveImage walks the chunks inside the RIFF extent,
 * hands each "fmt " body to CheckFormat, and stops at the first "data" chunk. Every failure leaves
 * through Fault, so the caller gets either a full description or an empty one.
 */
#include "platform/wave_format.h"

#include <cstring>

#include "platform/little_endian.h"

namespace platform {

const char* WaveFaultText(TWaveFault fault) {
  switch (fault) {
    case TWaveFault::None: return "abspielbar";
    case TWaveFault::NoImage: return "kein Bild oder kürzer als 12 Bytes";
    case TWaveFault::NotRiffWave: return "kein RIFF/WAVE-Bild";
    case TWaveFault::RiffSize: return "RIFF-Größe passt nicht zum Bild";
    case TWaveFault::ChunkPastEnd: return "ein Block reicht über das RIFF-Ende";
    case TWaveFault::FormatTooShort: return "Formatblock kürzer als 16 Bytes";
    case TWaveFault::NotPcm: return "kein PCM";
    case TWaveFault::Channels: return "weder Mono noch Stereo";
    case TWaveFault::Bits: return "weder 8 noch 16 Bit";
    case TWaveFault::Rate: return "Abtastrate 0 oder über 768000";
    case TWaveFault::BlockAlign: return "Blockausrichtung passt nicht zu Kanälen und Bits";
    case TWaveFault::ByteRate: return "Byterate passt nicht zu Abtastrate und Blockausrichtung";
    case TWaveFault::DataBeforeFormat: return "Datenblock vor dem Formatblock";
    case TWaveFault::NoData: return "kein Datenblock";
  }
  return "unbekannter Fehler";
}

namespace {

// Pairs the fault with a default description, so fields that CheckFormat filled before it failed
// never reach the caller.
TWaveImageCheck Fault(TWaveFault fault) { return {fault, {}}; }

// The format fields' fault, or None.
TWaveFault CheckFormat(const uint8_t* body, TWaveImageInfo& info) {
  const uint16_t format = GetLe16(body);
  info.channels = GetLe16(body + 2);
  info.sampleRate = GetLe32(body + 4);
  const uint32_t byteRate = GetLe32(body + 8);
  const uint16_t blockAlign = GetLe16(body + 12);
  info.bitsPerSample = GetLe16(body + 14);
  if (format != 1) return TWaveFault::NotPcm;
  if (info.channels != 1 && info.channels != 2) return TWaveFault::Channels;
  if (info.bitsPerSample != 8 && info.bitsPerSample != 16) return TWaveFault::Bits;
  if (info.sampleRate == 0 || info.sampleRate > 768000) return TWaveFault::Rate;
  if (blockAlign != info.channels * info.bitsPerSample / 8) return TWaveFault::BlockAlign;
  // With stereo 16-bit samples the block alignment is 4, so at 44100 Hz the byte rate must be
  // 176400.
  if (byteRate != info.sampleRate * blockAlign) return TWaveFault::ByteRate;
  return TWaveFault::None;
}

}  // namespace

TWaveImageCheck ReadWaveImage(const void* image, std::size_t available) {
  if (!image || available < 12) return Fault(TWaveFault::NoImage);
  const auto* bytes = static_cast<const uint8_t*>(image);
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return Fault(TWaveFault::NotRiffWave);
  // The image ends where its RIFF chunk ends; never read past what we were given.
  const uint64_t extent = uint64_t(GetLe32(bytes + 4)) + 8;
  // The size field counts the bytes after itself, so a field of 36 gives an extent of 44. An
  // extent under 12 would end before "WAVE".
  if (extent > available || extent < 12) return Fault(TWaveFault::RiffSize);

  TWaveImageCheck check;
  bool haveFormat = false;
  uint64_t offset = 12;
  // A chunk header needs 8 bytes; a shorter tail ends the walk with NoData.
  while (offset + 8 <= extent) {
    const uint8_t* chunk = bytes + offset;
    const uint64_t size = GetLe32(chunk + 4);
    const uint64_t bodyEnd = offset + 8 + size;
    if (bodyEnd > extent) return Fault(TWaveFault::ChunkPastEnd);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return Fault(TWaveFault::FormatTooShort);
      if (const TWaveFault fault = CheckFormat(chunk + 8, check.info); fault != TWaveFault::None)
        return Fault(fault);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fault(TWaveFault::DataBeforeFormat);
      check.info.data = chunk + 8;
      check.info.dataLength = static_cast<uint32_t>(size);
      // Chunks after the first "data" chunk are not examined. Its bytes lie inside the extent
      // because bodyEnd was checked above.
      return check;
    }
    // A chunk of size 3 at offset 12 puts the next one at 12 + 8 + 3 + 1 = 24. If the padding runs
    // past the extent, the loop ends.
    offset = bodyEnd + (size & 1);  // chunks are padded to even sizes
  }
  return Fault(TWaveFault::NoData);
}

}  // namespace platform
