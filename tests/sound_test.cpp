// The speaker: the square wave itself, and the tones a run really plays, recorded
// through SDL's disk audio driver and measured by their zero crossings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/modules/sdl/squareWave.h"
#include "tests/fixtureCatalogues.h"
#include "tests/processStats.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"

namespace {
constexpr int sampleRate = 48000;        // the rate the speaker renders at
constexpr int silenceBetweenTones = 480;  // zero samples that separate two tones (10 ms)
constexpr int timeoutMs = 30000;


// A stretch of sound between silences, with the lengths of its half cycles.
struct Tone {
    std::size_t start = 0;  // first sample
    std::size_t length = 0;  // samples
    std::vector<int> halfCycles;
    double seconds() const { return static_cast<double>(length) / sampleRate; }
    // The pitch from the sign changes over the whole tone.
    double hz() const { return halfCycles.size() / 2.0 / seconds(); }
};

std::vector<Tone> tonesIn(const std::vector<int16_t>& samples) {
    std::vector<Tone> tones;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        Tone tone;
        tone.start = i;
        std::size_t last = i, edge = i;
        bool high = samples[i] > 0;
        for (std::size_t j = i; j < samples.size() && j - last < silenceBetweenTones; ++j) {
            if (samples[j] == 0) continue;
            last = j;
            if ((samples[j] > 0) != high) {
                high = !high;
                tone.halfCycles.push_back(static_cast<int>(j - edge));
                edge = j;
            }
        }
        tone.length = last + 1 - i;
        tones.push_back(tone);
        i = last + 1;
    }
    return tones;
}

std::vector<int16_t> readSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const auto low = static_cast<uint8_t>(bytes[2 * k]);
        const auto high = static_cast<uint8_t>(bytes[2 * k + 1]);
        samples[k] = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
    }
    return samples;
}

// One interactive map (defaults, or Orion with beep) with the given environment;
// returns the session's exit code.
int playOneMap(const ScratchFolder& folder, bool beep, const std::vector<std::string>& environment,
               std::string* output = nullptr) {
    folder.write("NOCTA.DAT", orionCatalogue);
    PtySession session(NOCTA_BINARY, {"--display=none"}, folder.path(), environment);
    const char* answers[][2] = {{"(Y/n)", "n\r"}, {"(y/N)", beep ? "y\r" : "n\r"}, {"]: ", "\r"},
                                {"center [", "5.5\r"}, {"center [", "0\r"}, {"degrees [", "60\r"}};
    for (const auto& [prompt, answer] : answers) {
        if (!session.waitFor(prompt, timeoutMs)) return -2;
        session.type(answer);
    }
    // Q ends the key wait after the map; typed during the pass it is passed over,
    // so it is typed again until the program ends.
    int code = -1;
    for (int waited = 0; code == -1 && waited < timeoutMs; waited += 250) {
        session.type("q");
        code = session.waitExit(250);
    }
    if (output != nullptr) *output = session.output();
    return code;
}

std::vector<Tone> recordOneMap(const ScratchFolder& folder, bool beep) {
    const std::string file = folder.file("speaker.raw");
    EXPECT_EQ(playOneMap(folder, beep, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + file}), 0);
    return tonesIn(readSamples(file));
}

// Half cycles at a pitch, with a sample of slack for rounding.
int halfCyclesAt(const Tone& tone, int hz) {
    const double expected = sampleRate / 2.0 / hz;
    int count = 0;
    for (int length : tone.halfCycles) count += std::fabs(length - expected) <= 1.0;
    return count;
}
}  // namespace

TEST(SquareWave, PitchFollowsAndChangesWithoutAShortCycle) {
    SquareWave wave;
    std::vector<int16_t> samples(sampleRate);
    renderSquareWave(wave, 660, sampleRate, samples.data(), sampleRate / 2);
    // Halfway into a half cycle, the pitch rises.
    renderSquareWave(wave, 700, sampleRate, samples.data() + sampleRate / 2, sampleRate / 2);
    const std::vector<Tone> tones = tonesIn(samples);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].hz(), 680.0, 2.0);
    const double shortest = sampleRate / 2.0 / 700;
    for (std::size_t k = 1; k < tones[0].halfCycles.size(); ++k) {
        EXPECT_GE(tones[0].halfCycles[k], std::floor(shortest)) << "half cycle " << k;
    }
    EXPECT_GT(samples[0], 0) << "a tone starts at the top of its cycle";
    int16_t peak = 0;
    for (int16_t s : samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_NEAR(peak, squareWaveAmplitude * fullScale, 1.0);
}

TEST(SquareWave, OffFadesToExactSilenceAndOnStartsAfresh) {
    SquareWave wave;
    std::vector<int16_t> samples(4800);
    renderSquareWave(wave, 440, sampleRate, samples.data(), 1000);
    renderSquareWave(wave, 0, sampleRate, samples.data() + 1000, 1000);
    for (int k = 1000 + squareWaveFadeSamples; k < 2000; ++k) ASSERT_EQ(samples[k], 0) << k;
    for (int k = 1001; k < 1000 + squareWaveFadeSamples; ++k) {
        ASSERT_LE(std::abs(samples[k]), std::abs(samples[k - 1]) + 1) << "fading at " << k;
    }
    renderSquareWave(wave, 440, sampleRate, samples.data() + 2000, 2800);
    EXPECT_GT(samples[2001], 0);
}

