#pragma once

#include <epoxy/gl.h>

#include <string>

namespace client {

// A linked vertex + fragment shader pair. Throws std::runtime_error with the driver's log when
// a stage does not compile or the program does not link.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace client
