#include "client/Client.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "client/ControllerMappings.h"
#include "client/Icon.h"
#include "client/MeshLibrary.h"
#include "client/OpenAlDevice.h"
#include "client/Png.h"
#include "client/TextCache.h"
#include "client/UiRenderer.h"
#include "client/WorldRenderer.h"
#include "client/model/ModelLibrary.h"
#include "client/render/Looks.h"
#include "client/texture/TextureCache.h"
#include "client/texture/TextureLibrary.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/PointerPanel.h"

namespace client {

namespace {

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The window manager's picture of the window: the game's own icon.
void showIcon(SDL_Window* window) {
    constexpr int kIconSize = 64;
    Picture icon = drawIcon(kIconSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

bool Client::displayAvailable() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Client::Client(engine::Runtime& runtime, const std::filesystem::path& dataDir,
               const WindowOptions& options)
    : runtime_(runtime) {
    // Fingers arrive as finger events only; SDL would also make mouse clicks of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw sdlError("SDL cannot start");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Lighting adds light in linear units; the frame buffer turns them into sRGB where it can.
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Dunmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        SDL_Quit();
        throw sdlError("the window cannot be opened");
    }
    showIcon(window_);
    addControllerMappings(dataDir, runtime_.log());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw sdlError("no OpenGL 3.3 core context");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    try {
        const std::filesystem::path cache =
            options.cacheFolder.empty()
                ? engine::files::userFolder(engine::files::UserFolder::Cache)
                : options.cacheFolder;
        meshes_ = std::make_unique<MeshLibrary>(MeshLibrary::load(dataDir / "Meshes"));
        damagedFiles_ = meshes_->damaged();
        const ModelFolders folders{runtime_.userDataDir().empty()
                                       ? std::filesystem::path()
                                       : runtime_.userDataDir() / "models",
                                   cache / "models"};
        models_ =
            std::make_unique<ModelLibrary>(ModelLibrary::load(*meshes_, folders, runtime_.log()));
        texts_ = std::make_unique<TextCache>(DUNMERE_FONT);
        Looks looks = Looks::load(dataDir / "Looks" / "Looks.xml");
        if (!looks.damaged().empty()) damagedFiles_.push_back(looks.damaged());
        world_ = std::make_unique<WorldRenderer>(*meshes_, *models_, std::move(looks));
        textureCache_ = std::make_unique<texture::TextureCache>(cache / "textures", runtime_.log());
        const auto started = std::chrono::steady_clock::now();
        pictures_ = std::make_unique<texture::TextureLibrary>(
            readSprites(dataDir / "Sprites" / "Sprites.xml"), *textureCache_,
            texture::Sampling{.repeat = false, .srgb = false});
        const auto& counts = textureCache_->counts();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        runtime_.log().info("textures: " + std::to_string(counts.read) + " read from the cache, " +
                            std::to_string(counts.generated) + " generated, in " +
                            std::to_string(ms) + " ms");
        ui_ = std::make_unique<UiRenderer>(*texts_, *pictures_);
        if (options.sound) {
            auto bank = std::make_shared<const SoundBank>(
                SoundBank::load(dataDir / "Sounds" / "Sounds.xml"));
            if (!bank->damaged().empty()) damagedFiles_.push_back(bank->damaged());
            try {
                auto device = std::make_unique<OpenAlDevice>(bank, OpenAlDevice::Output::SoundCard);
                runtime_.log().info("sound: playing through " + device->name());
                audio_ = device.get();
                runtime_.state<engine::AudioOutput>().setDevice(std::move(device));
            } catch (const std::exception& error) {
                runtime_.log().warning(std::string("no sound: ") + error.what() +
                                       "; the game runs silent");
            }
        }
    } catch (...) {
        ui_.reset();
        pictures_.reset();
        world_.reset();
        texts_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw;
    }
}

// The pictures' recipes; a damaged file gives none (the interface draws its plain colours).
std::vector<texture::Recipe> Client::readSprites(const std::filesystem::path& file) {
    try {
        return texture::readRecipeFile(file, "Sprites", "Sprite");
    } catch (const std::runtime_error& error) {
        damagedFiles_.emplace_back(error.what());
        return {};
    }
}

Client::~Client() {
    if (audio_) runtime_.state<engine::AudioOutput>().setDevice(nullptr);
    ui_.reset();
    pictures_.reset();
    world_.reset();
    texts_.reset();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

int Client::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Client::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Client::watchOnly() {
    watching_ = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool Client::pollEvents() {
    if (watching_) {
        bool open = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
            const bool closed =
                event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
            if (escape || closed) open = false;
        }
        return open;
    }
    // The pointer takes the mode the last frame asked for before its events are read, so that a
    // click on a panel that just came up reaches the panel.
    followCursorLock();
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const InputMapper::Surface surface{
        drawableWidth(), drawableHeight(),
        static_cast<float>(drawableWidth()) / static_cast<float>(std::max(1, windowWidth))};
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            // Leaving the window pauses the game in play (its pause panel frees the pointer).
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                input_.releaseAll(runtime_);
                runtime_.pauseApplication(true);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                runtime_.pauseApplication(false);
            }
        }
        input_.handle(event, runtime_, surface);
    }
    return open;
}

void Client::followCursorLock() {
    const bool lock = focused_ && runtime_.input().cursorLocked() && !input_.pointerFreed() &&
                      !engine::PointerPanel::anyShown(runtime_);
    // The game reads the mouse by the mode it chose, even where SDL cannot hide the pointer
    // (no pointer over the window yet).
    input_.setCaptured(lock);
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != lock) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    }
}

void Client::beginFrame() {
    auto& settings = runtime_.state<engine::RenderSettings>();
    settings.screenWidth = drawableWidth();
    settings.screenHeight = drawableHeight();
    if (!watching_) input_.applyFrame(runtime_);
}

void Client::render() {
    const int width = drawableWidth(), height = drawableHeight();
    auto& settings = runtime_.state<engine::RenderSettings>();
    settings.screenWidth = width;
    settings.screenHeight = height;
    stats_.drawCalls = world_->draw(runtime_, width, height);
    stats_.drawCalls += ui_->draw(runtime_, width, height, input_.pointer().pressed());
    stats_.clientSeconds = world_->gatherSeconds() + ui_->layoutSeconds();
}

void Client::present() {
    if (audio_) audio_->update(runtime_);
    render();
    SDL_GL_SwapWindow(window_);
}

Picture Client::capture() {
    render();
    Picture picture;
    picture.width = drawableWidth();
    picture.height = drawableHeight();
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 4;
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(picture.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    picture.rgba.resize(rows.size());
    for (int row = 0; row < picture.height; ++row) {
        // OpenGL's rows run bottom up.
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    rows.data() + static_cast<std::size_t>(picture.height - 1 - row) * rowBytes,
                    rowBytes);
    }
    // The blended UI leaves alpha below 1 in the frame buffer; the picture is opaque.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

bool Client::screenshot(const std::filesystem::path& file, std::string& error) {
    return writePng(file, capture(), error);
}

}  // namespace client
