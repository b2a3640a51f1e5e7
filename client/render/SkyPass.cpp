#include "client/render/SkyPass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/render/FrameLight.h"

namespace client {

namespace {

// How each kind of fall drifts. The flakes live in a box around the eye: snow about one flake
// in 20 cubic metres, a light steady snowfall; leaves far fewer, bigger, turning over as they
// swing down; pollen a few specks hanging in the air.
struct Drift {
    int flakes;
    float box;              // metres along a side
    float slowest, faster;  // metres per second down, and the spread above the slowest
    float sway, flutter;    // metres either side, and how fast it swings
    float size;             // metres across
    float alpha;
    float flat;  // 0 round, 1 a leaf
    std::array<engine::Color, 3> colors;
};

constexpr engine::Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return engine::Color::fromBytes(r, g, b);
}

constexpr Drift kSnow{
    3000, 40,    0.9f,  0.6f, 0.6f,
    1,    0.03f, 0.85f, 0,    {rgb(250, 252, 255), rgb(250, 252, 255), rgb(250, 252, 255)}};
constexpr Drift kLeaves{
    500,  36,    0.6f, 0.5f, 1.3f,
    1.7f, 0.09f, 1,    1,    {rgb(214, 112, 36), rgb(168, 58, 28), rgb(226, 172, 58)}};
constexpr Drift kPollen{
    350,  30,     -0.04f, 0.12f, 0.5f,
    0.4f, 0.014f, 0.8f,   0,     {rgb(252, 244, 180), rgb(255, 255, 236), rgb(240, 226, 150)}};

const Drift* driftOf(Fall fall) {
    switch (fall) {
        case Fall::Snow:
            return &kSnow;
        case Fall::Leaves:
            return &kLeaves;
        case Fall::Pollen:
            return &kPollen;
        case Fall::None:
            break;
    }
    return nullptr;
}

void uniform(const GlProgram& program, const char* name, engine::Vec3 v) {
    glUniform3f(program.uniform(name), v.x, v.y, v.z);
}

// The clouds' shapes: value noise in three octaves that tiles, made once, so that the sky's
// pixels each read it twice instead of working noise out (a software renderer's costliest sky).
constexpr int kNoiseSize = 128;

// The sky's grid: cells of about 32 pixels at 1280x720, fine enough for the gradient and the
// glow, and a few thousand corners for the vertex stage.
constexpr int kSkyColumns = 40, kSkyRows = 24;

float lattice(int x, int y, int period) {
    std::uint32_t h = static_cast<std::uint32_t>(x % period) * 73856093u ^
                      static_cast<std::uint32_t>(y % period) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

float valueNoise(float x, float y, int period) {
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0, period), b = lattice(x0 + 1, y0, period);
    const float c = lattice(x0, y0 + 1, period), d = lattice(x0 + 1, y0 + 1, period);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

GLuint makeCloudNoise() {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kNoiseSize * kNoiseSize));
    for (int y = 0; y < kNoiseSize; ++y) {
        for (int x = 0; x < kNoiseSize; ++x) {
            float sum = 0, weight = 0.55f;
            for (int period = 4; period <= 16; period *= 2, weight *= 0.5f) {
                const float scale = static_cast<float>(period) / kNoiseSize;
                sum += weight * valueNoise(static_cast<float>(x) * scale,
                                           static_cast<float>(y) * scale, period);
            }
            texels[static_cast<std::size_t>(y * kNoiseSize + x)] =
                static_cast<std::uint8_t>(std::clamp(sum / 0.9625f, 0.0f, 1.0f) * 255);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace

SkyPass::SkyPass(bool encodeSrgb)
    : fall_({"light.glsl", "fall.vert"}, {"light.glsl", "fall.frag"}, lightDefines(encodeSrgb)) {
    for (std::size_t samples = 0; samples < sky_.size(); ++samples) {
        sky_[samples] = std::make_unique<GlProgram>(
            GlProgram::Files{"light.glsl", "clouds.glsl", "sky.vert"},
            GlProgram::Files{"light.glsl", "clouds.glsl", "sky.frag"},
            lightDefines(encodeSrgb) + "#define CLOUD_SAMPLES " + std::to_string(samples) + "\n");
    }
    glGenVertexArrays(1, &empty_);
    cloudNoise_ = makeCloudNoise();
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &empty_);
    glDeleteTextures(1, &cloudNoise_);
}

int SkyPass::drawSky(const FrameLight& light, const View& view, float time) const {
    const auto samples = static_cast<std::size_t>(std::clamp(light.quality->skyClouds, 0, 2));
    const GlProgram& sky = *sky_[samples];
    sky.use();
    light.apply(sky, view.eye);
    uniform(sky, "uForward", view.forward);
    uniform(sky, "uRight", view.right * view.halfWidth);
    uniform(sky, "uUp", view.up * view.halfHeight);
    glUniform2i(sky.uniform("uCells"), kSkyColumns, kSkyRows);
    glUniform1f(sky.uniform("uTime"), time);
    glUniform1f(sky.uniform("uClouds"), light.look->clouds);
    uniform(sky, "uCloudColor", light.cloudColor);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_);
    glUniform1i(sky.uniform("uCloudNoise"), 0);
    // At the far plane and behind whatever is there: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

int SkyPass::drawFall(const FrameLight& light, const View& view, const Mat4& viewProjection,
                      float time) const {
    const Drift* drift = driftOf(light.look->fall);
    if (!drift) return 0;
    fall_.use();
    light.apply(fall_, view.eye);
    glUniformMatrix4fv(fall_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform1f(fall_.uniform("uTime"), time);
    glUniform1f(fall_.uniform("uBox"), drift->box);
    glUniform1f(fall_.uniform("uPixelsAtOne"),
                static_cast<float>(view.pixelsHigh) / (2 * view.halfHeight));
    glUniform2f(fall_.uniform("uFall"), drift->slowest, drift->faster);
    glUniform1f(fall_.uniform("uSway"), drift->sway);
    glUniform1f(fall_.uniform("uFlutter"), drift->flutter);
    glUniform1f(fall_.uniform("uSize"), drift->size);
    glUniform1f(fall_.uniform("uAlpha"), drift->alpha);
    glUniform1f(fall_.uniform("uFlat"), drift->flat);
    std::array<float, 9> colors{};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vec3 c = linearOf(drift->colors[i]);
        colors[i * 3] = c.x;
        colors[i * 3 + 1] = c.y;
        colors[i * 3 + 2] = c.z;
    }
    glUniform3fv(fall_.uniform("uColors"), 3, colors.data());
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_);
    glDrawArrays(GL_POINTS, 0, drift->flakes);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
    return 1;
}

}  // namespace client
