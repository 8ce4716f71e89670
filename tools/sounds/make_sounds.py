#!/usr/bin/env python3
"""Makes every sound of the game: assets/sounds/*.wav.

Each sound is synthesized here from oscillators, noise and envelopes; nothing
is downloaded or sampled. The output is byte-identical from run to run and
machine to machine: the arithmetic is plain IEEE double arithmetic (the sine
and the noise are computed here rather than taken from the platform's maths
library), and the files are written field by field.

The files are mono, 22050 Hz, IMA ADPCM (4 bits a sample, a quarter of plain
16-bit samples), which SDL reads without any other decoder; the browser build
packs them into its data file, so small matters.

    tools/sounds/make_sounds.py            writes assets/sounds/
    tools/sounds/make_sounds.py --check    exits 1 when a committed file differs
"""
import os
import struct
import sys

RATE = 22050
# IMA ADPCM blocks of 256 bytes: a header with the first sample, then 504 nibbles.
BLOCK_ALIGN = 256
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 4) * 2 + 1
PI = 3.141592653589793
TAU = 2 * PI


# --- building blocks ---------------------------------------------------------

def sine(phase):
    """sin(phase) to about 1e-7, from basic operations only."""
    x = phase - TAU * int(phase / TAU)
    if x < 0:
        x += TAU
    # Fold into [-pi/2, pi/2].
    if x > PI:
        x -= TAU
    if x > PI / 2:
        x = PI - x
    elif x < -PI / 2:
        x = -PI - x
    x2 = x * x
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))))


