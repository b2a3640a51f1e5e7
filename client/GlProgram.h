#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <string_view>

namespace client {

// A linked vertex + fragment shader pair, each stage the files of client/render/shaders/ named
// in order (shared pieces first), after one #version line and the `defines` given (lines of
// "#define NAME VALUE" that choose a variant of the files). Throws std::runtime_error naming the
// files, with the driver's log, when a stage does not compile or the program does not link.
class GlProgram {
public:
    using Files = std::initializer_list<std::string_view>;
    GlProgram(Files vertex, Files fragment, std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace client
