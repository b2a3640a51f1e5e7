#pragma once

#include <memory>

#include "client/Picture.h"
#include "client/texture/Recipe.h"

namespace engine {
class Log;
}

namespace client {

class GlProgram;
class MeshLibrary;
class ModelLibrary;
struct Model;

namespace texture {

class TextureCache;

// Raised when the same recipe and model should be drawn otherwise (the light, the framing).
inline constexpr int kModelPictureVersion = 1;

// The menus' pictures of models (a gun in the store, an animal of a hunt): a recipe's <Model>
// drawn once off-screen, lit, over the recipe's painted layers, and kept in the texture cache
// under a key of the recipe, the model (its description or its dropped file) and this drawing's
// version, so that a changed mesh or a dropped file draws it again and a warm start draws
// nothing. Drawing wants a current OpenGL context; its program is made at the first drawing.
class ModelPictures {
public:
    ModelPictures(const MeshLibrary& meshes, const ModelLibrary& models, TextureCache& cache,
                  engine::Log& log);
    ~ModelPictures();
    ModelPictures(const ModelPictures&) = delete;
    ModelPictures& operator=(const ModelPictures&) = delete;

    // The recipe's picture: its layers, with its model over them when it names one. A mesh the
    // descriptions lack is named in a warning and the layers alone are shown.
    Picture picture(const Recipe& recipe);

private:
    Picture draw(const Recipe& recipe, const Model& model);

    const MeshLibrary& meshes_;
    const ModelLibrary& models_;
    TextureCache& cache_;
    engine::Log& log_;
    std::unique_ptr<GlProgram> program_;
};

}  // namespace texture
}  // namespace client