class Noise:
    """White noise from a 32-bit xorshift generator, the same everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def seconds(n):
    return int(n * RATE + 0.5)


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(out, part, at=0.0, gain=1.0):
    start = seconds(at)
    need = start + len(part)
    if len(out) < need:
        out.extend([0.0] * (need - len(out)))
    for i, v in enumerate(part):
        out[start + i] += v * gain
    return out


def decay(duration, half_life, attack=0.002):
    """An envelope: a short linear attack, then halving every half_life seconds."""
    n = seconds(duration)
    a = max(1, seconds(attack))
    per_sample = 0.5 ** (1.0 / (half_life * RATE))
    env, level = [], 1.0
    for i in range(n):
        if i < a:
            env.append(i / a)
        else:
            env.append(level)
            level *= per_sample
    # The last 5 ms fade to zero, so no sound ends in a click.
    tail = min(n, seconds(0.005))
    for i in range(tail):
        env[n - tail + i] *= (tail - i) / tail
    return env


def tone(duration, f0, f1=None, half_life=0.1, harmonics=((1, 1.0),), attack=0.002, vibrato=0.0):
    """A tone gliding from f0 to f1 (exponentially), with harmonics (multiple, gain)."""
    f1 = f0 if f1 is None else f1
    env = decay(duration, half_life, attack)
    n = len(env)
    ratio = (f1 / f0) ** (1.0 / max(1, n - 1))
    phase, f, out = 0.0, f0, []
    for i in range(n):
        v = 0.0
        for mult, gain in harmonics:
            v += gain * sine(phase * mult)
        if vibrato:
            v *= 1 + vibrato * sine(TAU * 6 * i / RATE)
        out.append(v * env[i])
        phase += TAU * f / RATE
        f *= ratio
    return out


def noise(duration, seed, half_life, low=None, high=None, attack=0.001):
    """Noise through a one-pole low-pass (coefficient low) and high-pass (high)."""
    env = decay(duration, half_life, attack)
    gen = Noise(seed)
    lp, hp_in, hp_out, out = 0.0, 0.0, 0.0, []
    for e in env:
        v = gen.next()
        if low is not None:
            lp += low * (v - lp)
            v = lp
        if high is not None:
            hp_out = high * (hp_out + v - hp_in)
            hp_in = v
            v = hp_out
        out.append(v * e)
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


# --- the sounds ----------------------------------------------------------------

def squish():
    # Soft things (toothpaste, rubber, a washcloth, soap): a wet, falling squelch.
    out = tone(0.30, 320, 90, half_life=0.07, harmonics=((1, 1.0), (2, 0.35), (3, 0.12)), attack=0.008)
    mix_into(out, noise(0.26, 11, 0.05, low=0.12), gain=0.9)
    mix_into(out, tone(0.12, 700, 260, half_life=0.03), at=0.03, gain=0.25)
    return normalise(out, 0.8)


def can_crunch():
    # A soda can folding: inharmonic metal partials and a run of crackles.
    out = []
    for i, (f, g) in enumerate(((1180, 1.0), (1873, 0.7), (2641, 0.5), (3417, 0.35))):
        mix_into(out, tone(0.32, f, f * 0.97, half_life=0.05 + 0.01 * i), gain=g)
    gen = Noise(23)
    t = 0.0
    for k in range(9):
        t += 0.012 + 0.02 * (gen.next() + 1) / 2
        mix_into(out, noise(0.03, 100 + k, 0.006, high=0.6), at=t, gain=1.4 - 0.1 * k)
    mix_into(out, noise(0.3, 31, 0.08, low=0.5), gain=0.4)
    return normalise(out, 0.8)


def shatter():
    # Glass and hard plastic breaking: a bright burst, then falling shards.
    out = noise(0.18, 41, 0.03, high=0.85)
    gen = Noise(43)
    for k in range(14):
        at = 0.01 + 0.42 * ((gen.next() + 1) / 2) ** 2
        f = 2400 + 3600 * (gen.next() + 1) / 2
        mix_into(out, tone(0.09, f, f * 1.01, half_life=0.02, harmonics=((1, 1.0), (2.7, 0.4))), at=at,
                 gain=0.5 - 0.02 * k)
    mix_into(out, tone(0.1, 180, 80, half_life=0.03), gain=0.5)
    return normalise(out, 0.75)


def splat():
    # Fruit bursting: a low thump, a wet burst and a few drips.
    out = tone(0.22, 150, 55, half_life=0.05, attack=0.003)
    mix_into(out, noise(0.2, 53, 0.04, low=0.25), gain=1.1)
    for k, at in enumerate((0.08, 0.13, 0.19)):
        f = 900 - 150 * k
        mix_into(out, tone(0.07, f, f * 0.5, half_life=0.015), at=at, gain=0.35)
    return normalise(out, 0.8)


def praise_pop():
    # A praise word popping up: a quick rising bloop.
    out = tone(0.16, 480, 1500, half_life=0.05, harmonics=((1, 1.0), (2, 0.25)), attack=0.004)
    return normalise(out, 0.7)


def death():
    # The wheel is lost: a hit, then a sad falling slide.
    out = noise(0.15, 61, 0.03, low=0.3)
    mix_into(out, tone(0.2, 110, 45, half_life=0.06), gain=1.2)
    slide = tone(0.75, 392, 98, half_life=0.35, harmonics=((1, 1.0), (3, 0.3), (5, 0.15)), attack=0.01,
                 vibrato=0.25)
    mix_into(out, slide, at=0.08, gain=0.8)
    return normalise(out, 0.8)


def bell(f, duration, half_life):
    return tone(duration, f, half_life=half_life, harmonics=((1, 1.0), (2, 0.4), (3, 0.2), (4.2, 0.1)))


NOTE = {'C4': 261.63, 'D4': 293.66, 'E4': 329.63, 'F4': 349.23, 'G4': 392.0, 'A4': 440.0, 'B4': 493.88,
        'C5': 523.25, 'D5': 587.33, 'E5': 659.25, 'F5': 698.46, 'G5': 783.99, 'A5': 880.0, 'C6': 1046.5,
        'E6': 1318.5, 'G6': 1568.0, 'C3': 130.81, 'F3': 174.61, 'G3': 196.0, 'A3': 220.0, 'E3': 164.81,
        'A2': 110.0, 'F2': 87.31, 'G2': 98.0, 'C2': 65.41}


def win_jingle():
    # The finish line: a bright rising arpeggio that lands on a held chord.
    out = []
    for i, n in enumerate(('C5', 'E5', 'G5')):
        mix_into(out, bell(NOTE[n], 0.3, 0.12), at=0.11 * i)
    for n in ('C6', 'G5', 'E5'):
        mix_into(out, bell(NOTE[n], 0.9, 0.3), at=0.33, gain=0.7)
    mix_into(out, noise(0.5, 71, 0.15, high=0.9), at=0.33, gain=0.08)
    return normalise(out, 0.75)


def box_open():
    # The gift box opens: a rising whoosh and a pop.
    n = seconds(0.45)
    gen = Noise(81)
    out, lp = [], 0.0
    for i in range(n):
        k = 0.02 + 0.5 * i / n
        lp += k * (gen.next() - lp)
        env = (i / n) ** 2 * (1 - 0.7 * i / n)
        out.append(lp * env)
    mix_into(out, tone(0.18, 300, 900, half_life=0.05, attack=0.003), at=0.38, gain=0.6)
    mix_into(out, noise(0.08, 83, 0.02, high=0.5), at=0.38, gain=0.5)
    return normalise(out, 0.75)


def reward_reveal():
    # The new item is shown: a shimmering major chord with sparkles on top.
    out = []
    for i, n in enumerate(('C5', 'E5', 'G5', 'C6')):
        mix_into(out, tone(1.0, NOTE[n], half_life=0.4, attack=0.05, vibrato=0.15,
                           harmonics=((1, 1.0), (2, 0.3))), at=0.04 * i, gain=0.6)
    gen = Noise(91)
    for k in range(10):
        at = 0.05 + 0.8 * (gen.next() + 1) / 2
        f = NOTE[('C6', 'E6', 'G6')[k % 3]] * 2
        mix_into(out, tone(0.12, f, half_life=0.03), at=at, gain=0.2)
    return normalise(out, 0.7)


def tap():
    # A control is tapped: a short, soft click.
    out = tone(0.045, 1400, 900, half_life=0.008, attack=0.001, harmonics=((1, 1.0), (2, 0.2)))
    mix_into(out, noise(0.02, 101, 0.004, high=0.7), gain=0.3)
    return normalise(out, 0.6)


def light_change():
    # A traffic light switches: a two-note electronic chirp.
    out = tone(0.08, 988, half_life=0.04, harmonics=((1, 1.0), (3, 0.2)))
    mix_into(out, tone(0.12, 1319, half_life=0.05, harmonics=((1, 1.0), (3, 0.2))), at=0.07)
    return normalise(out, 0.6)


def crystal():
    # A crystal picked up: a bright glassy ting.
    out = tone(0.3, 2093, half_life=0.08, harmonics=((1, 1.0), (1.5, 0.5), (3, 0.2)))
    mix_into(out, tone(0.25, 3136, half_life=0.06), at=0.04, gain=0.5)
    return normalise(out, 0.65)


def key():
    # A key picked up: a little jingle of metal.
    out = []
    for i, f in enumerate((1760, 2350, 2960)):
        mix_into(out, tone(0.3, f, half_life=0.07, harmonics=((1, 1.0), (2.76, 0.3))), at=0.06 * i,
                 gain=1 - 0.2 * i)
    mix_into(out, noise(0.1, 111, 0.02, high=0.8), gain=0.15)
    return normalise(out, 0.65)


def music():
    # A light loop of eight bars at 120 beats a minute: bass, a mallet tune
    # and a soft hat. Its length is a whole number of ADPCM blocks, so the
    # loop point falls on a block edge and the loop plays without a gap.
    blocks = seconds(8.0) // SAMPLES_PER_BLOCK
    length = blocks * SAMPLES_PER_BLOCK
    beat = length / RATE / 16
    out = [0.0] * length
    chords = (('C3', 'E4', 'G4'), ('A2', 'C4', 'E4'), ('F2', 'A3', 'C4'), ('G2', 'B4', 'D4'))
    tune = ('E5', 'G5', 'C6', 'G5', 'E5', 'D5', 'C5', 'E5', 'A4', 'C5', 'E5', 'C5', 'D5', 'E5', 'G5', 'D5')
    for bar, (bass, a, b) in enumerate(chords):
        start = bar * 4 * beat
        for k in (0, 2):
            mix_into(out, tone(beat * 1.6, NOTE[bass], half_life=0.25, attack=0.01,
                               harmonics=((1, 1.0), (2, 0.3), (3, 0.1))), at=start + k * beat, gain=0.55)
        for k in (1, 3):
            for n in (a, b):
                mix_into(out, tone(beat * 0.9, NOTE[n], half_life=0.12, attack=0.005), at=start + k * beat,
                         gain=0.16)
    for i, n in enumerate(tune):
        note = tone(beat * 0.95, NOTE[n], half_life=0.1, attack=0.003, harmonics=((1, 1.0), (4, 0.15)))
        mix_into(out, note, at=i * beat, gain=0.3)
        if i % 2 == 1:
            mix_into(out, tone(beat * 0.45, NOTE[n] * 1.5, half_life=0.05), at=(i + 0.5) * beat, gain=0.1)
    for i in range(16):
        mix_into(out, noise(0.05, 200 + i, 0.012, high=0.9), at=(i + 0.5) * beat, gain=0.08)
    # What rings past the end comes round again at the start.
    for i in range(length, len(out)):
        out[i - length] += out[i]
    return normalise(out[:length], 0.45)


SOUNDS = {
    'Squish': squish, 'CanCrunch': can_crunch, 'Shatter': shatter, 'Splat': splat,
    'PraisePop': praise_pop, 'Death': death, 'WinJingle': win_jingle, 'BoxOpen': box_open,
    'RewardReveal': reward_reveal, 'Tap': tap, 'LightChange': light_change, 'Crystal': crystal,
    'Key': key, 'Music': music,
}


# --- IMA ADPCM WAV files ----------------------------------------------------------

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_STEP = [-1, -1, -1, -1, 2, 4, 6, 8]


def pcm16(samples):
    out = []
    for v in samples:
        s = int(v * 32767 + (0.5 if v >= 0 else -0.5))
        out.append(max(-32768, min(32767, s)))
    return out


def adpcm_blocks(pcm):
    """Encodes 16-bit samples as IMA ADPCM blocks; the last is padded with silence."""
    pad = -len(pcm) % SAMPLES_PER_BLOCK
    pcm = pcm + [0] * pad
    data = bytearray()
    index = 0
    for b in range(0, len(pcm), SAMPLES_PER_BLOCK):
        block = pcm[b:b + SAMPLES_PER_BLOCK]
        predictor = block[0]
        data += struct.pack('<hBB', predictor, index, 0)
        nibbles = []
        for s in block[1:]:
            step = STEPS[index]
            diff = s - predictor
            code = 0
            if diff < 0:
                code = 8
                diff = -diff
            moved = step >> 3
            if diff >= step:
                code |= 4
                diff -= step
                moved += step
            if diff >= step >> 1:
                code |= 2
                diff -= step >> 1
                moved += step >> 1
            if diff >= step >> 2:
                code |= 1
                moved += step >> 2
            predictor = predictor - moved if code & 8 else predictor + moved
            predictor = max(-32768, min(32767, predictor))
            index = max(0, min(88, index + INDEX_STEP[code & 7]))
            nibbles.append(code)
        for i in range(0, len(nibbles), 2):
            data.append(nibbles[i] | (nibbles[i + 1] << 4))
    return bytes(data), len(pcm)


def wav_file(samples):
    data, frames = adpcm_blocks(pcm16(samples))
    fmt = struct.pack('<HHIIHHHH', 0x11, 1, RATE, RATE * BLOCK_ALIGN // SAMPLES_PER_BLOCK, BLOCK_ALIGN, 4, 2,
                      SAMPLES_PER_BLOCK)
    fact = struct.pack('<I', frames)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<I', len(fact)) + fact
    body += b'data' + struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body


def main():
    check = '--check' in sys.argv[1:]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(root, 'assets', 'sounds')
    os.makedirs(folder, exist_ok=True)
    differs = []
    for name, make in SOUNDS.items():
        path = os.path.join(folder, name + '.wav')
        data = wav_file(make())
        if check:
            try:
                with open(path, 'rb') as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differs.append(path)
            continue
        with open(path, 'wb') as f:
            f.write(data)
        print(f'{path}: {len(data)} bytes')
    if differs:
        print('make_sounds: these differ from what the script makes:', *differs, sep='\n  ')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
