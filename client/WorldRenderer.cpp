/*
 * Draws one frame of the world through OpenGL from what the engine's runtime holds, and counts the
 * draw calls. At construction it packs the models' triangles into shared buffers and records where
 * each batch lies in them. Each frame it gathers visible copies on the CPU, uploads them with the
 * joints, renders the shadow map, then draws opaque models and terrains, the sky and the blended
 * quads. The steps hand over through members: the list of first copies runs parallel to the filled
 * batches, and the shadow taps pick the same lit programs for setting uniforms and for drawing. A
 * GL context must be current from construction to destruction.
 */
#include "client/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "client/SurfaceUniforms.h"
#include "client/render/FrameLight.h"
#include "client/texture/TextureLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace client {

namespace {

// Texture units handed to the shadow map and to the joint matrices. A unit holds one 2D texture at
// a time, so a new texture for the lit programs needs a number that none of the others in the same
// draw uses.
constexpr int kShadowUnit = 1;
constexpr int kJointUnit = 7;

// The single test that splits batches between rigid and skinned draws. The two calls of a pair
// pass opposite flags, so a batch is not drawn by both.
bool skinnedBatch(const ModelBatch& batch) {
    return !batch.primitive->skin.empty();
}

// Whether the window's frame buffer encodes what it is given as sRGB when asked to.
bool srgbCapable() {
    // GL leaves the output untouched when a query fails, so this starting value makes a failure
    // read as "no sRGB".
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    glGetError();  // a context without a back buffer reports an error: no sRGB then
    return encoding == GL_SRGB;
}

// Every camera fills the screen, so only the one drawn last shows: the highest depth, the newest
// of equals. Drawing the others too only let their views show through its sky (the player's
// soldiers behind the briefing's view) and cost their whole draw.
const engine::Camera* shownCamera(engine::Runtime& runtime) {
    const engine::Camera* shown = nullptr;
    for (const engine::Camera* camera : runtime.findObjectsOfType<engine::Camera>()) {
        // With depths 0, 1 and 1 the third camera wins, because an equal depth replaces the
        // earlier find. Without an enabled camera the result stays null and draw() merely clears
        // the screen.
        if (camera->enabled() && (!shown || camera->depth >= shown->depth)) shown = camera;
    }
    return shown;
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. The sRGB
// flag is declared ahead of the lit programs, the billboard program and the sky, which read it to
// decide whether their shaders encode; moving it below them would hand them an unset value.
WorldRenderer::WorldRenderer(const MeshLibrary& meshes, const ModelLibrary& models, Looks looks,
                             const texture::TextureLibrary& surfaces, PlantSets plants)
    : models_(models),
      surfaces_(surfaces),
      batches_(meshes, models),
      plants_(std::move(plants), meshes, models),
      effects_(meshes),
      looks_(std::move(looks)),
      srgbFramebuffer_(srgbCapable()),
      lit_(!srgbFramebuffer_),
      billboard_({"light.glsl", "billboard.vert"}, {"light.glsl", "billboard.frag"},
                 lightDefines(!srgbFramebuffer_)),
      sky_(!srgbFramebuffer_) {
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
    // One three-float attribute takes u, v and round together, which relies on these fields
    // staying adjacent and in this order in BillboardVertex.
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, u)));
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &modelVao_);
    glDeleteBuffers(1, &modelVertices_);
    glDeleteBuffers(1, &modelSkins_);
    glDeleteBuffers(1, &modelIndices_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteBuffers(1, &billboardVertices_);
}

