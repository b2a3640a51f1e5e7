#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/GlProgram.h"
#include "client/TextCache.h"
#include "client/UiTree.h"
#include "client/effects/UiBursts.h"
#include "client/texture/TextureLibrary.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class Object;
class Runtime;
class Text;
}  // namespace engine

namespace client {

// Draws the widgets of the screen-space canvases over the world: images as their sprite's
// picture (or plain quads of their colour), filled ones in part, texts rasterised by SDL_ttf,
// toggles' checks and sliders' fills, with the pressed and disabled looks of selectables, and
// the bursts that play on widgets (client/effects/UiBursts).
// Consecutive quads of one texture are one call.
class UiRenderer {
public:
    // `pictures`: the sprites' pictures by sprite name (data/Sprites/Sprites.xml).
    UiRenderer(TextCache& texts, const texture::TextureLibrary& pictures);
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
    void image(const engine::Image& image, engine::Rect rect, engine::Color color,
               const texture::Texture* picture);
    void text(const engine::Text& text, engine::Rect rect, engine::Color color);
    // `uv`: the texture's coordinates at the rectangle's lower left corner and their span (a
    // texture whose rows run top down, as SDL's surfaces and our pictures do, spans -1 in v).
    void rect(engine::Rect rect, engine::Color color, engine::Rect uv = {{0, 1}, {1, -1}});
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Rect whole,
                  engine::Color color);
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

    TextCache& texts_;
    const texture::TextureLibrary& pictures_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLuint white_;  // the pictures' own
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    std::optional<engine::Rect> clip_;
    std::vector<Batch> batches_;
    double layoutSeconds_ = 0;
    float textScale_ = 1;           // the player's interface scale, read once a frame
    float pixelsPerReference_ = 1;  // of the 1280x720 the menus are laid out on
    std::vector<UiSpark> sparks_;
};

}  // namespace client
