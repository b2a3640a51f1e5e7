#pragma once

#include <epoxy/gl.h>

#include "client/GlProgram.h"
#include "client/Mat4.h"
#include "engine/core/Math.h"

namespace client {

// The sun's shadow map: one depth picture of the world around the view, seen from the sun, which
// the lit shader samples with filtered edges. Its size and the ground it covers follow the
// graphics quality.
class ShadowMap {
public:
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the map: a square `range` metres either side of `centre`, seen along `sunDirection`,
    // at `size` texels a side (the texture is made again when the size changes).
    void aim(engine::Vec3 centre, engine::Vec3 sunDirection, float range, int size);
    // Binds the map's frame buffer and the depth program with the sun's view in it; the caller
    // draws the casters, then `end` puts back the window's frame buffer and `viewport`.
    const GlProgram& begin();
    // The depth program of skinned figures (skin.glsl), with the sun's view in it once `begin`
    // has been called.
    const GlProgram& skinnedDepth() const { return skinnedDepth_; }
    void end(int viewportWidth, int viewportHeight) const;
    // Sets shadow.glsl's and lit.vert's uniforms on `program`, in use, and binds the map to
    // texture unit `unit`.
    void apply(const GlProgram& program, int unit) const;

private:
    void resize(int size);

    GlProgram depth_;
    GlProgram skinnedDepth_;
    GLuint texture_ = 0, framebuffer_ = 0;
    int size_ = 0;
    float range_ = 1;
    Mat4 sunViewProjection_;
};

}  // namespace client