// Appends the batches in the library's order, so a batch's number indexes ranges_ and
// batchSurfaces_ directly. Both lists grow by appending, hence the single call from the
// constructor.
void WorldRenderer::uploadModels(const ModelLibrary& models) {
    std::vector<ModelVertex> vertices;
    std::vector<VertexSkin> skins;  // of every vertex, rigid ones' unread
    std::vector<std::uint32_t> indices;
    for (const ModelBatch& batch : models.batches()) {
        const ModelPrimitive& primitive = *batch.primitive;
        batchSurfaces_.push_back(&surfaces_.findOrWhite(batch.material->texture));
        // Taken before this batch is appended, so the sizes so far are its start. After a first
        // batch of 24 vertices and 36 indices, the second gets base vertex 24 and byte offset 36 *
        // 4 = 144.
        ranges_.push_back({static_cast<GLint>(vertices.size()),
                           static_cast<GLsizei>(primitive.indices.size()),
                           indices.size() * sizeof(std::uint32_t)});
        vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
        skins.insert(skins.end(), primitive.skin.begin(), primitive.skin.end());
        // A rigid primitive has no skin entries, so it is padded with default ones. Without them
        // the skins of later primitives would slide onto the wrong vertices, since both buffers
        // are read with the same vertex index.
        skins.resize(vertices.size());
        indices.insert(indices.end(), primitive.indices.begin(), primitive.indices.end());
    }
    glGenVertexArrays(1, &modelVao_);
    glGenBuffers(1, &modelVertices_);
    glGenBuffers(1, &modelIndices_);
    glBindVertexArray(modelVao_);
    glBindBuffer(GL_ARRAY_BUFFER, modelVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the element buffer binding, so this must happen while modelVao_ is
    // bound; drawModels then needs to bind just the vertex array.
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
    // Attributes 4 to 7 are the columns of a copy's matrix and 8 its tint. A divisor of 1 advances
    // them per copy instead of per vertex. Their pointers are left for drawModels, since they
    // change with the batch.
    for (GLuint attribute = 4; attribute <= 8; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glGenBuffers(1, &modelSkins_);
    glBindBuffer(GL_ARRAY_BUFFER, modelSkins_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skins.size() * sizeof(VertexSkin)),
                 skins.data(), GL_STATIC_DRAW);
    const auto skinStride = static_cast<GLsizei>(sizeof(VertexSkin));
    glEnableVertexAttribArray(9);
    // Joint numbers are not normalised, so 12 reaches the shader as 12.0, while the weights below
    // are, so 255 becomes 1.0.
    glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_FALSE, skinStride,
                          at(offsetof(VertexSkin, joints)));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_UNSIGNED_BYTE, GL_TRUE, skinStride,
                          at(offsetof(VertexSkin, weights)));
    glBindVertexArray(0);
}

int WorldRenderer::draw(engine::Runtime& runtime, int width, int height) {
    FrameLight light = FrameLight::of(runtime, looks_);
    // Without a shadow map the taps are zero, whatever the quality asks for. The value is fixed
    // here for the whole frame because prepareLit and the draws must pick the same programs by it.
    shadowTaps_ = light.quality->shadowMapSize > 0 ? light.quality->shadowTaps : 0;
    if (srgbFramebuffer_) glEnable(GL_FRAMEBUFFER_SRGB);
    glViewport(0, 0, width, height);
    glClearColor(light.horizon.x, light.horizon.y, light.horizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Reset before the camera is looked for, so a frame without one reports no gathering time and
    // no plants.
    gatherSeconds_ = 0;
    plantsDrawn_ = 0;
    int calls = 0;
    if (const engine::Camera* camera = shownCamera(runtime)) {
        const auto started = std::chrono::steady_clock::now();
        // The effects advance first, since the flash, the kick of the held model and the decals
        // drawn later are read from them.
        effects_.update(runtime, *camera, light.look->fall == Fall::Snow);
        // The flash is filled in after the rest of the light, and must be there before prepareLit
        // and drawBillboards pass the light to their programs.
        light.flash = effects_.flash();
        const Mat4 kick = effects_.heldKick(*camera);
        batches_.collect(runtime, *camera, effects_.kicking() ? &kick : nullptr);
        // Plants join the same batches as the world's own copies, so this has to come before
        // uploadInstances, which fixes where each batch's copies start.
        plantsDrawn_ = plants_.collect(runtime, *camera, light.quality->vegetation, batches_);
        gatherSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        uploadInstances();
        joints_.upload(batches_.joints());
        // The shadow map is drawn before prepareLit hands it to the lit programs. It needs the
        // uploaded copies and joints, as the casters are drawn from the same buffers.
        calls += drawShadows(runtime, light, *camera, width, height);
        // A window of no height would divide by zero, so it falls back to a square view.
        const float aspect =
            height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
        const engine::Transform& placement = camera->transform();
        // The nearer limit wins: a camera reaching 1000 under a quality drawing to 400 gets 400.
        const float far = std::min(camera->farClipPlane, light.quality->drawDistance);
        const Mat4 viewProjection =
            Mat4::perspective(camera->fieldOfView, aspect, camera->nearClipPlane, far) *
            Mat4::view(placement.position(), placement.rotation());
        prepareLit(light, placement.position(), viewProjection);
        // Four passes: rough and shiny, each rigid then skinned. A batch matches one of them at
        // most, by its roughness and whether it has skin entries.
        for (const auto& [kind, skinnedKind, which] :
             {std::tuple{LitPrograms::kRough, LitPrograms::kRoughSkinned, Batches::Rough},
              std::tuple{LitPrograms::kShiny, LitPrograms::kShinySkinned, Batches::Shiny}}) {
            const LitPrograms::Program& lit = lit_.get(kind, shadowTaps_);
            calls += drawModels(lit.program, &lit.surfaces, which, false);
            const LitPrograms::Program& skinned = lit_.get(skinnedKind, shadowTaps_);
            calls += drawModels(skinned.program, &skinned.surfaces, which, true);
        }
        calls += terrains_.draw(runtime,
                                {lit_.get(LitPrograms::kRough, shadowTaps_),
                                 lit_.get(LitPrograms::kGround, shadowTaps_)},
                                surfaces_);
        SkyPass::View view;
        view.eye = placement.position();
        view.forward = placement.forward();
        view.right = placement.right();
        view.up = placement.up();
        // The field of view is vertical and in degrees: 60 gives tan(30°), about 0.577, and a 16:9
        // window then has a half width of about 1.026.
        view.halfHeight = std::tan(camera->fieldOfView * 0.5f * engine::kDegToRad);
        view.halfWidth = view.halfHeight * aspect;
        view.pixelsHigh = height;
        const float time = runtime.time().time;
        // The sky follows the opaque surfaces and precedes the billboards. Those write no depth,
        // so a sky drawn after them would have nothing to tell it they are there.
        calls += sky_.drawSky(light, view, time);
        calls += drawBillboards(light, view.eye, viewProjection);
        calls += sky_.drawFall(light, view, viewProjection, time);
    }
    // The interface is drawn over the world in the colours it names, as they are.
    glDisable(GL_FRAMEBUFFER_SRGB);
    return calls;
}

// Every batch's copies in one upload; each draw points the copies' attributes at its share.
void WorldRenderer::uploadInstances() {
    // With batches 5 and 2 filled by 3 and 4 copies, the starts are 0 and 3 in a buffer of 7. The
    // starts follow the order of filled(), not the batch numbers.
    frameInstances_.clear();
    firstInstances_.clear();
    for (const std::size_t batch : batches_.filled()) {
        firstInstances_.push_back(frameInstances_.size());
        const auto& list = batches_.instances(batch);
        frameInstances_.insert(frameInstances_.end(), list.begin(), list.end());
    }
    // The buffer then keeps an earlier frame's copies, which is harmless because drawModels
    // returns on the same test.
    if (frameInstances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)),
                 frameInstances_.data(), GL_STREAM_DRAW);
}

