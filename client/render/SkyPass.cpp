#include "client/render/SkyPass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/render/FrameLight.h"

namespace client {

namespace {

// Flakes in the box around the eye, and the box's side in metres: about one flake in 20 cubic
// metres, a light steady snowfall.
constexpr int kFlakes = 3000;
constexpr float kSnowBox = 40;
const engine::Color kFlake = engine::Color::fromBytes(250, 252, 255);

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
    : snow_({"light.glsl", "snow.vert"}, {"light.glsl", "snow.frag"}, lightDefines(encodeSrgb)) {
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

int SkyPass::drawSnow(const FrameLight& light, const View& view, const Mat4& viewProjection,
                      float time) const {
    if (!light.look->snowfall) return 0;
    snow_.use();
    light.apply(snow_, view.eye);
    glUniformMatrix4fv(snow_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform1f(snow_.uniform("uTime"), time);
    glUniform1f(snow_.uniform("uBox"), kSnowBox);
    glUniform1f(snow_.uniform("uPixelsAtOne"),
                static_cast<float>(view.pixelsHigh) / (2 * view.halfHeight));
    uniform(snow_, "uFlakeColor", linearOf(kFlake));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_);
    glDrawArrays(GL_POINTS, 0, kFlakes);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
    return 1;
}

}  // namespace client
