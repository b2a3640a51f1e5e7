/*
 * Turns the visible widgets into one list of coloured, textured triangles and paints it over the
 * picture in as few draw calls as their order allows. draw() resets the frame's lists, walks the
 * widget tree so that widget() appends triangles, and then hands everything to submit(). Between
 * them stand use(), which names the texture and clip of the triangles that follow, and close(),
 * which records the run so far as a batch. Depth testing is off, so the order of appending is the
 * order of painting, and batches must not be sorted or merged across one another.
 */
#include "client/UiRenderer.h"

#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "client/Mat4.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Toggle.h"

namespace client {

namespace {

constexpr float kPi = 3.14159265f;

// Scales the colour but not the alpha, so a darkened widget does not also become see-through.
engine::Color times(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Where the check of a toggle that is on goes: on its switch, the toggle's first child (drawn
// after the toggle, so a check drawn with the toggle would lie under the switch), or at the left
// end of a toggle without one.
bool showsCheck(const engine::Object& object) {
    const engine::Transform& at = object.transform();
    // A toggle with children answers false for itself; its check comes when the walk reaches its
    // first child, through the branch below.
    if (const auto* own = object.getComponent<engine::Toggle>()) {
        return own->isOn() && at.children().empty();
    }
    const engine::Transform* parent = at.parent();
    // Compared by address: only the very first child carries the check, so a caption that comes
    // second gets none.
    if (!parent || parent->children().front() != &at) return false;
    const auto* toggle = parent->object().getComponent<engine::Toggle>();
    return toggle && toggle->isOn();
}

// The control a widget draws: its own, or its parent's for a control's caption and parts.
const engine::Selectable* controlOf(const engine::Object& object) {
    if (const auto* own = object.getComponent<engine::Selectable>()) return own;
    // One level up and no further: a grandchild of a control finds none and keeps its full look.
    const engine::Transform* parent = object.transform().parent();
    return parent ? parent->object().getComponent<engine::Selectable>() : nullptr;
}

// Horizontal offset of a text line of `width` inside `rect` for the alignment.
float alignX(engine::TextAnchor anchor, engine::Rect rect, float width) {
    switch (anchor) {
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter:
            // A line wider than the box overhangs both sides equally: a box from x = 100, 80 wide,
            // with a line of 100 starts at 90.
            return rect.min.x + (rect.size.x - width) / 2;
        default:
            return rect.min.x;
    }
}

float alignY(engine::TextAnchor anchor, engine::Rect rect, float height) {
    switch (anchor) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
            // y grows upwards and the result is the text's lower edge, so a text at the top starts
            // its own height below the box's top: a top of 300 and a height of 40 give 260.
            return rect.max().y - height;
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::MiddleCenter:
            return rect.min.y + (rect.size.y - height) / 2;
        default:
            return rect.min.y;
    }
}

}  // namespace

UiRenderer::UiRenderer(TextCache& texts, const texture::TextureLibrary& pictures)
    : texts_(texts),
      pictures_(pictures),
      program_({"ui.vert"}, {"ui.frag"}),
      white_(pictures.white()) {
    // The vertex array remembers the layout and the buffer each attribute reads, so submit() need
    // only bind it. The buffer must be bound before the glVertexAttribPointer calls, which take
    // whichever is bound at that moment. The offsets follow Vertex: position, texture coordinates,
    // colour; a change to that struct must be matched here.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    // Needs the OpenGL context still current. The white texture is left alone, since it belongs to
    // the picture library.
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

int UiRenderer::draw(engine::Runtime& runtime, int width, int height,
                     const engine::Object* pressed) {
    const auto started = std::chrono::steady_clock::now();
    vertices_.clear();
    batches_.clear();
    // Starting on the white texture without a clip lets plain quads at the head of the frame join
    // the first batch directly.
    texture_ = white_;
    clip_.reset();
    textScale_ = runtime.state<engine::TextScale>().factor;
    // At a height of 1080 this is 1.5; the width plays no part.
    pixelsPerReference_ = static_cast<float>(height) / 720;
    walkUi(runtime, [&](const engine::Object& object, const UiPlacement& placement) {
        widget(object, placement, pressed);
    });
    // The last run has no later use() to end it, so without this call its triangles would be
    // uploaded but never drawn.
    close();
    layoutSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    submit(width, height);
    // Kept after submit(), because the batches hold bare texture names, which must stay alive
    // until their draw calls are made.
    texts_.endFrame();
    return static_cast<int>(batches_.size());
}

// One upload of every vertex, then a draw per run of one texture and clip.
void UiRenderer::submit(int width, int height) {
    // Sets each piece of state the pass relies on, whatever was drawn before. On return blending
    // is still on and the depth test still off.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    const Mat4 projection =
        Mat4::orthographic(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, projection.m.data());
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Gives the buffer fresh storage each frame, so the driver need not wait for draws that still
    // read the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& batch : batches_) {
        // The scissor box is in window pixels from the lower-left corner, as the layout is, so y
        // needs no flip. Fractions are cut off by the casts.
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(batch.clip->min.x), static_cast<GLint>(batch.clip->min.y),
                      static_cast<GLsizei>(batch.clip->size.x),
                      static_cast<GLsizei>(batch.clip->size.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
    }
    // A scissor left on from the last batch would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::widget(const engine::Object& object, const UiPlacement& placement,
                        const engine::Object* pressed) {
    // A control that cannot be pressed fades, face and caption alike, into what is behind it;
    // a pressed one darkens.
    float look = 1;
    float opacity = 1;
    if (const engine::Selectable* control = controlOf(object)) {
        // Disabled wins over pressed. Fading reaches captions and parts through controlOf(), but
        // darkening compares the object itself, so a held button's caption keeps its colour.
        if (!control->isInteractable())
            opacity = engine::palette::kDisabledOpacity;
        else if (pressed == &object)
            look = 0.7f;
    }
    // An object may hold several graphics; they are painted in component order, one over the
    // other.
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        engine::Color color = times(graphic->color(), look);
        color.a = graphic->visibleAlpha() * opacity;
        // Left out before use() is called, so an invisible image does not split a batch.
        if (color.a <= 0) continue;
        if (const auto* shown = dynamic_cast<const engine::Image*>(graphic)) {
            // An image without a sprite, or with a name the library does not know, becomes a plain
            // quad of its colour.
            const texture::Texture* picture =
                shown->sprite() ? pictures_.find(shown->sprite()->name) : nullptr;
            use(picture ? picture->id : white_, placement.clip);
            image(*shown, placement.rect, color, picture);
        } else if (const auto* label = dynamic_cast<const engine::Text*>(graphic)) {
            text(*label, placement.rect, color);
        }
    }
    if (const auto* burst = object.getComponent<engine::ParticleSystem>();
        burst && burst->enabled()) {
        // A member rather than a local, so its storage is reused from widget to widget.
        sparks_.clear();
        addUiBurst(*burst, placement.rect, pixelsPerReference_, sparks_);
        // A burst flies out over its neighbours: no clip holds it.
        if (!sparks_.empty()) use(white_, std::nullopt);
        for (const UiSpark& spark : sparks_) {
            const auto& c = spark.corners;
            const engine::Rect whole{};  // the white picture: any place of it
            triangle(c[0], c[1], c[2], whole, spark.color);
            triangle(c[0], c[2], c[3], whole, spark.color);
        }
    }
    const engine::Rect r = placement.rect;
    // The checks and fills below fade with the canvas groups above, as graphics do.
    const float groupAlpha = engine::CanvasGroup::combinedAlpha(object);
    if (groupAlpha <= 0) return;
    if (showsCheck(object)) {
        use(white_, placement.clip);
        // The check is a square of 60% of the shorter side, centred in height and set in from the
        // left by the same gap. A toggle of 100 x 40 gets a square of 24, 8 from the left and 8
        // from the bottom.
        const float side = std::min(r.size.x, r.size.y) * 0.6f;
        const float margin = (std::min(r.size.x, r.size.y) - side) / 2;
        rect({{r.min.x + margin, r.min.y + (r.size.y - side) / 2}, {side, side}},
             engine::palette::kToggleOn.withAlpha(groupAlpha * opacity));
    }
    if (const auto* slider = object.getComponent<engine::Slider>()) {
        use(white_, placement.clip);
        // The fill grows from the left and the knob is centred on its end. A slider of 200 x 20 at
        // one half fills 100, and its knob is 12 x 28, starting 94 from the left and 4 below the
        // bar. At either end of the range half the knob hangs outside the rectangle.
        const float filled = r.size.x * slider->normalizedValue();
        rect({r.min, {filled, r.size.y}},
             engine::palette::kSliderFill.withAlpha(groupAlpha * opacity));
        rect({{r.min.x + filled - r.size.y * 0.3f, r.min.y - r.size.y * 0.2f},
              {r.size.y * 0.6f, r.size.y * 1.4f}},
             engine::palette::kSliderKnob.withAlpha(groupAlpha * opacity));
    }
}

void UiRenderer::image(const engine::Image& shown, engine::Rect r, engine::Color color,
                       const texture::Texture* picture) {
    // The two height tests guard the divisions below. A picture of 200 x 100 in a box of 100 x 100
    // has an aspect of 2 against the box's 1, so the width decides: it is drawn 100 x 50, with 25
    // free above and below.
    if (picture && shown.preserveAspect && picture->height > 0 && r.size.y > 0) {
        // The picture's own proportions, as large as fits, centred in the rectangle.
        const float aspect =
            static_cast<float>(picture->width) / static_cast<float>(picture->height);
        const engine::Vec2 size = r.size.x / r.size.y > aspect
                                      ? engine::Vec2{r.size.y * aspect, r.size.y}
                                      : engine::Vec2{r.size.x, r.size.x / aspect};
        r = {r.center() - size * 0.5f, size};
    }
    if (shown.type != engine::ImageType::Filled) return rect(r, color);
    const float fill = shown.fillAmount();
    if (fill <= 0) return;
    switch (shown.fillMethod) {
        // The quad and its texture span shrink together, so the picture is uncovered and not
        // squeezed: at 0.25, a width of 200 becomes 50 and u runs from 0 to 0.25.
        case engine::FillMethod::Horizontal:
            return rect({r.min, {r.size.x * fill, r.size.y}}, color, {{0, 1}, {fill, -1}});
        // Uncovers from the bottom. Rows run top down, so the lower edge is v = 1, and at 0.25 the
        // upper edge is v = 0.75.
        case engine::FillMethod::Vertical:
            return rect({r.min, {r.size.x, r.size.y * fill}}, color, {{0, 1}, {1, -fill}});
        case engine::FillMethod::Radial360:
            break;
    }
    // A fan from the centre, clockwise from the top, reaching the corners of the rectangle.
    const engine::Vec2 center = r.center();
    // Half the diagonal is the smallest radius whose circle leaves no part of the rectangle
    // outside. Each point of it therefore clamps onto the border, and none falls inside.
    const float reach = std::hypot(r.size.x, r.size.y) / 2;
    constexpr int kSteps = 48;
    auto at = [&](float share) {
        // With sine for x and cosine for y, a share of 0 points up and 0.25 points right, which
        // gives the clockwise turn.
        const float angle = share * 2 * kPi;
        const engine::Vec2 p{center.x + std::sin(angle) * reach,
                             center.y + std::cos(angle) * reach};
        return engine::Vec2{std::clamp(p.x, r.min.x, r.max().x),
                            std::clamp(p.y, r.min.y, r.max().y)};
    };
    // The number of triangles grows with the fill, so each spans about the same angle: 0.3 needs
    // 14.4, rounded up to 15. A tiny fill still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
    for (int i = 0; i < steps; ++i) {
        // One triangle's end and the next one's start come from the same expression, so they meet
        // without a crack, and the last ends exactly at the fill.
        const float a = fill * static_cast<float>(i) / static_cast<float>(steps);
        const float b = fill * static_cast<float>(i + 1) / static_cast<float>(steps);
        triangle(center, at(a), at(b), r, color);
    }
}

void UiRenderer::text(const engine::Text& label, engine::Rect r, engine::Color color) {
    if (label.text().empty()) return;
    const float units = engine::CanvasScaler::factorFor(label.object());
    // Font sizes are in canvas units and become pixels here. With 20 units, a canvas factor of 1.5
    // and a player's scale of 1.2, designed is 30 and size 36.
    const int designed =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * units)));
    int size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(designed) * textScale_)));
    // At least 1 for a wrapped text, because the cache takes 0 to mean no wrapping.
    const int wrapWidth = label.wrap ? std::max(1, static_cast<int>(r.size.x)) : 0;
    // A larger interface grows a text as far as its box holds it, never below its own size.
    if (size > designed) {
        size = texts_.fittingSize(label.text(), size, designed, wrapWidth,
                                  static_cast<int>(r.size.x), static_cast<int>(r.size.y));
    }
    // Starts from the size reached above and, unlike that step, may go below the designed size,
    // down to the label's own minimum.
    if (label.bestFit) {
        const int smallest = std::max(1, static_cast<int>(std::lround(label.minSize * units)));
        size = texts_.fittingSize(label.text(), size, smallest, wrapWidth,
                                  static_cast<int>(r.size.x), static_cast<int>(r.size.y));
    }
    const TextImage& rendered = texts_.image(label.text(), size, wrapWidth);
    if (!rendered.texture) return;
    const auto w = static_cast<float>(rendered.width), h = static_cast<float>(rendered.height);
    // Whole pixels keep the glyphs' texels on the screen's pixels; a centred text that began at
    // 25.5 would be smeared over two columns.
    const engine::Vec2 low{std::round(alignX(label.alignment, r, w)),
                           std::round(alignY(label.alignment, r, h))};
    use(rendered.texture, clip_);
    rect({low, {w, h}}, color);
}

