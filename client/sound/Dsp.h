#pragma once

#include <cstddef>
#include <vector>

namespace client::sound {

inline constexpr int kSampleRate = 22050;
inline constexpr float kTwoPi = 6.2831853f;

// A second-order filter (the audio cookbook's low-pass, high-pass and band-pass). Its tuning can
// move while it runs: a sweeping cutoff keeps the filter's state.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, float frequency, float q) { tune(kind, frequency, q); }
    void tune(Kind kind, float frequency, float q);
    float operator()(float in) {
        const float out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = in;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The linear convolution of `signal` with `response` (signal.size() + response.size() - 1
// samples), through the fast Fourier transform: a room's response is thousands of samples long.
std::vector<float> convolve(const std::vector<float>& signal, const std::vector<float>& response);

// The frequency of a note's name: "A4" is 440 Hz, "C#3", "Bb2"; 0 for a name that is not a note.
float noteFrequency(const char* name, std::size_t length);

}  // namespace client::sound
