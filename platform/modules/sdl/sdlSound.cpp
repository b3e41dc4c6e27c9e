// The speaker through SDL audio: one square wave whose pitch the program sets and
// the audio thread plays.

#include <atomic>
#include <cstring>
#include <new>

#include "platform/modules/Sound.h"
#include "platform/modules/sdl/sdlEntry.h"
#include "platform/modules/sdl/sdlSetup.h"
#include "platform/modules/sdl/squareWave.h"

namespace {
constexpr int sampleRate = 48000;     // samples per second, mono
constexpr Uint16 bufferSamples = 512;  // about 11 ms per buffer: short tones stay short
// SDL's stand-in that plays to nowhere.
constexpr char silentDriver[] = "dummy";

class SdlSound final : public Sound {
public:
    ~SdlSound() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (started_) stopSdl(SDL_INIT_AUDIO);
    }

    // Opens the default output device and starts it playing silence.
    bool start() {
        started_ = startSdl(SDL_INIT_AUDIO);
        if (!started_) return false;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver == nullptr || std::strcmp(driver, silentDriver) == 0) return false;
        return openDevice();
    }

    void toneOn(int hz) override {
        resume();
        requestedHz_.store(hz > 0 ? hz : 0, std::memory_order_relaxed);
    }
    void toneOff() override { requestedHz_.store(0, std::memory_order_relaxed); }
    bool audible() const override { return device_ != 0 || resting_; }

    // SDL keeps feeding a paused device with silence from its audio thread, so
    // the device is closed instead; the wave is silent by now (it fades out
    // within a buffer of the tone going off).
    void rest() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        resting_ = true;
    }
    void resume() override {
        if (!resting_) return;
        resting_ = false;
        openDevice();
    }

private:
    bool openDevice() {
        SDL_AudioSpec wanted{};
        wanted.freq = sampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = bufferSamples;
        wanted.callback = fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        {
            QuietErrors quiet;
            // No changes allowed: SDL converts for the device, and the wave is
            // rendered at a known rate.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        }
        if (device_ == 0) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // The audio thread's callback: the next buffer of the wave.
    static void fill(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlSound*>(userdata);
        const int hz = self->requestedHz_.load(std::memory_order_relaxed);
        int16_t samples[bufferSamples];
        if (length % 2 != 0) stream[length - 1] = 0;
        const int total = length / static_cast<int>(sizeof samples[0]);
        for (int done = 0; done < total;) {
            const int count = total - done < bufferSamples ? total - done : bufferSamples;
            renderSquareWave(self->wave_, hz, sampleRate, samples, count);
            std::memcpy(stream + done * sizeof samples[0], samples, count * sizeof samples[0]);
            done += count;
        }
    }

    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool resting_ = false;  // closed by rest(), opened again by resume()
    std::atomic<int> requestedHz_{0};
    SquareWave wave_;  // touched only by the audio thread once playing
};
}  // namespace

extern "C" __attribute__((visibility("default"))) Sound* noctaOpenSound() noexcept {
    auto* sound = new (std::nothrow) SdlSound;
    if (sound == nullptr) return nullptr;
    if (!sound->start()) {
        delete sound;
        return nullptr;
    }
    return sound;
}
