#include "client/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace client {

namespace {

const engine::Color kDefaultSky = engine::Color::fromBytes(140, 178, 214);

struct Sun {
    engine::Vec3 direction{0.3f, -0.8f, 0.5f};
    engine::Color color = engine::Color::black();
};

Sun sunOf(engine::Runtime& runtime) {
    for (const engine::Light* light : runtime.findObjectsOfType<engine::Light>()) {
        if (light->enabled() && light->type == engine::LightType::Directional) {
            const engine::Color c = light->color;
            // Without a tone curve a light above 1 only washes the picture out to white and
            // yellow (the autumn dusk is 5.16); such a light is drawn at full strength.
            const float i = std::clamp(light->intensity, 0.0f, 1.0f);
            return {light->transform().forward().normalized(), {c.r * i, c.g * i, c.b * i, 1}};
        }
    }
    return {};
}

// Every camera fills the screen, so only the one drawn last shows: the highest depth, the newest
// of equals. Drawing the others too only let their views show through its sky (the player's
// soldiers behind the briefing's view) and cost their whole draw.
const engine::Camera* shownCamera(engine::Runtime& runtime) {
    const engine::Camera* shown = nullptr;
    for (const engine::Camera* camera : runtime.findObjectsOfType<engine::Camera>()) {
        if (camera->enabled() && (!shown || camera->depth >= shown->depth)) shown = camera;
    }
    return shown;
}

}  // namespace

WorldRenderer::WorldRenderer(const MeshLibrary& meshes, const ModelLibrary& models)
    : models_(models),
      batches_(meshes, models),
      lit_({"lit.vert"}, {"lit.frag"}),
      billboard_({"billboard.vert"}, {"billboard.frag"}) {
    glGenBuffers(1, &instances_);
    uploadModels(models);
    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardVertices_);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVertices_);
    const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, u)));
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &modelVao_);
    glDeleteBuffers(1, &modelVertices_);
    glDeleteBuffers(1, &modelIndices_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteBuffers(1, &billboardVertices_);
}

void WorldRenderer::uploadModels(const ModelLibrary& models) {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const ModelBatch& batch : models.batches()) {
        const ModelPrimitive& primitive = *batch.primitive;
        ranges_.push_back({static_cast<GLint>(vertices.size()),
                           static_cast<GLsizei>(primitive.indices.size()),
                           indices.size() * sizeof(std::uint32_t)});
        vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
        indices.insert(indices.end(), primitive.indices.begin(), primitive.indices.end());
    }
    glGenVertexArrays(1, &modelVao_);
    glGenBuffers(1, &modelVertices_);
    glGenBuffers(1, &modelIndices_);
    glBindVertexArray(modelVao_);
    glBindBuffer(GL_ARRAY_BUFFER, modelVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(ModelVertex, color)));
    for (GLuint attribute = 4; attribute <= 8; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

int WorldRenderer::draw(engine::Runtime& runtime, int width, int height) {
    const engine::RenderSettings& settings = runtime.state<engine::RenderSettings>();
    const engine::Color sky = settings.skybox ? settings.skybox->color : kDefaultSky;
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gatherSeconds_ = 0;
    const Sun sun = sunOf(runtime);
    lit_.use();
    glUniform3f(lit_.uniform("uLightDirection"), sun.direction.x, sun.direction.y, sun.direction.z);
    glUniform3f(lit_.uniform("uLightColor"), sun.color.r, sun.color.g, sun.color.b);
    glUniform3f(lit_.uniform("uAmbient"), settings.ambientLight.r, settings.ambientLight.g,
                settings.ambientLight.b);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const engine::Camera* camera = shownCamera(runtime);
    if (!camera) return 0;
    const auto started = std::chrono::steady_clock::now();
    batches_.collect(runtime, *camera);
    gatherSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const engine::Transform& view = camera->transform();
    const Mat4 viewProjection = Mat4::perspective(camera->fieldOfView, aspect,
                                                  camera->nearClipPlane, camera->farClipPlane) *
                                Mat4::view(view.position(), view.rotation());
    return drawModels(viewProjection, view.position()) +
           terrains_.draw(runtime, lit_, viewProjection, view.position()) +
           drawBillboards(viewProjection);
}

int WorldRenderer::drawModels(const Mat4& viewProjection, engine::Vec3 eye) {
    // Every batch's copies in one upload; each draw points the copies' attributes at its share.
    frameInstances_.clear();
    std::vector<std::size_t>& firsts = firstInstances_;
    firsts.clear();
    for (const std::size_t batch : batches_.filled()) {
        firsts.push_back(frameInstances_.size());
        const auto& list = batches_.instances(batch);
        frameInstances_.insert(frameInstances_.end(), list.begin(), list.end());
    }
    if (frameInstances_.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The models are closed, so their far sides never show: skipping them halves the work of a
    // software renderer.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    lit_.use();
    glUniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(lit_.uniform("uEye"), eye.x, eye.y, eye.z);
    const GLint baseColor = lit_.uniform("uBaseColor"), roughness = lit_.uniform("uRoughness"),
                unlit = lit_.uniform("uUnlit");
    glBindVertexArray(modelVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)),
                 frameInstances_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    int calls = 0;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const std::size_t batch = batches_.filled()[i];
        const ModelMaterial& material = *models_.batches()[batch].material;
        const std::size_t offset = firsts[i] * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(offset + std::size_t{column} * 4 * sizeof(float)));
        }
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(Instance, color)));
        const engine::Color c = material.baseColor;
        glUniform4f(baseColor, c.r, c.g, c.b, c.a);
        glUniform1f(roughness, material.roughness);
        glUniform1f(unlit, material.unlit ? 1.0f : 0.0f);
        const BatchRange& range = ranges_[batch];
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                          reinterpret_cast<void*>(range.indexOffset),
                                          static_cast<GLsizei>(batches_.instances(batch).size()),
                                          range.baseVertex);
        ++calls;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

int WorldRenderer::drawBillboards(const Mat4& viewProjection) {
    int calls = 0;
    billboard_.use();
    glUniformMatrix4fv(billboard_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(billboardVao_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    auto drawList = [&](const std::vector<BillboardVertex>& list, GLenum destination) {
        if (list.empty()) return;
        glBlendFunc(GL_SRC_ALPHA, destination);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVertices_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.size() * sizeof(BillboardVertex)), list.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
        ++calls;
    };
    drawList(batches_.blended(), GL_ONE_MINUS_SRC_ALPHA);
    drawList(batches_.additive(), GL_ONE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace client
