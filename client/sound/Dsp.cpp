/*
 * Retunes a running second-order filter, convolves two runs of samples and turns a note's name
 * into its pitch. The convolution takes both inputs through the private transform, multiplies them
 * bin by bin and transforms the product back. Only the filter keeps state between calls; the other
 * functions work on their arguments alone.
 */
#include "client/sound/Dsp.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace client::sound {

// The frequency is held between 10 Hz and 10804.5 Hz, just under half the sample rate, so sin(w)
// stays above zero. With q at least 0.05 as well, alpha is positive and the divisor a0 is above 1.
void Biquad::tune(Kind kind, float frequency, float q) {
    const float nyquist = 0.49f * kSampleRate;
    const float w = kTwoPi * std::clamp(frequency, 10.0f, nyquist) / kSampleRate;
    const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
    const float cosw = std::cos(w);
    const float a0 = 1 + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0_ = (1 - cosw) / 2;
            b1_ = 1 - cosw;
            b2_ = (1 - cosw) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + cosw) / 2;
            b1_ = -(1 + cosw);
            b2_ = (1 + cosw) / 2;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

namespace {

using Complex = std::complex<double>;

// In place, the size a power of two; `inverse` without the division by the size.
void fft(std::vector<Complex>& data, bool inverse) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order: j counts with its carry running downwards, for n = 8
    // through 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = (inverse ? 2 : -2) * 3.14159265358979323846 / double(length);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t first = 0; first < n; first += length) {
            Complex turn(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex a = data[first + k];
                const Complex b = data[first + k + length / 2] * turn;
                data[first + k] = a + b;
                data[first + k + length / 2] = a - b;
                turn *= step;
            }
        }
    }
}

}  // namespace

std::vector<float> convolve(const std::vector<float>& signal, const std::vector<float>& response) {
    if (signal.empty() || response.empty()) return {};
    const std::size_t length = signal.size() + response.size() - 1;
    // The transform's convolution is circular: with fewer than `length` points the tail would wrap
    // round onto the start. 1000 and 500 samples give 1499, so 2048 points.
    std::size_t size = 1;
    while (size < length) size <<= 1;
    std::vector<Complex> a(size), b(size);
    std::copy(signal.begin(), signal.end(), a.begin());
    std::copy(response.begin(), response.end(), b.begin());
    fft(a, false);
    fft(b, false);
    for (std::size_t i = 0; i < size; ++i) a[i] *= b[i];
    fft(a, true);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<float>(a[i].real() / double(size));
    return out;
}

float noteFrequency(const char* name, std::size_t length) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (length < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit must remain. The length is tested first, so "A#" is refused without
    // reading past its end.
    if (at + 1 != length || name[at] < '0' || name[at] > '8') return 0;
    // "A4" gives 12 * 5 + 9 = 69, the 440 Hz reference; "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

}  // namespace client::sound
