#include "client/render/ShadowMap.h"

#include <cmath>

namespace client {

namespace {

// How far behind the covered square the sun's view starts, in ranges: tall casters outside the
// square (a tower) still reach it.
constexpr float kDepthReach = 3;

// The sun's box: x, y from -range to range, depth from 0 to 2 x reach x range, into [-1, 1].
Mat4 box(float range) {
    Mat4 r;
    const float depth = 2 * kDepthReach * range;
    r.at(0, 0) = 1 / range;
    r.at(1, 1) = 1 / range;
    r.at(2, 2) = 2 / depth;
    r.at(2, 3) = -1;
    return r;
}

// From [-1, 1] to the texture's [0, 1], depth too.
Mat4 toTexture() {
    Mat4 r;
    for (int i = 0; i < 3; ++i) {
        r.at(i, i) = 0.5f;
        r.at(i, 3) = 0.5f;
    }
    return r;
}

}  // namespace

ShadowMap::ShadowMap()
    : depth_({"skin.glsl", "shadow.vert"}, {"depth.frag"}),
      skinnedDepth_({"skin.glsl", "shadow.vert"}, {"depth.frag"}, "#define SKINNED\n") {
    glGenFramebuffers(1, &framebuffer_);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::resize(int size) {
    if (size == size_) return;
    size_ = size;
    glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture: each sample is already a 2x2 filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Around the map the depth is the farthest: what lies outside it is lit, without a test in
    // the shader.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const GLfloat farthest[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::aim(engine::Vec3 centre, engine::Vec3 sunDirection, float range, int size) {
    resize(size);
    range_ = range;
    const engine::Quat rotation = engine::Quat::lookRotation(sunDirection);
    // The square moves with the view a whole texel at a time, so that the shadows' edges stay
    // put as the player walks instead of crawling.
    const float texel = 2 * range / static_cast<float>(size);
    engine::Vec3 local = rotation.inverse() * centre;
    local.x = std::round(local.x / texel) * texel;
    local.y = std::round(local.y / texel) * texel;
    const engine::Vec3 snapped = rotation * local;
    const engine::Vec3 eye = snapped - sunDirection * (kDepthReach * range);
    sunViewProjection_ = box(range) * Mat4::view(eye, rotation);
}

const GlProgram& ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Depths pushed a little away from the sun: a lit face does not shade itself (acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const GlProgram* program : {&skinnedDepth_, &depth_}) {
        program->use();
        glUniformMatrix4fv(program->uniform("uLightViewProjection"), 1, GL_FALSE,
                           sunViewProjection_.m.data());
    }
    return depth_;
}

void ShadowMap::end(int viewportWidth, int viewportHeight) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewportWidth, viewportHeight);
}

void ShadowMap::apply(const GlProgram& program, int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
    const Mat4 shadowMatrix = toTexture() * sunViewProjection_;
    glUniformMatrix4fv(program.uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix.m.data());
    glUniform1i(program.uniform("uShadowMap"), unit);
    glUniform1f(program.uniform("uShadowTexel"), 1.0f / static_cast<float>(size_));
    glUniform1f(program.uniform("uShadowNormalOffset"),
                1.5f * 2 * range_ / static_cast<float>(size_));
}

}  // namespace client
