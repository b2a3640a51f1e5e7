/*
 * Turns a recipe's layers into an RGBA picture by way of a float canvas that starts clear and
 * holds straight alpha. generate takes the layers in order and sends discs, boxes and polygons to
 * paintShape, which weighs one flat colour by coverage, and the other patterns to paintField,
 * which takes each pixel's colour from the layer's stops. Both end in paint, which blends into the
 * canvas in place, so the order of layers decides the result. Rounding to bytes waits for the last
 * layer, so rounding errors do not pile up from layer to layer.
 */
#include "client/texture/Generator.h"

#include <algorithm>
#include <cmath>

#include "client/texture/Noise.h"

namespace client::texture {

namespace {

struct Point {
    float x, y;
};

// Needs at least one stop, and stops in ascending order of `at`; values beyond either end take the
// end stop's colour. With stops at 0.2 and 0.6, a value of 0.3 gives t = 0.25, a quarter of the
// way to the second colour.
Rgba colorAt(const std::vector<Stop>& stops, float value) {
    if (value <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const Stop& high = stops[i];
        if (value > high.at) continue;
        const Stop& low = stops[i - 1];
        const float span = high.at - low.at;
        const float t = span > 0 ? (value - low.at) / span : 1;
        return {low.color.r + (high.color.r - low.color.r) * t,
                low.color.g + (high.color.g - low.color.g) * t,
                low.color.b + (high.color.b - low.color.b) * t,
                low.color.a + (high.color.a - low.color.a) * t};
    }
    return stops.back().color;
}

float field(const Layer& layer, float u, float v) {
    const Lattice lattice{layer.scaleX, layer.scaleY, layer.seed};
    switch (layer.pattern) {
        case Pattern::Gradient:
            return layer.horizontal ? u : v;
        case Pattern::Noise:
            return 0.5f + 0.5f * fractalNoise(u, v, lattice, layer.octaves, layer.gain);
        case Pattern::Ridges:
            // The absolute value folds the noise at zero, so the result reaches 1 along the lines
            // where the noise changes sign.
            return 1 - std::abs(fractalNoise(u, v, lattice, layer.octaves, layer.gain));
        case Pattern::Cells:
            return std::min(1.0f, cellDistance(u * static_cast<float>(layer.scaleX),
                                               v * static_cast<float>(layer.scaleY), lattice));
        case Pattern::Grain: {
            // One band per lattice cell, bent by noise of the same lattice.
            const float bend = layer.warp * fractalNoise(u, v, lattice, layer.octaves, layer.gain);
            const float band = (layer.horizontal ? u * static_cast<float>(layer.scaleX)
                                                 : v * static_cast<float>(layer.scaleY)) +
                               bend;
            // Subtracting the floor keeps the result from 0 up to 1 even when the bend is
            // negative: a band of -0.2 has floor -1 and gives 0.8.
            return band - std::floor(band);
        }
        default:
            return 0;
    }
}

// Signed distance in pixels from `p` to the polygon's outline, negative inside (even-odd).
float polygonDistance(const std::vector<Point>& polygon, Point p) {
    // Holds a squared distance until the root after the loop. With no points the loop does not
    // run, and the large start value reads as far outside.
    float nearest = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is measured too.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[j], b = polygon[i];
        // Comparing with > at both ends counts a corner shared by two edges once, and leaves out
        // level edges, so the division by a.y - b.y cannot be by zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float length = ex * ex + ey * ey;
        // Where along the edge the nearest point lies, held to the segment; an edge of no length
        // counts as its own start point.
        const float t =
            length > 0 ? std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length, 0.0f, 1.0f) : 0;
        const float dx = p.x - (a.x + ex * t), dy = p.y - (a.y + ey * t);
        nearest = std::min(nearest, dx * dx + dy * dy);
    }
    const float distance = std::sqrt(nearest);
    return inside ? -distance : distance;
}

