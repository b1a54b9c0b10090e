/*
 * Writes a grey byte picture to a file in the format its path's suffix names, through
 * platform::ReplaceFile. WriteGreyImage picks the format with ImageFormatFor, wraps the sink that
 * ReplaceFile hands over in a TBufferedSink, and calls the PNG, BMP or Netpbm writer. Each writer
 * stops at its first failed write and returns false. The buffer must be flushed before the
 * callback returns, and that result is combined with the writer's. On failure, a reason set by the
 * PNG writer wins over the text std::strerror gives for the returned error.
 */
#include "density/ImageFile.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/file_replace.h"
#include "platform/little_endian.h"

namespace density {

namespace {

using platform::TFileSink;

// Small writes gathered into large ones: a system call for every row or
// chunk header cost a quarter of a whole render's time.
class TBufferedSink : public TFileSink {
 public:
  explicit TBufferedSink(TFileSink& out) : FOut(out) { FBuffer.reserve(Capacity); }
  bool Write(const void* bytes, std::size_t size) override {
    // If the new bytes would overflow the buffer, what it already holds goes out first, so bytes
    // keep their order; a failed flush fails this write. Example: 60000 bytes held plus 8000 new
    // ones are flushed, and then the 8000 are buffered.
    if (FBuffer.size() + size > Capacity && !Flush()) return false;
    // Writes of 64 KiB or more go straight to the file after that flush, as the single grey PGM
    // body write does.
    if (size >= Capacity) return FOut.Write(bytes, size);
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    FBuffer.insert(FBuffer.end(), at, at + size);
    return true;
  }
  bool Flush() {
    // An empty buffer succeeds without a call. The buffer is cleared even when the write fails.
    const bool ok = FBuffer.empty() || FOut.Write(FBuffer.data(), FBuffer.size());
    FBuffer.clear();
    return ok;
  }

