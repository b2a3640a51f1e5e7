/*
 * Runs the game's window: it opens SDL and OpenGL, loads what is drawn and heard, and then carries
 * each frame between the player and the runtime. Settings travel through the runtime's shared
 * DisplaySettings, which the constructor fills and followDisplay compares with shown_, the last
 * values applied. Events become input in pollEvents and beginFrame, and present or capture draw
 * the resulting state through render. Faults in optional data files gather in damagedFiles_ and
 * loading goes on, while other load errors undo the opening and leave the constructor as
 * exceptions.
 */
#include "client/Client.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "client/ControllerMappings.h"
#include "client/Icon.h"
#include "client/MeshLibrary.h"
#include "client/Png.h"
#include "client/TextCache.h"
#include "client/UiRenderer.h"
#include "client/WorldRenderer.h"
#include "client/model/ModelLibrary.h"
#include "client/render/Looks.h"
#include "client/sound/OpenAlDevice.h"
#include "client/texture/ModelPictures.h"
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
    // The surface borrows the pixels of icon instead of copying them, so icon must outlive it. A
    // row is 64 * 4 = 256 bytes. Without a surface the window simply keeps its default icon.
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
    // One non-empty variable is enough; a variable that is set but empty counts as missing.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    // Video that already runs answers the question and is left running. Otherwise it is started as
    // a trial, since a display can be named without answering, and stopped again.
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
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Lighting adds light in linear units; the frame buffer turns them into sRGB where it can.
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
    auto& display = runtime_.state<engine::DisplaySettings>();
    display.mode = options.mode;
    display.size = {options.width, options.height};
    display.vsync = options.vsync;
    // The window was created without a fullscreen flag and at the asked size, so shown_ starts
    // from that state. Opening in Windowed mode then changes nothing in followDisplay, while
    // Borderless or Exclusive differs and is applied. The context must exist by now, because the
    // swap interval belongs to the current one.
    shown_.mode = engine::DisplayMode::Windowed;
    shown_.size = display.size;
    shown_.vsync = !options.vsync;  // the first follow sets the swap interval
    listDisplaySizes();
    followDisplay();
    try {
        const std::filesystem::path cache =
            options.cacheFolder.empty()
                ? engine::files::userFolder(engine::files::UserFolder::Cache)
                : options.cacheFolder;
        meshes_ = std::make_unique<MeshLibrary>(MeshLibrary::load(dataDir / "Meshes"));
        // Assigns the whole list, so it has to come before the steps that append to it:
        // readRecipes, the looks, the plants and the sound bank.
        damagedFiles_ = meshes_->damaged();
        // Without a user data folder the path stays empty; joining "models" to an empty path would
        // name a folder relative to the working directory.
        const ModelFolders folders{runtime_.userDataDir().empty()
                                       ? std::filesystem::path()
                                       : runtime_.userDataDir() / "models",
                                   cache / "models"};
        models_ =
            std::make_unique<ModelLibrary>(ModelLibrary::load(*meshes_, folders, runtime_.log()));
        texts_ = std::make_unique<TextCache>(DUNMERE_FONT);
        textureCache_ = std::make_unique<texture::TextureCache>(cache / "textures", runtime_.log());
        const auto started = std::chrono::steady_clock::now();
        // A local that the lambda below holds by reference, so that lambda may only be called
        // while this constructor runs. It shares textureCache_ with the surfaces, which is why the
        // counts logged further down cover both libraries.
        texture::ModelPictures modelPictures(*meshes_, *models_, *textureCache_, runtime_.log());
        pictures_ = std::make_unique<texture::TextureLibrary>(
            readRecipes(dataDir / "Sprites" / "Sprites.xml", "Sprites", "Sprite"),
            [&](const texture::Recipe& recipe) { return modelPictures.picture(recipe); },
            texture::Sampling{.repeat = false, .srgb = false});
        // Lit in linear light, the world samples its textures as sRGB.
        surfaces_ = std::make_unique<texture::TextureLibrary>(
            readRecipes(dataDir / "Textures" / "Textures.xml", "Textures", "Texture"),
            [&](const texture::Recipe& recipe) { return textureCache_->picture(recipe); },
            texture::Sampling{.repeat = true, .srgb = true});
        const auto& counts = textureCache_->counts();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        runtime_.log().info("textures: " + std::to_string(counts.read) + " read from the cache, " +
                            std::to_string(counts.generated) + " generated, in " +
                            std::to_string(ms) + " ms");
        Looks looks = Looks::load(dataDir / "Looks" / "Looks.xml");
        // The damage is read before looks is moved into the renderer; the plants below follow the
        // same order.
        if (!looks.damaged().empty()) damagedFiles_.push_back(looks.damaged());
        PlantSets plants = PlantSets::load(dataDir / "Meshes" / "Plants.xml");
        if (!plants.damaged().empty()) damagedFiles_.push_back(plants.damaged());
        world_ = std::make_unique<WorldRenderer>(*meshes_, *models_, std::move(looks), *surfaces_,
                                                 std::move(plants));
        ui_ = std::make_unique<UiRenderer>(*texts_, *pictures_);
        if (options.sound) {
            // Loading the bank stands outside the inner try: an exception from it ends the
            // opening, while a sound card that fails only costs the sound.
            auto bank = std::make_shared<const SoundBank>(
                SoundBank::load(dataDir / "Sounds" / "Sounds.xml"));
            if (!bank->damaged().empty()) damagedFiles_.push_back(bank->damaged());
            try {
                auto device = std::make_unique<OpenAlDevice>(bank, OpenAlDevice::Output::SoundCard);
                runtime_.log().info("sound: playing through " + device->name());
                // The plain pointer is taken before the move hands ownership to the runtime's
                // AudioOutput. It stays null when sound is off or the device fails, and the other
                // methods test it for that.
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

// The recipes of pictures or textures; a damaged file gives none (the interface and the world
// draw their plain colours).
std::vector<texture::Recipe> Client::readRecipes(const std::filesystem::path& file,
                                                 const char* root, const char* element) {
    // Only std::runtime_error counts as a damaged file; its text is kept for the player. Other
    // exceptions pass on to the constructor's handler.
    try {
        return texture::readRecipeFile(file, root, element);
    } catch (const std::runtime_error& error) {
        damagedFiles_.emplace_back(error.what());
        return {};
    }
}

Client::~Client() {
    // The runtime owns the device and outlives the client, so the device does not go with the
    // members and is withdrawn here.
    if (audio_) runtime_.state<engine::AudioOutput>().setDevice(nullptr);
    // Members would otherwise be destroyed after this body, when the context is gone. The users go
    // before what they were built on: ui_ before pictures_ and texts_, world_ before surfaces_.
    ui_.reset();
    world_.reset();
    surfaces_.reset();
    pictures_.reset();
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

// Nothing sets watching_ back. The pointer is freed here because pollEvents no longer reaches
// followCursorLock, and beginFrame stops passing input on.
void Client::watchOnly() {
    watching_ = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool Client::pollEvents() {
    if (watching_) {
        bool open = true;
        SDL_Event event;
        // The queue is emptied even after a closing event, so no old events wait for the next
        // call.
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
    // The last value is pixels per window point: a window 1280 points wide with 2560 drawable
    // pixels gives 2.0. The divisor is kept at 1 or more, so a width of 0 cannot divide by zero.
    const InputMapper::Surface surface{
        drawableWidth(), drawableHeight(),
        static_cast<float>(drawableWidth()) / static_cast<float>(std::max(1, windowWidth))};
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        // A switching key stops here and never reaches the game's input.
        if (switchKey(event)) continue;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            // Leaving the window pauses the game in play (its pause panel frees the pointer).
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                // Keys let go while another window has the focus send no event here, so they would
                // stay held without this. The focused_ flag makes the pause and the resume happen
                // once per change.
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
    const bool panel = engine::PointerPanel::anyShown(runtime_);
    if (panel) input_.forgetPointerFreed();
    const bool lock =
        focused_ && runtime_.input().cursorLocked() && !input_.pointerFreed() && !panel;
    // The game reads the mouse by the mode it chose, even where SDL cannot hide the pointer
    // (no pointer over the window yet).
    input_.setCaptured(lock);
    // SDL is only called when its mode differs from the wanted one. If it refused the change, the
    // modes still differ and the next poll tries again.
    if (static_cast<bool>(SDL_GetRelativeMouseMode()) != lock) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    }
}

bool Client::switchKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Scancode code = event.key.keysym.scancode;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    const bool key = code == SDL_SCANCODE_F11 ||
                     (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER));
    if (!key) return false;
    // The release and the repeats of a held key are swallowed without switching, so one press
    // switches once.
    if (event.type == SDL_KEYUP || event.key.repeat) return true;
    auto& display = runtime_.state<engine::DisplaySettings>();
    // From either fullscreen mode this returns to the window; from the window it takes
    // fullscreenMode_, Borderless until another was used. Only the setting changes here, and the
    // window follows in the next followDisplay.
    const engine::DisplayMode mode = display.mode == engine::DisplayMode::Windowed
                                         ? fullscreenMode_
                                         : engine::DisplayMode::Windowed;
    display.mode = mode;
    if (display.onModeSwitched) display.onModeSwitched(mode);
    return true;
}

void Client::listDisplaySizes() {
    auto& sizes = runtime_.state<engine::DisplaySettings>().displaySizes;
    sizes.clear();
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        const engine::DisplaySize size{mode.w, mode.h};
        // SDL lists a size once for each refresh rate or pixel format, so 1920x1080 at 60 and 144
        // Hz would otherwise appear twice.
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
}

void Client::followDisplay() {
    const auto& wanted = runtime_.state<engine::DisplaySettings>();
    if (wanted.vsync != shown_.vsync) SDL_GL_SetSwapInterval(wanted.vsync ? 1 : 0);
    // With v-sync on, the swap paces the frames and the cap is put aside.
    limiter_.setRate(wanted.vsync ? 0 : wanted.frameCap);
    if (wanted.mode != engine::DisplayMode::Windowed) fullscreenMode_ = wanted.mode;
    // The comparison is with the last size asked for, not the window's real one, so a window the
    // player dragged to another size is not pulled back.
    if (wanted.mode != shown_.mode || wanted.size != shown_.size) {
        switch (wanted.mode) {
            case engine::DisplayMode::Windowed:
                SDL_SetWindowFullscreen(window_, 0);
                SDL_SetWindowSize(window_, wanted.size.width, wanted.size.height);
                break;
            case engine::DisplayMode::Borderless:
                SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
            case engine::DisplayMode::Exclusive: {
                // Unknown format and refresh rate 0 leave both to SDL. If it finds no fitting
                // mode, the window goes fullscreen with the mode it already had.
                SDL_DisplayMode asked{SDL_PIXELFORMAT_UNKNOWN, wanted.size.width,
                                      wanted.size.height, 0, nullptr};
                SDL_DisplayMode closest{};
                const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
                if (SDL_GetClosestDisplayMode(display, &asked, &closest)) {
                    SDL_SetWindowDisplayMode(window_, &closest);
                }
                SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
                break;
            }
        }
    }
    // Recorded whether or not SDL managed the change, so a refused mode is not tried again every
    // frame.
    shown_.mode = wanted.mode;
    shown_.size = wanted.size;
    shown_.vsync = wanted.vsync;
}

void Client::beginFrame() {
    // Comes before the size is read, so that a mode change made now already counts in this step's
    // screen size.
    followDisplay();
    auto& settings = runtime_.state<engine::RenderSettings>();
    settings.screenWidth = drawableWidth();
    settings.screenHeight = drawableHeight();
    if (!watching_) input_.applyFrame(runtime_);
}

void Client::render() {
    const int width = drawableWidth(), height = drawableHeight();
    auto& settings = runtime_.state<engine::RenderSettings>();
    // Set again because the window may have changed size since beginFrame, and capture can be
    // called without it.
    settings.screenWidth = width;
    settings.screenHeight = height;
    stats_.drawCalls = world_->draw(runtime_, width, height);
    // The interface is drawn after the world so that it blends over it.
    stats_.drawCalls += ui_->draw(runtime_, width, height, input_.pointer().pressed());
    stats_.clientSeconds = world_->gatherSeconds() + ui_->layoutSeconds();
    stats_.plants = world_->plantsDrawn();
}

void Client::present() {
    if (audio_) audio_->update(runtime_);
    render();
    SDL_GL_SwapWindow(window_);
    limiter_.wait();
}

Picture Client::capture() {
    // There is no swap after this drawing: the pixels are read from the back buffer, whose
    // contents are undefined once swapped.
    render();
    Picture picture;
    picture.width = drawableWidth();
    picture.height = drawableHeight();
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 4;
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(picture.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    picture.rgba.resize(rows.size());
    // With a height of 720, row 0 of the picture comes from row 719 of the buffer.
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