// A shape's outline in pixels: a polygon of its points, or of a box's corners.
std::vector<Point> outline(const Layer& layer, float width, float height) {
    std::vector<Point> points;
    const auto& p = layer.points;
    // A box's four numbers are its left, top, width and height, as shares of the picture.
    if (layer.pattern == Pattern::Box) {
        const float x0 = p[0] * width, y0 = p[1] * height;
        const float x1 = (p[0] + p[2]) * width, y1 = (p[1] + p[3]) * height;
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    // Points come as x, y pairs, and an odd number left at the end is ignored. A disc comes this
    // way too, and its first point is its centre.
    for (std::size_t i = 0; i + 1 < p.size(); i += 2)
        points.push_back({p[i] * width, p[i + 1] * height});
    return points;
}

// How much of the pixel centred at `p` the shape covers, 0..1, its edge smoothed over a pixel.
float coverage(const Layer& layer, const std::vector<Point>& polygon, Point p, float height) {
    float distance = 0;
    if (layer.pattern == Pattern::Disc) {
        const float dx = p.x - polygon[0].x, dy = p.y - polygon[0].y;
        // The radius is a share of the height alone, so a disc stays round in a picture that is
        // not square.
        distance = std::sqrt(dx * dx + dy * dy) - layer.radius * height;
    } else {
        distance = polygonDistance(polygon, p);
    }
    // A centre right on the outline gives 0.5; half a pixel inside gives 1 and half a pixel
    // outside gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void paint(float* pixel, const Rgba& color, float alpha, Blend blend) {
    if (alpha <= 0) return;
    // Multiply leaves the pixel's alpha alone and fades towards a factor of 1: alpha 0.5 with a
    // channel of 0.4 scales that channel by 0.7.
    if (blend == Blend::Multiply) {
        pixel[0] *= 1 - alpha + alpha * color.r;
        pixel[1] *= 1 - alpha + alpha * color.g;
        pixel[2] *= 1 - alpha + alpha * color.b;
        return;
    }
    // Straight (not premultiplied) alpha, as the UI draws it: over a clear pixel the colour
    // keeps its own value, so an icon's soft edge does not darken.
    const float below = pixel[3] * (1 - alpha);
    // Above zero because alpha is, so the divisions below hold even over a clear pixel.
    const float total = alpha + below;
    pixel[0] = (color.r * alpha + pixel[0] * below) / total;
    pixel[1] = (color.g * alpha + pixel[1] * below) / total;
    pixel[2] = (color.b * alpha + pixel[2] * below) / total;
    pixel[3] = total;
}

void paintShape(const Layer& layer, std::vector<float>& canvas, int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<Point> polygon = outline(layer, w, h);
    // Only the pixels within the shape's bounds, and a pixel of edge, are visited.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    const float reach = layer.pattern == Pattern::Disc ? layer.radius * h : 0;
    for (const Point& p : polygon) {
        left = std::min(left, p.x - reach);
        right = std::max(right, p.x + reach);
        top = std::min(top, p.y - reach);
        bottom = std::max(bottom, p.y + reach);
    }
    // With no points the bounds stay inside out, so x0 becomes the width and x1 becomes 0. No
    // pixel is then visited, and coverage does not ask for a disc's missing centre.
    const int x0 = std::clamp(static_cast<int>(std::floor(left)) - 1, 0, width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right)) + 1, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(top)) - 1, 0, height);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom)) + 1, 0, height);
    const Rgba& color = layer.stops.front().color;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float alpha = color.a * layer.opacity * coverage(layer, polygon, centre, h);
            paint(&canvas[(static_cast<std::size_t>(y) * width + x) * 4], color, alpha,
                  layer.blend);
        }
    }
}

int edge(float share, int side) {
    return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(side))), 0, side);
}

void paintField(const Layer& layer, std::vector<float>& canvas, int width, int height) {
    const int x0 = edge(layer.area[0], width), x1 = edge(layer.area[0] + layer.area[2], width);
    const int y0 = edge(layer.area[1], height), y1 = edge(layer.area[1] + layer.area[3], height);
    for (int y = y0; y < y1; ++y) {
        // u and v are taken at pixel centres and measured over the whole picture, so a layer's
        // area crops its field and does not squeeze it. A width of 4 samples u at 0.125, 0.375,
        // 0.625 and 0.875.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = x0; x < x1; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const Rgba color = layer.pattern == Pattern::Fill
                                   ? layer.stops.front().color
                                   : colorAt(layer.stops, field(layer, u, v));
            paint(&canvas[(static_cast<std::size_t>(y) * width + x) * 4], color,
                  color.a * layer.opacity, layer.blend);
        }
    }
}

// Clamped before scaling, since a value past 1 would not fit a byte; 0.5 becomes 128.
unsigned char byte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Picture generate(const Recipe& recipe) {
    const int width = recipe.width, height = recipe.height;
    std::vector<float> canvas(static_cast<std::size_t>(width) * height * 4, 0.0f);
    for (const Layer& layer : recipe.layers) {
        const bool shape = layer.pattern == Pattern::Disc || layer.pattern == Pattern::Box ||
                           layer.pattern == Pattern::Polygon;
        if (shape) {
            paintShape(layer, canvas, width, height);
        } else {
            paintField(layer, canvas, width, height);
        }
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(canvas.size());
    std::transform(canvas.begin(), canvas.end(), picture.rgba.begin(), byte);
    return picture;
}

}  // namespace client::texture
