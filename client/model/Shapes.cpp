/*
 * Builds the triangles of a mesh part in its unit space. shapeTriangles picks a generator by the
 * part's shape; the generator works out corners with normals and texture coordinates and hands
 * them to a Soup, which drops triangles without area and settles the winding. Noise then moves the
 * positions, and normals are made anew last, because they come from the moved faces and the
 * winding the Soup chose. Triangles share no corners, so the later passes walk the list in threes
 * and match copies of a corner by position.
 */
#include "client/model/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace client {

namespace {

constexpr float kPi = 3.14159265f;
using engine::Vec3;

class Soup {
public:
    // Keeps the corners' order when the face already points along their normals, else swaps two;
    // a triangle without area is left out.
    void triangle(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c) {
        // The cross product is as long as twice the area, so areas under 5e-8 are dropped. The
        // halves of quads that collapse at a sphere's poles or on a lathe's axis go out here.
        const Vec3 face = cross(b.position - a.position, c.position - a.position);
        if (face.sqrLength() < 1e-14f) return;
        // The order settled here matters later: flatNormals and smoothNormals take their
        // directions from it alone.
        if (dot(face, a.normal + b.normal + c.normal) >= 0) {
            out.insert(out.end(), {a, b, c});
        } else {
            out.insert(out.end(), {a, c, b});
        }
    }
    // The corners must follow one another around the edge, since the cut runs from a to c.
    void quad(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c,
              const ShapeVertex& d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    std::vector<ShapeVertex> out;
};

void box(Soup& soup) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3 n : normals) {
        // Two axes across the face.
        const Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // With b = n x a, a x b is n again, so the corners below already run the right way. For n
        // = (1, 0, 0), a is y, b is z and corner(0, 0) lies at (0.5, -0.5, -0.5).
        const Vec3 b = cross(n, a);
        const Vec3 c = n * 0.5f;
        auto corner = [&](float s, float t) {
            return ShapeVertex{c + a * (s - 0.5f) + b * (t - 0.5f), n, s, t};
        };
        soup.quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    }
}

void sphere(Soup& soup, int segments) {
    // Twelve segments give 8 rings; the floor of 3 keeps a band between the two polar ones when
    // segments are few.
    const int rings = std::max(3, segments * 2 / 3);
    auto corner = [&](int ring, int segment) {
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                     std::sin(theta) * std::sin(phi)};
        return ShapeVertex{n * 0.5f, n, static_cast<float>(segment) / static_cast<float>(segments),
                           static_cast<float>(ring) / static_cast<float>(rings)};
    };
    for (int ring = 0; ring < rings; ++ring) {
        // The last segment ends at a full turn instead of wrapping to 0, so u reaches 1 there and
        // does not run back across the texture.
        for (int segment = 0; segment < segments; ++segment) {
            soup.quad(corner(ring, segment), corner(ring + 1, segment),
                      corner(ring + 1, segment + 1), corner(ring, segment + 1));
        }
    }
}

