/*
 * Packs joint matrices into a float texture and tells the shaders where each model's run begins.
 * `upload` has to come before drawing, as it fills both the texture and the map `first_` that
 * `select` reads for each batch.
 */
#include "client/render/JointTexture.h"

#include "client/GlProgram.h"

namespace client {

JointTexture::JointTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Matrices must be read exactly, never blended with their neighbours. The default minifying
    // filter would also expect mipmaps, which are not made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

JointTexture::~JointTexture() {
    glDeleteTextures(1, &texture_);
}

void JointTexture::upload(const std::unordered_map<const Model*, std::vector<Mat4>>& joints) {
    texels_.clear();
    first_.clear();
    for (const auto& [model, matrices] : joints) {
        if (matrices.empty()) continue;
        // `texels_` counts floats, 16 to a matrix: after a model with 3 matrices it holds 48, so
        // the next model starts at joint 3.
        first_[model] = static_cast<int>(texels_.size() / 16);
        for (const Mat4& m : matrices) texels_.insert(texels_.end(), m.m.begin(), m.m.end());
    }
    if (texels_.empty()) return;
    const int texels = static_cast<int>(texels_.size() / 4);
    // Rounded up to whole rows: 300 joints make 1200 texels and so 2 rows. The resize below pads
    // the last row with zeros, because GL reads full rows from the buffer.
    const int rows = (texels + kWidth - 1) / kWidth;
    texels_.resize(static_cast<std::size_t>(rows) * kWidth * 4, 0.0f);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (rows != rows_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, rows, 0, GL_RGBA, GL_FLOAT,
                     texels_.data());
        rows_ = rows;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, rows, GL_RGBA, GL_FLOAT, texels_.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void JointTexture::bind(const GlProgram& program, int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Back to unit 0, so that later texture binds do not replace this one.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.uniform("uJointMatrices"), unit);
}

void JointTexture::select(const GlProgram& program, const Model* model) const {
    const auto found = model ? first_.find(model) : first_.end();
    const bool skinned = found != first_.end();
    glUniform1i(program.uniform("uFirstJoint"), skinned ? found->second : 0);
    glUniform1i(program.uniform("uJointCount"),
                skinned ? static_cast<GLint>(model->skin.joints.size()) : 0);
}

}  // namespace client
