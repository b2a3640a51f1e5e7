/*
 * Draws a recipe's model over its painted layers and hands the result to the texture cache.
 * picture finds the mesh and model and mixes a key from them, and draw runs when the cache calls
 * back for the pixels. draw paints the background, flattens the model into view-space triangles,
 * fits them to the picture, renders them into a temporary framebuffer and lets layOver average the
 * samples onto the background. If the model or the framebuffer cannot be had, the background alone
 * is returned with a warning.
 */
#include "client/texture/ModelPictures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/GlProgram.h"
#include "client/MeshLibrary.h"
#include "client/model/ModelLibrary.h"
#include "client/texture/Generator.h"
#include "client/texture/TextureCache.h"
#include "engine/core/Log.h"

namespace client::texture {

namespace {

// Drawn at twice the picture's size each way and averaged down: smooth edges without asking the
// GL for multisampling.
constexpr int kSupersample = 2;

// Uploaded to the vertex buffer as it lies in memory, so a change of field or type here needs the
// matching attribute pointer in draw changed as well.
struct PictureVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
    std::array<std::uint8_t, 4> color;
};

// Folds the value into the key a byte at a time, lowest first. Shifting, not reading memory, gives
// the same key whatever the machine's byte order. Any change here changes the keys under which
// pictures are kept.
std::uint64_t mixed(std::uint64_t key, std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        key = (key ^ ((value >> (8 * byte)) & 0xFF)) * 1099511628211ull;
    }
    return key;
}

// Adding 0.5 rounds to the nearest byte, as 201 times 0.5 gives 101, and the clamp catches a
// factor above 1.
std::uint8_t times(std::uint8_t a, float b) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(a) * b + 0.5f, 0.0f, 255.0f));
}

// The model's triangles as the view sees them: every node placed, then turned so that the view
// looks along +z at the side the recipe asks for; colours are the vertices' times the materials'.
std::vector<PictureVertex> viewedTriangles(const Model& model, const ModelView& view) {
    std::vector<Mat4> nodes;
    model.nodeMatrices({}, nodes);  // as made: a skinned figure stands in its bind pose
    // Turned half round, the model shows the view its front (+z) at yaw 0; pitched, its top.
    const engine::Quat turn =
        engine::Quat::euler(-view.pitch, 0, 0) * engine::Quat::euler(0, 180 + view.yaw, 0);
    std::vector<PictureVertex> out;
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const Mat4& m = nodes[n];
        // The three axes of the node's matrix without its translation, which must not move a
        // normal.
        const engine::Vec3 columns[3] = {{m.at(0, 0), m.at(1, 0), m.at(2, 0)},
                                         {m.at(0, 1), m.at(1, 1), m.at(2, 1)},
                                         {m.at(0, 2), m.at(1, 2), m.at(2, 2)}};
        for (const ModelPrimitive& primitive : model.nodes[n].primitives) {
            const engine::Color base = model.materials.at(primitive.material).baseColor;
            // Indices are expanded into one vertex per corner, because draw uses glDrawArrays
            // without an index buffer.
            for (const std::uint32_t index : primitive.indices) {
                const ModelVertex& v = primitive.vertices.at(index);
                const engine::Vec3 p =
                    turn * m.transformPoint({v.position[0], v.position[1], v.position[2]});
                // The inverse transpose of a matrix without shear keeps a stretched part's
                // normals square to its faces.
                engine::Vec3 normal;
                for (int axis = 0; axis < 3; ++axis) {
                    // Dividing by the squared length turns a stretch into its inverse: an axis
                    // stretched to length 2 contributes 2 / 4, half the normal's part. The floor
                    // avoids dividing by zero when a node is flattened along an axis.
                    const float squared = std::max(columns[axis].sqrLength(), 1e-8f);
                    normal = normal +
                             columns[axis] * (v.normal[static_cast<std::size_t>(axis)] / squared);
                }
                const engine::Vec3 turned = (turn * normal).normalized();
                out.push_back({{p.x, p.y, p.z},
                               {turned.x, turned.y, turned.z},
                               {times(v.color[0], base.r), times(v.color[1], base.g),
                                times(v.color[2], base.b), 255}});
            }
        }
    }
    return out;
}

// Fits the triangles to a picture `aspect` wide for each unit high, as large as `fill` lets them
// be, with metres the same size across and up; depth spans the model's nearest to its farthest.
Mat4 fitted(const std::vector<PictureVertex>& triangles, float aspect, float fill) {
    std::array<float, 3> low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const PictureVertex& v : triangles) {
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v.position[k]);
            high[k] = std::max(high[k], v.position[k]);
        }
    }
    // The lower limits keep the divisions finite for a model that is flat along an axis, such as a
    // single upright panel.
    const float across = std::max(high[0] - low[0], 1e-4f), up = std::max(high[1] - low[1], 1e-4f);
    const float depth = std::max(high[2] - low[2], 1e-4f);
    // The tighter of the two directions sets the scale. With aspect 2, fill 0.9 and a model 3
    // across and 1 up, the limits are 0.6 and 0.9, so 0.6 is taken: the model spans 1.8 of the 2
    // clip units across and 1.2 up.
    const float scale = std::min(2 * fill / across, 2 * fill / (aspect * up));
    Mat4 r;
    r.at(0, 0) = scale;
    r.at(1, 1) = scale * aspect;
    // Depth is squeezed into -0.95 to 0.95, a little inside the clip range, so that rounding does
    // not cut off the nearest or farthest faces.
    r.at(2, 2) = 1.9f / depth;
    // The translations bring the middle of the model's bounds to the centre of the picture,
    // wherever its own origin lies.
    r.at(0, 3) = -scale * 0.5f * (low[0] + high[0]);
    r.at(1, 3) = -scale * aspect * 0.5f * (low[1] + high[1]);
    r.at(2, 3) = -1.9f / depth * 0.5f * (low[2] + high[2]);
    return r;
}

