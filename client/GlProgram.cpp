/*
 * Builds an OpenGL program from named GLSL source files. The constructor sends each stage through
 * compile, links the two shaders and keeps only the program, which the destructor deletes. On
 * failure the GL objects made so far are deleted before the exception leaves. Construction and
 * destruction both need a current GL context.
 */
#include "client/GlProgram.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "client/render/GlslSources.h"

namespace client {

namespace {

// GLSL allows only whitespace and comments before #version, so compile puts this ahead of the
// defines.
constexpr std::string_view kVersion = "#version 330 core\n";

std::string named(GlProgram::Files files) {
    std::string names;
    for (const std::string_view file : files) {
        if (!names.empty()) names += " + ";
        names += file;
    }
    return names;
}

GLuint compile(GLenum stage, GlProgram::Files files, std::string_view defines) {
    std::vector<const GLchar*> texts{kVersion.data()};
    // The string views need not end in a null, so each text goes with its length.
    std::vector<GLint> lengths{static_cast<GLint>(kVersion.size())};
    if (!defines.empty()) {
        texts.push_back(defines.data());
        lengths.push_back(static_cast<GLint>(defines.size()));
    }
    for (const std::string_view file : files) {
        const std::string_view text = glslSource(file);
        texts.push_back(text.data());
        lengths.push_back(static_cast<GLint>(text.size()));
    }
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(texts.size()), texts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader " + named(files) + " does not compile: " + log);
}

}  // namespace

GlProgram::GlProgram(Files vertexFiles, Files fragmentFiles, std::string_view defines) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexFiles, defines);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentFiles, defines);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error("shaders " + named(vertexFiles) + " and " + named(fragmentFiles) +
                             " do not link: " + log);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

}  // namespace client