// Twice the signed area of a closed outline: positive when it runs anticlockwise.
float signedArea(const std::vector<Point2>& points) {
    float sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2 a = points[i], b = points[(i + 1) % points.size()];
        // The square (0, 0), (1, 0), (1, 1), (0, 1) adds 0 + 1 + 1 + 0 = 2, twice its area.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// A profile of (radius, height) shares turned about the y axis. Each band between two profile
// points keeps its own slope (hard edges at the profile's corners); around the axis it is smooth.
void lathe(Soup& soup, std::vector<Point2> profile, int segments) {
    // Closed through the axis, an outline that climbs on its outer side runs anticlockwise.
    std::vector<Point2> closed = profile;
    // Only the direction is read from this closed copy; the profile itself stays open and must
    // hold at least one point.
    closed.push_back({0, profile.back().y});
    closed.push_back({0, profile.front().y});
    // The normals below face outward only in this direction. The cylinder's profile sums to 2 and
    // stays; listed backwards it would give -2 and be turned round.
    if (signedArea(closed) < 0) std::reverse(profile.begin(), profile.end());
    // Distance run along the profile, which becomes v: the cylinder's 0, 1, 2, 3 turn into 0, 1/3,
    // 2/3, 1.
    std::vector<float> along{0};
    for (std::size_t i = 1; i < profile.size(); ++i) {
        along.push_back(along.back() + std::hypot(profile[i].x - profile[i - 1].x,
                                                  profile[i].y - profile[i - 1].y));
    }
    const float length = std::max(along.back(), 1e-6f);
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Point2 p0 = profile[i], p1 = profile[i + 1];
        const float dr = p1.x - p0.x, dy = p1.y - p0.y;
        // A repeated profile point makes a band without length; the floor avoids a division by
        // zero, and the Soup drops the band.
        const float slope = std::max(std::hypot(dr, dy), 1e-6f);
        // The profile's direction turned a quarter clockwise: the cylinder's first band (dr 1, dy
        // 0) gets up = -1 and faces down, its second (dr 0, dy 1) gets outward = 1.
        const float outward = dy / slope, up = -dr / slope;
        auto corner = [&](Point2 p, float v, int segment) {
            const float a = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            return ShapeVertex{{p.x * 0.5f * c, p.y - 0.5f, p.x * 0.5f * s},
                               Vec3{outward * c, up, outward * s}.normalized(),
                               static_cast<float>(segment) / static_cast<float>(segments),
                               v};
        };
        const float v0 = along[i] / length, v1 = along[i + 1] / length;
        for (int segment = 0; segment < segments; ++segment) {
            soup.quad(corner(p0, v0, segment), corner(p1, v1, segment), corner(p1, v1, segment + 1),
                      corner(p0, v0, segment + 1));
        }
    }
}

bool inside(Point2 p, Point2 a, Point2 b, Point2 c) {
    const auto side = [](Point2 from, Point2 to, Point2 q) {
        return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x);
    };
    // Strict on each side, so a point lying on an edge does not block an ear; a, b, c must run
    // anticlockwise.
    return side(a, b, p) > 0 && side(b, c, p) > 0 && side(c, a, p) > 0;
}

// Triangles covering an anticlockwise outline, cut off one ear at a time; an outline that
// crosses itself ends as a fan.
std::vector<std::array<std::size_t, 3>> earClip(const std::vector<Point2>& outline) {
    std::vector<std::size_t> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::array<std::size_t, 3>> out;
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const Point2 a = outline[ia], b = outline[ib], c = outline[ic];
            // A corner that bends inward or runs straight on is no ear.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;
            const bool empty = std::none_of(left.begin(), left.end(), [&](std::size_t j) {
                return j != ia && j != ib && j != ic && inside(outline[j], a, b, c);
            });
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // The removal shifts the positions in `left`, so the scan stops and starts again from
            // the first corner.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) break;
    }
    // Usually one triangle is left here. With or without ears, n corners give n - 2 triangles, and
    // fewer than three give none.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.push_back({left[0], left[i], left[i + 1]});
    return out;
}

// An outline of shares in x and y pushed 1 m along z, with flat caps.
void extrude(Soup& soup, std::vector<Point2> outline) {
    // Both earClip and the side normals below rely on an anticlockwise outline.
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    for (Point2& p : outline) p = {p.x - 0.5f, p.y - 0.5f};
    float perimeter = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point2 a = outline[i], b = outline[(i + 1) % outline.size()];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    float run = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float edge = std::hypot(b.x - a.x, b.y - a.y);
        // The edge turned a quarter clockwise: a square's bottom edge, running towards +x, gets
        // (0, -1, 0).
        const Vec3 n = Vec3{b.y - a.y, a.x - b.x, 0}.normalized();
        // u is the share of the perimeter run so far, so a square's second edge spans 0.25 to 0.5.
        const float u0 = run / perimeter, u1 = (run + edge) / perimeter;
        run += edge;
        soup.quad({{a.x, a.y, -0.5f}, n, u0, 0}, {{b.x, b.y, -0.5f}, n, u1, 0},
                  {{b.x, b.y, 0.5f}, n, u1, 1}, {{a.x, a.y, 0.5f}, n, u0, 1});
    }
    for (const auto& [i, j, k] : earClip(outline)) {
        // One set of triangles serves both caps; the normal's sign follows z, and the Soup swaps
        // corners where the order disagrees.
        for (const float z : {-0.5f, 0.5f}) {
            auto corner = [&](std::size_t index) {
                const Point2 p = outline[index];
                return ShapeVertex{{p.x, p.y, z}, {0, 0, z * 2}, p.x + 0.5f, p.y + 0.5f};
            };
            soup.triangle(corner(i), corner(j), corner(k));
        }
    }
}