TEST(SquareWave, ExtremePitchesStayBounded) {
    struct Case { int hz, rate; };
    const Case cases[] = {{INT_MAX, sampleRate}, {-5, sampleRate}, {INT_MIN, sampleRate}, {700, 0}, {700, -1}, {1, 1}};
    for (const auto& c : cases) {
        SquareWave wave;
        int16_t samples[1000];
        renderSquareWave(wave, c.hz, c.rate, samples, 1000);
        for (int16_t s : samples) ASSERT_LE(std::abs(s), squareWaveAmplitude * fullScale + 1) << c.hz;
        EXPECT_GE(wave.phase, 0.0);
        EXPECT_LT(wave.phase, 1.0);
    }
}

TEST(SpeakerTones, LoadToneAndTwoEndOfMapTones) {
    ScratchFolder folder;
    const std::vector<Tone> tones = recordOneMap(folder, false);
    ASSERT_EQ(tones.size(), 3u) << "the load tone and two end-of-map tones";
    const struct {
        double hz, seconds;
    } expected[] = {{660, 0.200}, {700, 0.150}, {700, 0.150}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(tones[k].hz(), expected[k].hz, expected[k].hz * 0.01) << "tone " << k;
        // Audio runs in buffers of about 11 ms: a few of them of slack.
        EXPECT_NEAR(tones[k].seconds(), expected[k].seconds, 0.05) << "tone " << k;
    }
    const double gap = static_cast<double>(tones[2].start - (tones[1].start + tones[1].length)) / sampleRate;
    EXPECT_NEAR(gap, 0.200, 0.05);
}

TEST(SpeakerTones, EveryPlottedStarIsHeard) {
    ScratchFolder folder;
    const std::vector<Tone> tones = recordOneMap(folder, true);
    // The last star's tone runs straight into the first end-of-map tone.
    ASSERT_GE(tones.size(), 3u);
    EXPECT_NEAR(tones[0].hz(), 660, 7);
    EXPECT_NEAR(tones.back().hz(), 700, 7);
    // The stars' pitches, each held long enough to be heard.
    for (int hz : {384, 448, 512, 576}) {
        int heard = 0;
        for (std::size_t k = 1; k + 1 < tones.size(); ++k) heard += halfCyclesAt(tones[k], hz);
        EXPECT_GE(heard, 6) << hz << " Hz";
    }
}

TEST(SpeakerTones, NoDeviceIsSilentWithoutAWord) {
    struct Case {
        const char* why;
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {"an ALSA device that does not exist", {"SDL_AUDIODRIVER=alsa", "AUDIODEV=nocta-no-such-device"}},
        {"an audio driver SDL does not have", {"SDL_AUDIODRIVER=nocta-no-such-driver"}},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        std::string output;
        EXPECT_EQ(playOneMap(folder, false, c.environment, &output), 0) << c.why;
        EXPECT_EQ(output.find("ALSA"), std::string::npos) << c.why << ": " << output;
        EXPECT_EQ(output.find("SDL"), std::string::npos) << c.why << ": " << output;
        EXPECT_EQ(output.find("rror"), std::string::npos) << c.why << ": " << output;
    }
}

// SDL feeds an open device from its audio thread even when nothing sounds, so
// a key wait that goes on closes the device: the idle program then neither runs
// nor wakes. The next map sounds as before (SDL's disk driver starts its file
// afresh when the device is opened again, so the file then holds that map's tones).
TEST(SpeakerTones, ALongKeyWaitRestsTheSpeakerAndTheNextMapSoundsAgain) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string file = folder.file("speaker.raw");
    PtySession session(NOCTA_BINARY, {"--display=none"}, folder.path(),
                       {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + file});
    const char* answers[][2] = {{"(Y/n)", "n\r"}, {"(y/N)", "n\r"}, {"]: ", "\r"},
                                {"center [", "5.5\r"}, {"center [", "0\r"}, {"degrees [", "60\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(session.waitFor(prompt, timeoutMs));
        session.type(answer);
    }
    ASSERT_TRUE(session.waitForKeyMode());
    session.waitExit(2000);  // the end-of-map tones, then a second of the wait
    const IdleUse idle = idleUse(session.pid(), [&] { session.waitExit(2000); });
    EXPECT_LT(idle.cpuNs, 2000000) << "CPU time in 2 s of the key wait, ns";
    EXPECT_LE(idle.wakeUps, 10) << "wake-ups in 2 s of the key wait";
    EXPECT_EQ(processStatus(session.pid(), "Threads"), 1) << "no audio thread";

    session.type("n");
    for (const auto& [prompt, answer] : answers) {
        if (std::string(prompt) == "(Y/n)" || std::string(prompt) == "(y/N)") continue;
        ASSERT_TRUE(session.waitFor(prompt, timeoutMs));
        session.type(answer);
    }
    int code = -1;
    for (int waited = 0; code == -1 && waited < timeoutMs; waited += 250) {
        session.type("q");
        code = session.waitExit(250);
    }
    EXPECT_EQ(code, 0);
    const std::vector<Tone> tones = tonesIn(readSamples(file));
    ASSERT_EQ(tones.size(), 2u) << "the second map's two end-of-map tones";
    for (const Tone& tone : tones) {
        EXPECT_NEAR(tone.hz(), 700, 7);
        EXPECT_NEAR(tone.seconds(), 0.150, 0.05);
    }
}
