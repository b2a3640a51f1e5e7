#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/InputMapper.h"
#include "client/Picture.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/render/DisplaySettings.h"

namespace engine {
class Runtime;
}

namespace client {

class MeshLibrary;
class ModelLibrary;
namespace texture {
class TextureCache;
class TextureLibrary;
struct Recipe;
}  // namespace texture
class OpenAlDevice;
class TextCache;
class UiRenderer;
class WorldRenderer;

// How the window opens. The runtime's engine::DisplaySettings take these values when it opens;
// the window follows every later change of them.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    engine::DisplayMode mode = engine::DisplayMode::Windowed;
    bool vsync = true;
    bool sound = true;  // false: the runtime keeps its silent device
    // Where generated textures and models are kept between runs (in its "textures" and "models"
    // folders); empty: the user's cache folder.
    std::filesystem::path cacheFolder;
};

// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    double clientSeconds = 0;  // CPU time of traversal, batching and UI layout
    int plants = 0;            // the ground's plants drawn
};

// The game in a window: an SDL2 window with an OpenGL 3.3 core context that draws whatever the
// runtime's render and UI state hold, feeds SDL's events into the runtime's input, and plays
// the runtime's audio through OpenAL Soft. One client drives one runtime, which must outlive it.
class Client {
public:
    // Whether a window can be opened here: a display is named and SDL's video starts.
    static bool displayAvailable();

    // Opens the window and reads the meshes, poses, picture and sound recipes under `dataDir`
    // (pictures come from the texture cache, or are generated and stored there), and the models:
    // made from the meshes and kept in the cache, or dropped into the "models" folder of the
    // runtime's user data folder. Throws
    // std::runtime_error saying what failed (no display, no OpenGL 3.3, a broken data file).
    Client(engine::Runtime& runtime, const std::filesystem::path& dataDir,
           const WindowOptions& options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Handles the pending events; false once the player closed the window (or, watching, pressed
    // Escape).
    bool pollEvents();
    // From now on the window only shows the game: its events are not the game's input (a replay
    // brings its own), the pointer stays free, and Escape ends the watching as closing does.
    void watchOnly();
    // Before a step: this frame's input and the window's size go to the runtime.
    void beginFrame();
    // Draws the runtime's state and shows it, then waits for the frame cap when v-sync is off.
    void present();
    // Draws the runtime's state and reads it back.
    Picture capture();
    // Draws the runtime's state and writes it to a PNG file; false (with `error`) on failure.
    bool screenshot(const std::filesystem::path& file, std::string& error);

    // Window points to drawable pixels, and pixels from the lower left to window points.
    int drawableWidth() const;
    int drawableHeight() const;
    InputMapper& input() { return input_; }
    SDL_Window* window() const { return window_; }
    OpenAlDevice* audio() const { return audio_; }
    const FrameStats& stats() const { return stats_; }
    // The faults of the data files the window goes without ("<path>, line N: reason"), for the
    // player to be told of.
    const std::vector<std::string>& damagedFiles() const { return damagedFiles_; }

private:
    std::vector<texture::Recipe> readRecipes(const std::filesystem::path& file, const char* root,
                                             const char* element);
    void render();
    void followCursorLock();
    // Takes the mode, size and v-sync the runtime's DisplaySettings ask for, when they changed.
    void followDisplay();
    // F11 and Alt+Enter switch between the window and the fullscreen mode last chosen.
    bool switchKey(const SDL_Event& event);
    void listDisplaySizes();

    engine::Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<texture::TextureCache> textureCache_;
    std::unique_ptr<texture::TextureLibrary> pictures_;
    std::unique_ptr<texture::TextureLibrary> surfaces_;  // the world's textures
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    InputMapper input_;
    OpenAlDevice* audio_ = nullptr;  // owned by the runtime's AudioOutput
    FrameStats stats_;
    bool focused_ = true;
    bool watching_ = false;
    std::vector<std::string> damagedFiles_;
    engine::DisplaySettings shown_;  // what the window was last set to
    engine::DisplayMode fullscreenMode_ = engine::DisplayMode::Borderless;
    engine::FrameLimiter limiter_;
};

}  // namespace client
