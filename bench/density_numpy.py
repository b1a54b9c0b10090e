#!/usr/bin/python3
"""The density picture with NumPy, for the side-by-side benchmark: every
sample of every column stepped at once as one array, the rows of a chunk of
steps counted with one bincount. Same samples, steps and rows as verhulst
render; a logarithmic shading per column. Needs python3-numpy (apt-get install
python3-numpy).
    density_numpy.py W H S T N FILE.pgm [K0:K1 P0:P1]
(the whole view, k 0 ... 3, p 0 ... 1.5, unless given)"""
import sys

import numpy as np


def main():
    if len(sys.argv) not in (7, 9):
        sys.exit("usage: density_numpy.py W H S T N FILE.pgm [K0:K1 P0:P1]")
    W, H, S, T, N = (int(a) for a in sys.argv[1:6])
    out = sys.argv[6]
    k0, k1, p0, p1 = 0.0, 3.0, 0.0, 1.5
    if len(sys.argv) == 9:
        k0, k1 = (float(v) for v in sys.argv[7].split(":"))
        p0, p1 = (float(v) for v in sys.argv[8].split(":"))
    dk, scale = (k1 - k0) / W, H / (p1 - p0)
    x = np.repeat(np.arange(W), S)
    s = np.tile(np.arange(S), W)
    k = k0 + (x + (s + 0.5) / S) * dk
    base = x * H
    p = np.full(W * S, 0.3)
    for _ in range(T):
        p = p + k * p * (1.0 - p)
    counts = np.zeros(W * H, dtype=np.int64)
    chunk = 64
    rows = np.empty((chunk, W * S), dtype=np.int64)
    done = 0
    while done < N:
        n = min(chunk, N - done)
        for i in range(n):
            p = p + k * p * (1.0 - p)
            rows[i] = np.floor((p1 - p) * scale)
        r = rows[:n]
        inside = (r >= 0) & (r < H)
        counts += np.bincount((r + base)[inside], minlength=W * H)
        done += n
    c = counts.reshape(W, H).astype(np.float32)
    most = c.max(axis=1, keepdims=True)
    per_log = np.where(most > 1, 1.0 / np.log(np.maximum(most, 2)), 0.0)
    grey = np.where(c > 0, np.rint(200.0 * (1.0 - np.log(np.maximum(c, 1)) * per_log)), 255)
    pixels = grey.T.astype(np.uint8)
    with open(out, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (W, H))
        f.write(pixels.tobytes())


main()