// The drawn pixels (the OpenGL's rows, bottom up, kSupersample times the size) averaged down and
// laid over the background by their coverage.
void layOver(Picture& background, const std::vector<unsigned char>& drawn) {
    const int wide = background.width * kSupersample;
    const int high = background.height * kSupersample;
    for (int y = 0; y < background.height; ++y) {
        for (int x = 0; x < background.width; ++x) {
            // Ints, because four samples of 255 add up to 1020, more than a byte holds.
            std::array<int, 4> sum{};
            for (int dy = 0; dy < kSupersample; ++dy) {
                // The picture's row y from the top is the drawing's from the bottom, flipped.
                const int row = high - 1 - (y * kSupersample + dy);
                for (int dx = 0; dx < kSupersample; ++dx) {
                    const int column = x * kSupersample + dx;
                    const unsigned char* p =
                        &drawn[(static_cast<std::size_t>(row) * wide + column) * 4];
                    for (std::size_t k = 0; k < 4; ++k) sum[k] += p[k];
                }
            }
            constexpr int kSamples = kSupersample * kSupersample;
            unsigned char* out =
                &background.rgba[(static_cast<std::size_t>(y) * background.width + x) * 4];
            const int cover = sum[3];  // of kSamples * 255
            for (std::size_t k = 0; k < 3; ++k) {
                // The cleared samples are black and clear: the sum is the covered colour already.
                out[k] = static_cast<unsigned char>(
                    (sum[k] * 255 + out[k] * (kSamples * 255 - cover)) / (kSamples * 255));
            }
            // Cover adds to what the background's alpha leaves open: two covered samples make 127
            // over a clear pixel, and an opaque one stays 255.
            out[3] = static_cast<unsigned char>((cover + out[3] * (kSamples * 255 - cover) / 255) /
                                                kSamples);
        }
    }
}

}  // namespace

// Keeps references to all four, so they must outlive this object.
ModelPictures::ModelPictures(const MeshLibrary& meshes, const ModelLibrary& models,
                             TextureCache& cache, engine::Log& log)
    : meshes_(meshes), models_(models), cache_(cache), log_(log) {}

// Defined here because the header only declares GlProgram, and unique_ptr needs the whole type to
// delete it.
ModelPictures::~ModelPictures() = default;

Picture ModelPictures::picture(const Recipe& recipe) {
    if (!recipe.model) return cache_.picture(recipe);
    const Mesh* mesh = meshes_.mesh(recipe.model->mesh);
    std::uint64_t modelKey = 0;
    const Model* model = mesh ? models_.model(*mesh, nullptr, &modelKey) : nullptr;
    if (!model) {
        log_.warning("pictures: '" + recipe.name + "' shows the mesh '" + recipe.model->mesh +
                     "', which the descriptions lack; its background alone is drawn");
        return cache_.picture(recipe);
    }
    // The order of mixing is part of the key. The model's key makes a changed model miss the old
    // picture, and the version does the same for a changed way of drawing.
    const std::uint64_t key = mixed(mixed(recipe.key, modelKey), kModelPictureVersion);
    // The lambda holds recipe and model by reference, so it may only be called before this call
    // returns.
    return cache_.picture(recipe, key, [&] { return draw(recipe, *model); });
}

Picture ModelPictures::draw(const Recipe& recipe, const Model& model) {
    Picture picture = generate(recipe);
    const std::vector<PictureVertex> triangles = viewedTriangles(model, *recipe.model);
    // Leaves before any GL call; fitted would have no bounds to work from.
    if (triangles.empty()) return picture;
    if (!program_)
        program_ = std::make_unique<GlProgram>(GlProgram::Files{"picture.vert"},
                                               GlProgram::Files{"picture.frag"});
    const int wide = recipe.width * kSupersample, high = recipe.height * kSupersample;
    // Kept so that the caller's viewport can be put back at the end, as the drawing is larger than
    // the picture.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint framebuffer = 0, buffers[2] = {};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wide, high);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, wide, high);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    // Checked after both attachments are in place, since completeness depends on them together.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        GLuint vao = 0, vertices = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vertices);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangles.size() * sizeof(PictureVertex)),
                     triangles.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(PictureVertex));
        glEnableVertexAttribArray(0);
        // With a buffer bound to GL_ARRAY_BUFFER, the last argument is a byte offset into it and
        // not an address.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PictureVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PictureVertex, normal)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PictureVertex, color)));
        glViewport(0, 0, wide, high);
        // Clear black, because layOver takes alpha as coverage and counts on uncovered samples
        // adding nothing to the colour.
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Without blending, each sample keeps the colour and alpha of its nearest face. With
        // culling off too, faces show whichever way they are wound.
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        program_->use();
        const float aspect = static_cast<float>(recipe.width) / static_cast<float>(recipe.height);
        const Mat4 projection = fitted(triangles, aspect, recipe.model->fill);
        glUniformMatrix4fv(program_->uniform("uProjection"), 1, GL_FALSE, projection.m.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
        std::vector<unsigned char> drawn(static_cast<std::size_t>(wide) * high * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Must come while the framebuffer is still bound; the call waits for the drawing to
        // finish.
        glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
        layOver(picture, drawn);
        glBindVertexArray(0);
        glDeleteBuffers(1, &vertices);
        glDeleteVertexArrays(1, &vao);
    } else {
        log_.warning("pictures: no frame buffer to draw '" + recipe.name +
                     "' in; its background alone is shown");
    }
    // Unbound before its parts are deleted, and reached on both branches, so a failed framebuffer
    // is cleaned up too.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

}  // namespace client::texture