void UiRenderer::rect(engine::Rect r, engine::Color color, engine::Rect uv) {
    // With the default span of -1 in v, the lower corners get v = 1 and the upper ones v = 0,
    // which sets a top-down picture upright.
    const engine::Vec2 t0 = uv.min, t1 = uv.max();
    const Vertex a{r.min.x, r.min.y, t0.x, t0.y, color}, b{r.max().x, r.min.y, t1.x, t0.y, color};
    const Vertex c{r.max().x, r.max().y, t1.x, t1.y, color};
    const Vertex d{r.min.x, r.max().y, t0.x, t1.y, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// A corner of a filled fan takes the texture's coordinates of its place in `whole`.
void UiRenderer::triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Rect whole,
                          engine::Color color) {
    auto vertex = [&](engine::Vec2 p) {
        // A rectangle without width or height gives the texture's middle instead of dividing by
        // zero.
        const float u = whole.size.x > 0 ? (p.x - whole.min.x) / whole.size.x : 0.5f;
        const float v = whole.size.y > 0 ? (p.y - whole.min.y) / whole.size.y : 0.5f;
        return Vertex{p.x, p.y, u, 1 - v, color};
    };
    vertices_.insert(vertices_.end(), {vertex(a), vertex(b), vertex(c)});
}

// Starts a new batch when the texture or the clip changes.
void UiRenderer::use(GLuint texture, const std::optional<engine::Rect>& clip) {
    // Nothing changed, so the running batch simply grows.
    if (texture == texture_ && clip == clip_) return;
    // Must come before the two assignments: close() files the triangles so far under the old
    // texture and clip.
    close();
    texture_ = texture;
    clip_ = clip;
}

void UiRenderer::close() {
    // A batch starts where the one before ended, so together they cover the vertex list without
    // gaps or overlaps.
    const std::size_t first = batches_.empty() ? 0 : batches_.back().first + batches_.back().count;
    // A change of texture that no triangle followed leaves no batch, and so costs no draw call.
    if (vertices_.size() == first) return;
    batches_.push_back({texture_, clip_, first, vertices_.size() - first});
}

}  // namespace client
