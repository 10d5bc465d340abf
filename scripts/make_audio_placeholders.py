#!/usr/bin/env python3
"""Writes the placeholder music and sound files under assets/audio/ and their catalogue part
(assets/catalogue.d/audio.json): soft tones, one file per piece the game names. Run it again after
adding a name; real recordings replace the files under the same names."""

import json
import math
import struct
import wave
from pathlib import Path

RATE = 16000
ROOT = Path(__file__).resolve().parent.parent / "assets"

# (library, name, seconds, loop, gain, notes in Hz)
PIECES = [
    ("bgm", "bgmmainmenu", 2.0, True, 1.0, [262, 330, 392]),
    ("bgm", "bgmnormalbattle", 2.0, True, 1.0, [220, 277, 330]),
    ("bgm", "bgmbossbattle", 2.0, True, 1.0, [196, 233, 294]),
    ("bgm", "bgmstageevent", 2.0, True, 1.0, [294, 370, 440]),
    ("sfx", "buttondefault", 0.08, False, 1.0, [880]),
    ("sfx", "merchantnotenoughmoney", 0.3, False, 1.0, [196, 165]),
    ("sfx", "merchantpurchaseitem", 0.3, False, 1.0, [660, 990]),
    ("sfx", "clawmovingleftright", 0.25, False, 0.6, [110]),
    ("sfx", "clawmovingupdown", 0.25, False, 0.6, [130]),
    ("sfx", "dropitemintomachine", 0.2, False, 1.0, [520, 260]),
    ("sfx", "slashwithblock", 0.15, False, 1.0, [300]),
    ("sfx", "slashwithoutblock", 0.15, False, 1.0, [450]),
]


def samples(seconds, notes, loop):
    count = int(RATE * seconds)
    out = []
    for i in range(count):
        t = i / RATE
        # Notes in turn for a sound, together for a loop; a fade at both ends avoids clicks.
        if loop:
            value = sum(math.sin(2 * math.pi * f * t) for f in notes) / len(notes)
        else:
            f = notes[min(len(notes) - 1, int(len(notes) * i / count))]
            value = math.sin(2 * math.pi * f * t)
        fade = min(1.0, i / (0.01 * RATE), (count - i) / (0.01 * RATE))
        out.append(int(value * fade * 0.25 * 32767))
    return out


def main():
    addresses = {}
    for library, name, seconds, loop, gain, notes in PIECES:
        relative = f"audio/{library}/{name}.wav"
        path = ROOT / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        with wave.open(str(path), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(struct.pack(f"<{int(RATE * seconds)}h", *samples(seconds, notes, loop)))
        addresses[f"audio/{library}/{name}"] = {
            "type": "audio", "library": library, "name": name, "file": relative, "loop": loop, "gain": gain}
    part = ROOT / "catalogue.d" / "audio.json"
    part.parent.mkdir(parents=True, exist_ok=True)
    part.write_text(json.dumps({"addresses": addresses}, indent=2) + "\n")


if __name__ == "__main__":
    main()