// A tube along `path`, its radius narrowing by `taper` to the end, closed at both ends.
void sweep(Soup& soup, const MeshPart& part, int segments) {
    // Expects two points or more, since the shares along the path divide by count - 1.
    const std::vector<Vec3>& path = part.path;
    const std::size_t count = path.size();
    std::vector<Vec3> tangents(count), sides(count), ups(count);
    for (std::size_t i = 0; i < count; ++i) {
        // An inner point takes the direction from its previous to its next neighbour, an end point
        // that of its only segment. On (0, 0, 0), (0, 1, 0), (1, 1, 0) the middle ring therefore
        // leans at 45 degrees.
        const Vec3 ahead = path[std::min(i + 1, count - 1)], behind = path[i == 0 ? 0 : i - 1];
        tangents[i] = (ahead - behind).normalized();
        // Coinciding neighbours give no direction, so the last one is kept.
        if (tangents[i].sqrLength() == 0) tangents[i] = i > 0 ? tangents[i - 1] : Vec3{0, 0, 1};
    }
    // The first ring faces away from whichever axis the tube starts least along; each next one is
    // the last carried along the bend, so the tube does not twist.
    const Vec3 t0 = tangents[0];
    Vec3 side = cross(t0, std::abs(t0.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).normalized();
    for (std::size_t i = 0; i < count; ++i) {
        // Removes the part of the last side that lies along the new tangent, which keeps the ring
        // square to the path.
        side = (side - tangents[i] * dot(side, tangents[i])).normalized();
        // A turn straight onto the last side leaves nothing of it, so a fresh side is taken.
        if (side.sqrLength() == 0) side = cross(tangents[i], Vec3{1, 0, 0}).normalized();
        sides[i] = side;
        ups[i] = cross(tangents[i], side);
    }
    auto radius = [&](std::size_t i) {
        // The narrowing goes by point number, not by distance: radius 0.2 and taper 0.5 give 0.15
        // at the middle of three points and 0.1 at the end.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        return part.radius * (1 + (part.taper - 1) * t);
    };
    auto corner = [&](std::size_t i, int segment) {
        const float a = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        const Vec3 n = sides[i] * std::cos(a) + ups[i] * std::sin(a);
        return ShapeVertex{path[i] + n * radius(i), n,
                           static_cast<float>(segment) / static_cast<float>(segments),
                           static_cast<float>(i) / static_cast<float>(count - 1)};
    };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (int segment = 0; segment < segments; ++segment) {
            soup.quad(corner(i, segment), corner(i + 1, segment), corner(i + 1, segment + 1),
                      corner(i, segment + 1));
        }
    }
    for (const std::size_t end : {std::size_t{0}, count - 1}) {
        const Vec3 n = end == 0 ? -tangents[0] : tangents[count - 1];
        const ShapeVertex middle{path[end], n, 0.5f, 0.5f};
        for (int segment = 0; segment < segments; ++segment) {
            // Copies of the ring's corners, so that giving them the cap's normal leaves the tube's
            // wall untouched and the rim hard.
            ShapeVertex a = corner(end, segment), b = corner(end, segment + 1);
            a.normal = b.normal = n;
            soup.triangle(middle, a, b);
        }
    }
}

// Each step can be undone (shifted xors and odd multipliers), so different inputs never meet in
// one result.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A value between -1 and 1 at each corner of the unit lattice, blended smoothly between them.
float latticeNoise(Vec3 p, int seed) {
    // Floor, not truncation, so that cells continue evenly below zero: -0.3 lies in cell -1 at
    // 0.7.
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy),
               iz = static_cast<std::int32_t>(fz);
    auto at = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        // Unsigned arithmetic makes the overflow wrap in a defined way, also for negative cells.
        const std::uint32_t h = mix(
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
            static_cast<std::uint32_t>(z) * 83492791u ^ mix(static_cast<std::uint32_t>(seed)));
        // The low 16 bits map 0 to -1 and 65535 to 1.
        return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1;
    };
    // Its slope is zero at 0 and 1, so the noise shows no crease where two cells meet.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(p.x - fx), ty = smooth(p.y - fy), tz = smooth(p.z - fz);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    auto plane = [&](std::int32_t z) {
        return lerp(lerp(at(ix, iy, z), at(ix + 1, iy, z), tx),
                    lerp(at(ix, iy + 1, z), at(ix + 1, iy + 1, z), tx), ty);
    };
    return lerp(plane(iz), plane(iz + 1), tz);
}

