#!/usr/bin/env python3
"""Writes the seed corpus: images as the tone generator builds them, and
malformed variants of them. Run it again only to change the seeds."""
import os
import struct
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
corpus = os.path.join(here, "corpus")
tool = sys.argv[1] if len(sys.argv) > 1 else "build/tonegen"
os.makedirs(corpus, exist_ok=True)

def tone(*args):
    return subprocess.run([tool, *args, "--output", "-"], check=True, capture_output=True).stdout

good = {
    "sine8_441": tone("--frequency", "441", "--duration", "10", "--bits", "8", "--rate", "44100"),
    "square16_1000": tone("--frequency", "1000", "--duration", "10", "--waveform", "square"),
    "odd16_15ms": tone("--duration", "15", "--bits", "16", "--rate", "44100"),
    "noise8": tone("--duration", "10", "--waveform", "noise", "--bits", "8", "--rate", "44100"),
}
base = good["sine8_441"]

def patched(offset, fmt, value):
    b = bytearray(base)
    struct.pack_into(fmt, b, offset, value)
    return bytes(b)

bad = {
    "cut_short": base[:30],
    "cut_in_data": base[:200],
    "data_larger_than_image": patched(40, "<I", 100000),
    "zero_channels": patched(22, "<H", 0),
    "zero_rate": patched(24, "<I", 0),
    "twelve_bits": patched(34, "<H", 12),
    "fmt_size_zero": patched(16, "<I", 0),
    "riff_size_huge": patched(4, "<I", 0xFFFFFFF0),
    "not_pcm": patched(20, "<H", 3),
}
for name, data in {**good, **bad}.items():
    with open(os.path.join(corpus, name + ".wav"), "wb") as f:
        f.write(data)
print(f"wrote {len(good) + len(bad)} seeds to {corpus}")