 private:
  static constexpr std::size_t Capacity = 1 << 16;
  TFileSink& FOut;
  std::vector<std::uint8_t> FBuffer;
};

// Every format is streamed row by row where its pixels differ from ours: no
// copy of a large picture in another pixel format.
bool WriteNetpbm(TFileSink& file, bool colour, int width, int height, const std::uint8_t* pixels) {
  // For a grey 640 × 480 picture this is "P5\n640 480\n255\n".
  const std::string header = (colour ? "P6\n" : "P5\n") + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
  if (!file.Write(header.data(), header.size())) return false;
  // Grey rows are the picture's bytes as they stand: one write, not one a row.
  if (!colour) return file.Write(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * width;
    // PPM has no grey form, so each grey byte is repeated as the red, green and blue of its pixel.
    for (int x = 0; x < width; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = in[x];
    if (!file.Write(row.data(), row.size())) return false;
  }
  return true;
}

// 8 bits a pixel with a grey palette, rows bottom up, each padded to 4 bytes.
bool WriteBmp(TFileSink& file, int width, int height, const std::uint8_t* pixels) {
  // Rounds the width up to a multiple of 4: width 13 gives 16 bytes a row.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 3) & ~3u;
  // 14 bytes of file header, a 40-byte info header and 256 palette entries of 4 bytes each, 1078
  // in all; the pixels start there.
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> header(offset, 0);
  std::uint8_t* h = header.data();
  h[0] = 'B', h[1] = 'M';
  platform::PutLe32(h + 2, offset + rowBytes * static_cast<std::uint32_t>(height));
  platform::PutLe32(h + 10, offset);
  platform::PutLe32(h + 14, 40);
  platform::PutLe32(h + 18, static_cast<std::uint32_t>(width));
  platform::PutLe32(h + 22, static_cast<std::uint32_t>(height));
  platform::PutLe16(h + 26, 1);  // planes
  platform::PutLe16(h + 28, 8);  // bits a pixel
  platform::PutLe32(h + 34, rowBytes * static_cast<std::uint32_t>(height));
  platform::PutLe32(h + 38, 2835), platform::PutLe32(h + 42, 2835);  // 72 dpi
  platform::PutLe32(h + 46, 256), platform::PutLe32(h + 50, 256);
  // Palette entry i holds grey i in its blue, green and red bytes, and its fourth byte stays zero,
  // so each pixel byte names its own grey.
  for (int i = 0; i < 256; ++i) h[54 + 4 * i] = h[55 + 4 * i] = h[56 + 4 * i] = static_cast<std::uint8_t>(i);
  if (!file.Write(header.data(), header.size())) return false;
  // The row starts zeroed and each copy fills only its first width bytes, so the padding stays
  // zero for every row.
  std::vector<std::uint8_t> row(rowBytes, 0);
  // A positive height in the header means the last row comes first.
  for (int y = height - 1; y >= 0; --y) {
    std::copy_n(pixels + static_cast<std::size_t>(y) * width, width, row.begin());
    if (!file.Write(row.data(), row.size())) return false;
  }
  return true;
}

// PNG stores its numbers big-endian.
void PutBe32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

bool WriteChunk(TFileSink& file, const char type[4], const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8], tail[4];
  PutBe32(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  // The CRC covers the type and the data but not the length.
  uLong crc = crc32(0, head + 4, 4);
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  PutBe32(tail, static_cast<std::uint32_t>(crc));
  // A chunk with no data, such as IEND, writes only its head and CRC.
  return file.Write(head, 8) && (size == 0 || file.Write(data, size)) && file.Write(tail, 4);
}

// 8-bit grey, no interlace; each row filtered "none" and deflated as it comes.
bool WritePng(TFileSink& file, int width, int height, const std::uint8_t* pixels, std::string& reason) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::uint8_t header[13] = {};
  PutBe32(header, static_cast<std::uint32_t>(width));
  PutBe32(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits a sample; colour type 0 (grey), compression, filter and interlace 0
  if (!file.Write(signature, 8) || !WriteChunk(file, "IHDR", header, sizeof header)) return false;

  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    reason = "the compressor could not start";
    return false;
  }
  // Byte 0 of the row is the filter type, 0 for "none". It is never overwritten, because each row
  // is copied in from index 1.
  std::vector<std::uint8_t> out(1 << 16), row(static_cast<std::size_t>(width) + 1, 0);
  bool ok = true;
  // Feeds one buffer (or the end) through the compressor, writing each full
  // output buffer as an IDAT chunk.
  auto deflateAll = [&](const std::uint8_t* in, std::size_t size, int flush) {
    // zlib's next_in is not const-qualified unless ZLIB_CONST is defined; deflate only reads
    // through it.
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(size);
    int result;
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) {
        reason = "the compressor failed";
        return false;
      }
      // Each non-empty piece of output becomes its own IDAT chunk of at most 64 KiB; a decoder
      // joins consecutive IDATs.
      const std::size_t made = out.size() - z.avail_out;
      if (made && !WriteChunk(file, "IDAT", out.data(), made)) return false;
    } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
  };
  for (int y = 0; y < height && ok; ++y) {
    std::copy_n(pixels + static_cast<std::size_t>(y) * width, width, row.begin() + 1);
    ok = deflateAll(row.data(), row.size(), Z_NO_FLUSH);
  }
  // Finishing drains what the compressor still holds, even when no row was fed.
  ok = ok && deflateAll(nullptr, 0, Z_FINISH);
  // Called on the failure path too, so zlib's state is freed either way.
  deflateEnd(&z);
  return ok && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace

std::string ImageFormatFor(const std::string& path) {
  // Only a dot after the last slash counts: "a/b.PNG" gives "png", while "dir.v2/picture" gives
  // nothing.
  const auto slash = path.rfind('/'), dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string suffix = path.substr(dot + 1);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : {"png", "pgm", "ppm", "bmp"})
    if (suffix == known) return suffix;
  return {};
}

std::string WriteGreyImage(const std::string& path, int width, int height, const std::uint8_t* pixels) {
  const std::string format = ImageFormatFor(path);
  if (format.empty()) return "no image format has the suffix of " + path + " (png, pgm, ppm, bmp)";
  std::string writerReason;
  const platform::TFileError error = platform::ReplaceFile(path, [&](TFileSink& out) {
    TBufferedSink file(out);
    bool written;
    if (format == "png")
      written = WritePng(file, width, height, pixels, writerReason);
    else if (format == "bmp")
      written = WriteBmp(file, width, height, pixels);
    else
      written = WriteNetpbm(file, format == "ppm", width, height, pixels);
    // Flush runs even when the writer failed, and either failure makes the replacement fail.
    return file.Flush() && written;
  });
  if (!error) return {};
  // writerReason is set only by the PNG writer's compressor failures; other failures report the
  // text for error.
  return !writerReason.empty() ? writerReason : std::strerror(error);
}

}  // namespace density
