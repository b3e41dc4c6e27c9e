#pragma once
// A speaker-like square wave. The phase runs on across a change of pitch, so a new
// pitch starts without a click; starting and stopping are short fades for the same
// reason. Silence is exact zeros.

#include <cstdint>

// Peak level as a fraction of full scale: a moderate volume for a square wave.
constexpr double squareWaveAmplitude = 0.2;
// Length of the fade in and out, in samples (1 ms at 48 kHz).
constexpr int squareWaveFadeSamples = 48;
constexpr double fullScale = 32767.0;

struct SquareWave {
    double phase = 0.0;  // position in the cycle, 0 <= phase < 1; the first half is high
    double level = 0.0;  // fade gain, 0 (silent) to 1
    int hz = 0;          // pitch now sounding, kept while fading out
};

// Writes count samples of the wave to out. requestedHz is the pitch asked for, 0 or
// less for silence; pitches above half the sample rate are held there.
inline void renderSquareWave(SquareWave& wave, int requestedHz, int sampleRate, int16_t* out, int count) {
    if (sampleRate <= 0) {
        for (int i = 0; i < count; ++i) out[i] = 0;
        return;
    }
    const bool sounding = requestedHz > 0;
    if (sounding) wave.hz = requestedHz < sampleRate / 2 ? requestedHz : sampleRate / 2;
    const double fadeStep = 1.0 / squareWaveFadeSamples;
    for (int i = 0; i < count; ++i) {
        if (sounding) {
            wave.level = wave.level + fadeStep < 1.0 ? wave.level + fadeStep : 1.0;
        } else if (wave.level > 0.0) {
            wave.level = wave.level - fadeStep > 0.0 ? wave.level - fadeStep : 0.0;
        }
        if (wave.level <= 0.0 || wave.hz <= 0) {
            wave.phase = 0.0;  // the next tone starts at the top of its cycle
            out[i] = 0;
            continue;
        }
        const double magnitude = wave.level * squareWaveAmplitude * fullScale;
        out[i] = static_cast<int16_t>(wave.phase < 0.5 ? magnitude : -magnitude);
        wave.phase += static_cast<double>(wave.hz) / sampleRate;
        if (wave.phase >= 1.0) wave.phase -= 1.0;
    }
}