void WorldRenderer::prepareLit(const FrameLight& light, engine::Vec3 eye,
                               const Mat4& viewProjection) const {
    // Uniforms belong to a program, so the view, light and shadows are set on each of the five,
    // ground included, and stay set for the model and terrain draws that follow.
    for (const auto kind : {LitPrograms::kRough, LitPrograms::kShiny, LitPrograms::kGround,
                            LitPrograms::kRoughSkinned, LitPrograms::kShinySkinned}) {
        const GlProgram& program = lit_.get(kind, shadowTaps_).program;
        program.use();
        light.apply(program, eye);
        shadows_.apply(program, kShadowUnit);
        glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                           viewProjection.m.data());
    }
}

int WorldRenderer::drawModels(const GlProgram& program, const SurfaceUniforms* surfaces,
                              Batches which, bool skinned) const {
    if (frameInstances_.empty() || (skinned && batches_.joints().empty())) return 0;
    program.use();
    if (skinned) joints_.bind(program, kJointUnit);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The models are closed, so their far sides never show: skipping them halves the work of a
    // software renderer.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    const GLint baseColor = program.uniform("uBaseColor"),
                roughness = program.uniform("uRoughness"), unlit = program.uniform("uUnlit");
    // Batches of one texture follow each other often enough (a figure's limbs) that a bind
    // is skipped when it would change nothing.
    const texture::Texture* bound = nullptr;
    // Mirrors the laying last set on the program, which the next line puts to metres, so that it
    // is changed just when a batch differs.
    bool byUvs = false;
    if (surfaces) surfaces->lay(SurfaceUniforms::Laying::Metres);
    glBindVertexArray(modelVao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the copies'
    // buffer must stay bound throughout the loop below.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    int calls = 0;
    for (std::size_t i = 0; i < firstInstances_.size(); ++i) {
        // Pairs the i-th start with the i-th filled batch, so batches_ must not be gathered again
        // between uploadInstances and this loop.
        const std::size_t batch = batches_.filled()[i];
        if (skinnedBatch(models_.batches()[batch]) != skinned) continue;
        const ModelMaterial& material = *models_.batches()[batch].material;
        const bool shiny = material.roughness < 1;
        // Casters leave out unlit materials; the other two passes compare smoothness. A roughness
        // of 0.4 is shiny, so the rough pass skips it and the shiny pass draws it, while 1 goes to
        // the rough pass. Unlit materials still appear in the lit passes.
        if (which == Batches::Casters ? material.unlit : shiny != (which == Batches::Shiny)) {
            continue;
        }
        // A copy takes 80 bytes, so a batch starting at copy 3 begins at byte 240: its columns lie
        // at 240, 256, 272 and 288, and its tint at 304.
        const std::size_t offset = firstInstances_[i] * sizeof(Instance);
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
        // Joints are stored per model, not per batch: the batches of one figure share them, and a
        // copy finds its own by its place among the copies.
        if (skinned) joints_.select(program, models_.batches()[batch].model);
        if (surfaces && batchSurfaces_[batch] != bound) {
            bound = batchSurfaces_[batch];
            surfaces->set(SurfaceUniforms::kOwn, *bound);
        }
        // The two differ here, so flipping the flag makes it match the primitive.
        if (surfaces && models_.batches()[batch].primitive->uvs != byUvs) {
            byUvs = !byUvs;
            surfaces->lay(byUvs ? SurfaceUniforms::Laying::OwnUvs
                                : SurfaceUniforms::Laying::Metres);
        }
        const BatchRange& range = ranges_[batch];
        // The base vertex is added to each index, which lets a primitive's indices stay counted
        // from its own first vertex. The index offset is in bytes, passed as a pointer as GL
        // expects.
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                          reinterpret_cast<void*>(range.indexOffset),
                                          static_cast<GLsizei>(batches_.instances(batch).size()),
                                          range.baseVertex);
        ++calls;
    }
    // The terrains use the rough program too, so it is handed back laid in metres. The flag can be
    // true only where surfaces were given, which makes the dereference valid.
    if (byUvs) surfaces->lay(SurfaceUniforms::Laying::Metres);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

int WorldRenderer::drawShadows(engine::Runtime& runtime, const FrameLight& light,
                               const engine::Camera& camera, int width, int height) {
    const engine::QualityLevel& quality = *light.quality;
    // Nothing is rendered for this quality; draw() has then set the taps to zero as well.
    if (quality.shadowMapSize == 0) return 0;
    const engine::Transform& placement = camera.transform();
    // The square covers the ground ahead of the view more than behind it.
    engine::Vec3 ahead = placement.forward();
    // Flattened so that looking up or down does not lift or sink the centre. With a range of 80
    // the centre lies 40 ahead of the camera, at its own height.
    ahead.y = 0;
    const engine::Vec3 centre =
        placement.position() + ahead.normalized() * (0.5f * quality.shadowRange);
    shadows_.aim(centre, light.sunDirection, quality.shadowRange, quality.shadowMapSize);
    const GlProgram& depth = shadows_.begin();
    // Rigid and skinned casters need separate depth programs, as skinned vertices must be moved by
    // their joints before their depth is known.
    int calls = drawModels(depth, nullptr, Batches::Casters, false);
    calls += drawModels(shadows_.skinnedDepth(), nullptr, Batches::Casters, true);
    calls += terrains_.drawCasters(runtime);
    shadows_.end(width, height);
    return calls;
}

int WorldRenderer::drawBillboards(const FrameLight& light, engine::Vec3 eye,
                                  const Mat4& viewProjection) {
    int calls = 0;
    billboard_.use();
    light.apply(billboard_, eye);
    glUniformMatrix4fv(billboard_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(billboardVao_);
    glEnable(GL_BLEND);
    // Quads write no depth, so one does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    // The lists share one buffer, refilled for each draw. Over a background of 0.5, a source of
    // 0.8 with alpha 0.25 gives 0.2 + 0.375 = 0.575 when blended and 0.2 + 0.5 = 0.7 when
    // additive.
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
    // The marks lie on what they mark: pulled towards the eye, they win its depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    drawList(effects_.decals(), GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Blended quads come before additive ones, so that smoke-like layers do not dim light already
    // added to the picture.
    drawList(batches_.blended(), GL_ONE_MINUS_SRC_ALPHA);
    drawList(effects_.blended(), GL_ONE_MINUS_SRC_ALPHA);
    drawList(batches_.additive(), GL_ONE);
    drawList(effects_.additive(), GL_ONE);
    // Depth writes must be back on before the next frame: glClear obeys this mask and would
    // otherwise leave the old depths in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace client
