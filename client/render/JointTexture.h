#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "client/Mat4.h"
#include "client/model/Model.h"

namespace client {

class GlProgram;

// The joints' matrices of the skinned figures drawn this frame, in one floating-point texture that
// skin.glsl reads: four texels (a matrix's columns) a joint, kWidth texels a row.
class JointTexture {
public:
    static constexpr int kWidth = 1024;

    JointTexture();
    ~JointTexture();
    JointTexture(const JointTexture&) = delete;
    JointTexture& operator=(const JointTexture&) = delete;

    // Puts every model's matrices in the texture, one model's after another's.
    void upload(const std::unordered_map<const Model*, std::vector<Mat4>>& joints);
    // Binds the texture to `unit` and names it to `program`, in use.
    void bind(const GlProgram& program, int unit) const;
    // Sets skin.glsl's uniforms on `program`, a skinned one in use, for a batch of `model`.
    void select(const GlProgram& program, const Model* model) const;

private:
    GLuint texture_ = 0;
    int rows_ = 0;
    std::vector<float> texels_;
    std::unordered_map<const Model*, int> first_;  // the first joint of each model's figures
};

}  // namespace client
