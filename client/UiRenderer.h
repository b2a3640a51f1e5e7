#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/GlProgram.h"
#include "client/TextCache.h"
#include "client/UiTree.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class Object;
class Runtime;
class Text;
}  // namespace engine

namespace client {

// Draws the widgets of the screen-space canvases over the world: images as tinted quads
// (filled ones in part), texts rasterised by SDL_ttf, toggles' checks and sliders' fills, with
// the pressed and disabled looks of selectables. Consecutive quads of one texture are one call.
class UiRenderer {
public:
    // `sprites`: the Sprites.xml of colours by sprite name; throws std::runtime_error when it
    // is malformed.
    UiRenderer(TextCache& texts, const std::filesystem::path& sprites);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `pressed`: the widget a pointer holds down, drawn darker. Returns the draw calls made.
    int draw(engine::Runtime& runtime, int width, int height, const engine::Object* pressed);
    // Seconds of CPU the last draw spent laying out and batching, before any OpenGL call.
    double layoutSeconds() const { return layoutSeconds_; }

private:
    struct Vertex {
        float x, y, u, v;
        engine::Color color;
    };
    void widget(const engine::Object& object, const UiPlacement& placement,
                const engine::Object* pressed);
    void image(const engine::Image& image, engine::Rect rect, engine::Color color);
    void text(const engine::Text& text, engine::Rect rect, engine::Color color);
    // `flipV`: the texture's rows run top down (SDL surfaces).
    void rect(engine::Rect rect, engine::Color color, bool flipV = false);
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    void use(GLuint texture, const std::optional<engine::Rect>& clip);
    // Ends the running batch.
    void close();
    void submit(int width, int height);

    struct Batch {
        GLuint texture;
        std::optional<engine::Rect> clip;
        std::size_t first;
        std::size_t count;
    };

    engine::Color spriteColor(const engine::Image& image) const;

    TextCache& texts_;
    std::unordered_map<std::string, engine::Color> sprites_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0, white_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    std::optional<engine::Rect> clip_;
    std::vector<Batch> batches_;
    double layoutSeconds_ = 0;
};

}  // namespace client
