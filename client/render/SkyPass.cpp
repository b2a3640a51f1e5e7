#include "client/render/SkyPass.h"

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

}  // namespace

SkyPass::SkyPass()
    : sky_({"sky.vert"}, {"light.glsl", "sky.frag"}),
      snow_({"snow.vert"}, {"light.glsl", "snow.frag"}) {
    glGenVertexArrays(1, &empty_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &empty_);
}

int SkyPass::drawSky(const FrameLight& light, const View& view, float time, bool encodeSrgb) const {
    sky_.use();
    light.apply(sky_, view.eye, encodeSrgb);
    uniform(sky_, "uForward", view.forward);
    uniform(sky_, "uRight", view.right * view.halfWidth);
    uniform(sky_, "uUp", view.up * view.halfHeight);
    glUniform1f(sky_.uniform("uTime"), time);
    glUniform1f(sky_.uniform("uClouds"), light.look->clouds);
    uniform(sky_, "uCloudColor", light.cloudColor);
    // At the far plane and behind whatever is there: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

int SkyPass::drawSnow(const FrameLight& light, const View& view, const Mat4& viewProjection,
                      float time, bool encodeSrgb) const {
    if (!light.look->snowfall) return 0;
    snow_.use();
    light.apply(snow_, view.eye, encodeSrgb);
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
