#include "client/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "client/Primitives.h"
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

WorldRenderer::WorldRenderer(const MeshLibrary& meshes)
    : batches_(meshes),
      lit_({"lit.vert"}, {"lit.frag"}),
      billboard_({"billboard.vert"}, {"billboard.frag"}) {
    glGenBuffers(1, &instances_);
    buildShapes();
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
    for (ShapeBuffers& shape : shapes_) {
        glDeleteVertexArrays(1, &shape.vao);
        glDeleteBuffers(1, &shape.vertices);
    }
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteBuffers(1, &billboardVertices_);
}

void WorldRenderer::buildShapes() {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        ShapeBuffers& shape = shapes_[i];
        const std::vector<float> triangles = primitiveTriangles(static_cast<Shape>(i));
        shape.count = static_cast<GLsizei>(triangles.size() / 6);
        glGenVertexArrays(1, &shape.vao);
        glGenBuffers(1, &shape.vertices);
        glBindVertexArray(shape.vao);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)),
                     triangles.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(std::size_t{column} * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, unlit)));
        glVertexAttribDivisor(7, 1);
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
    return drawBatches(viewProjection);
}

int WorldRenderer::drawBatches(const Mat4& viewProjection) {
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The primitives are closed, so their far sides never show: skipping them halves the work
    // of a software renderer.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    lit_.use();
    glUniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const auto& list = batches_.instances(static_cast<Shape>(i));
        if (list.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                     list.data(), GL_STREAM_DRAW);
        glBindVertexArray(shapes_[i].vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, shapes_[i].count, static_cast<GLsizei>(list.size()));
        ++calls;
    }
    glDisable(GL_CULL_FACE);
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
