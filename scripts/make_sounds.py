#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/ as 16-bit mono WAV files.

Every sound is made here from sine waves, noise and envelopes, so the repository carries its own
sources: run this script again after changing a recipe and commit the files it writes. The noise
is seeded, so the same script always writes the same bytes.

    python3 scripts/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, length, attack=0.005, release=None):
    """A linear attack and an exponential decay to silence at the end."""
    if t < attack:
        return t / attack
    release = release if release is not None else length
    return math.exp(-5.0 * (t - attack) / max(release, 1e-6))


def tone(freq, length, volume=0.5, attack=0.005, decay=None, harmonics=(1.0,)):
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(volume * envelope(t, length, attack, decay) * v / sum(harmonics))
    return out


def sweep(start, end, length, volume=0.5):
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        freq = start + (end - start) * t / length
        phase += 2 * math.pi * freq / RATE
        out.append(volume * envelope(t, length, 0.01, length * 0.8) * math.sin(phase))
    return out


def noise(length, volume=0.5, decay=None, lowpass=0.3, rng=None):
    rng = rng or random.Random(7)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(volume * envelope(t, length, 0.002, decay) * last)
    return out


def mix(*parts):
    """Sums (offset in seconds, samples) pairs into one track."""
    size = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * size
    for off, samples in parts:
        start = int(off * RATE)
        for i, v in enumerate(samples):
            out[start + i] += v
    return out


def sequence(notes, step, length, volume=0.4, harmonics=(1.0, 0.4, 0.15)):
    return mix(*[(i * step, tone(f, length, volume, 0.005, length * 0.5, harmonics)) for i, f in enumerate(notes)])


SOUNDS = {
    # A cannon: a low thump under a burst of filtered noise.
    "shot": lambda: mix((0, noise(0.18, 0.7, 0.05, 0.25, random.Random(1))), (0, sweep(140, 50, 0.16, 0.6))),
    # A hit: a short dull knock.
    "hit": lambda: mix((0, noise(0.09, 0.6, 0.025, 0.5, random.Random(2))), (0, tone(220, 0.08, 0.4, 0.001, 0.02))),
    # A coin: two bright bell notes.
    "coin": lambda: sequence([988, 1319], 0.07, 0.22, 0.35, (1.0, 0.5, 0.25)),
    # Buying: a quick rising arpeggio.
    "buy": lambda: sequence([523, 659, 784], 0.06, 0.18, 0.35),
    # Merging: a rising sweep and a chime on top.
    "merge": lambda: mix((0, sweep(300, 900, 0.25, 0.35)), (0.2, tone(1175, 0.3, 0.35, 0.003, 0.12, (1.0, 0.5)))),
    # Selling: two falling notes and a coin's ring.
    "sell": lambda: mix((0, sequence([784, 523], 0.08, 0.18, 0.35)), (0.16, tone(1568, 0.15, 0.2, 0.002, 0.06))),
    # Stage won: a major fanfare.
    "stage_won": lambda: sequence([523, 659, 784, 1047], 0.12, 0.5, 0.32, (1.0, 0.6, 0.3, 0.1)),
    # Stage lost: a slow falling minor line.
    "stage_lost": lambda: sequence([440, 415, 392, 311], 0.18, 0.55, 0.3, (1.0, 0.3, 0.1)),
    # A button: a soft click.
    "button": lambda: mix((0, tone(1800, 0.03, 0.3, 0.001, 0.008)), (0, noise(0.02, 0.2, 0.005, 0.8, random.Random(3)))),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), make())
        print(f"wrote {os.path.join(folder, name + '.wav')}")


if __name__ == "__main__":
    main()
