#pragma once

#include <epoxy/gl.h>

#include <string>

#include "client/GlProgram.h"
#include "client/texture/TextureLibrary.h"

namespace client {

// A lit program's textures (client/render/shaders/surface.glsl): a surface's own on unit 2
// and, for sloped ground, the ones its gentle and its steep slopes blend to on units 3 and 4
// (units 0 and 1 are the passes' and the shadow map's), each with its mean colour and the span
// one repeat covers. Made once with the program; `set` and `lay` want the program in use.
class SurfaceUniforms {
public:
    enum Slot { kOwn = 0, kGentle = 1, kSteep = 2 };
    // How a surface's texture is laid (uOwnUvs in surface.glsl). Sloped ground, laid in metres
    // and blended by the weights in its corners' coordinates, has a program of its own.
    enum class Laying {
        Metres = 0,  // in metres of the model's space, on the plane a face turns to most
        OwnUvs = 1,  // by the texture coordinates its corners carry
    };
    static constexpr int kFirstUnit = 2;

    explicit SurfaceUniforms(const GlProgram& lit)
        : slots_{{lit, "uSurface", kOwn}, {lit, "uGentle", kGentle}, {lit, "uSteep", kSteep}},
          laying_(lit.uniform("uOwnUvs")) {}

    void set(Slot slot, const texture::Texture& texture) const {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kFirstUnit + slot));
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glUniform3f(slots_[slot].mean, texture.mean[0], texture.mean[1], texture.mean[2]);
        glUniform1f(slots_[slot].metres, texture.metres);
        glActiveTexture(GL_TEXTURE0);
    }
    void lay(Laying laying) const { glUniform1i(laying_, static_cast<GLint>(laying)); }

private:
    struct Uniforms {
        Uniforms(const GlProgram& lit, const std::string& name, Slot unit)
            : mean(lit.uniform((name + "Mean").c_str())),
              metres(lit.uniform((name + "Metres").c_str())) {
            lit.use();
            glUniform1i(lit.uniform(name.c_str()), kFirstUnit + unit);
        }
        GLint mean, metres;
    };
    Uniforms slots_[3];
    GLint laying_;
};

}  // namespace client