// Bumps outward and inward from the middle, the same at every copy of a corner, so seams stay
// closed.
void displace(std::vector<ShapeVertex>& vertices, float amount, int seed) {
    for (ShapeVertex& v : vertices) {
        const Vec3 p = v.position;
        // The weights add up to 1, so no corner moves further than `amount`. The offset keeps the
        // finer layer from reading the same lattice corner as the coarse one at the origin.
        const float bump = latticeNoise(p * 2.5f, seed) * 0.7f +
                           latticeNoise(p * 5.0f + Vec3{17, 5, 11}, seed) * 0.3f;
        // The direction comes from the position, not the normal: the copies of a box's corner have
        // different normals and would be torn apart. At the very middle there is no direction, so
        // up is used.
        const Vec3 out = p.sqrLength() > 1e-10f ? p.normalized() : Vec3{0, 1, 0};
        v.position = p + out * (bump * amount);
    }
}

Vec3 faceNormal(const ShapeVertex* corners) {
    return cross(corners[1].position - corners[0].position,
                 corners[2].position - corners[0].position)
        .normalized();
}

void flatNormals(std::vector<ShapeVertex>& vertices) {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec3 n = faceNormal(&vertices[i]);
        for (std::size_t k = 0; k < 3; ++k) vertices[i + k].normal = n;
    }
}

// Each corner takes the sum of the faces around its position (weighted by their area).
void smoothNormals(std::vector<ShapeVertex>& vertices) {
    using Key = std::tuple<long, long, long>;
    auto key = [](Vec3 p) {
        // Rounded to 1e-4, so that copies differing only by float error, as where a turn closes,
        // share one sum: 0.50001 and 0.5 both give 5000.
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<Key, Vec3> sums;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        // Left unnormalized, since its length is what weighs the face.
        const Vec3 face = cross(vertices[i + 1].position - vertices[i].position,
                                vertices[i + 2].position - vertices[i].position);
        for (std::size_t k = 0; k < 3; ++k) sums[key(vertices[i + k].position)] += face;
    }
    for (ShapeVertex& v : vertices) v.normal = sums[key(v.position)].normalized();
}

}  // namespace

std::vector<ShapeVertex> shapeTriangles(const MeshPart& part) {
    Soup soup;
    const int segments = part.segments;
    switch (part.shape) {
        case Shape::Box:
            box(soup);
            break;
        case Shape::Sphere:
            sphere(soup, segments > 0 ? segments : 12);
            break;
        case Shape::Cylinder:
            lathe(soup, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, segments > 0 ? segments : 16);
            break;
        case Shape::Lathe:
            lathe(soup, part.profile, segments > 0 ? segments : 12);
            break;
        case Shape::Extrude:
            extrude(soup, part.profile);
            break;
        case Shape::Sweep:
            sweep(soup, part, segments > 0 ? segments : 6);
            break;
    }
    // Must come before the normals, which are worked out from the moved corners.
    if (part.noise > 0) displace(soup.out, part.noise, part.seed);
    const bool displaced = part.noise > 0;
    // Noise makes the generator's normals stale. With Normals::Shape, a bumpy box or extrusion is
    // then faceted and the other shapes are smoothed; without noise the generator's own normals
    // stay.
    if (part.normals == Normals::Flat ||
        (displaced && part.normals == Normals::Shape &&
         (part.shape == Shape::Box || part.shape == Shape::Extrude))) {
        flatNormals(soup.out);
    } else if (part.normals == Normals::Smooth || displaced) {
        smoothNormals(soup.out);
    }
    return soup.out;
}

}  // namespace client
