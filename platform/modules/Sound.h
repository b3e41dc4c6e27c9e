#pragma once
// The speaker: a tone that sounds until it is switched off.

class Sound {
public:
    virtual ~Sound() = default;
    virtual void toneOn(int hz) = 0;
    virtual void toneOff() = 0;
    // True when tones really reach a listener (a device is open).
    virtual bool audible() const = 0;
    // Nothing will sound for a while (a key wait that has gone on): the device
    // may stop being fed, so that an idle program uses no time. No tone is on.
    virtual void rest() {}
    // Something may sound soon: the device is fed again (toneOn does this too).
    virtual void resume() {}
};

// No device, --no-sound or batch mode.
class SilentSound final : public Sound {
public:
    void toneOn(int) override {}
    void toneOff() override {}
    bool audible() const override { return false; }
};
