/*
 * Converts a model to a binary glTF file and back, with tinygltf doing the JSON and the container.
 * Both ways mirror x and reverse each triangle's winding, since the file and the engine use
 * opposite axes. Writing appends vertex, skin and clip data to a single buffer. Reading checks the
 * container first, then puts the nodes in parent-first order, and hands that numbering to the
 * skin, the nodes and the clips. Whatever the file claims is checked against limits and bounds
 * before it is used as a size or an index, and a failed check throws a runtime_error with the
 * reason.
 */
#include "client/model/Glb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "client/model/TinyGltf.h"

namespace client {

namespace {

// What a model may hold; a file asking for more is refused before anything is made of it.
constexpr std::size_t kMaxNodes = 4096;
constexpr std::size_t kMaxVertices = std::size_t{1} << 20;
// Three for each of 2^20 triangles. The limit holds for a single accessor and again for the
// model's total.
constexpr std::size_t kMaxIndices = std::size_t{3} << 20;
constexpr std::size_t kMaxJoints = kMaxModelJoints;
constexpr std::size_t kMaxClips = 256;
constexpr std::size_t kMaxChannels = 8192;
constexpr std::size_t kMaxKeys = std::size_t{1} << 16;  // of one channel
constexpr const char* kUnlit = "KHR_materials_unlit";

std::runtime_error fault(const std::string& what) {
    return std::runtime_error(what);
}

// glTF's axes and the engine's: x mirrored.
std::array<float, 3> mirrored(const std::array<float, 3>& v) {
    // Mirroring twice gives the start back, so the writer and the reader share this function; the
    // same goes for the matrix form below.
    return {-v[0], v[1], v[2]};
}

// A matrix in the other axes: S m S, S mirroring x.
Mat4 mirroredMatrix(const Mat4& m) {
    Mat4 out = m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // An entry is negated once for row 0 and once for column 0. Where both apply the signs
            // cancel, so the top left entry stays, and of the last column the x shift alone
            // changes sign.
            if ((row == 0) != (column == 0)) out.at(row, column) = -m.at(row, column);
        }
    }
    return out;
}

// ---- Writing ----

class BinWriter {
public:
    // Buffer 0 must exist before the first `add`, which writes straight into it, and the model
    // must outlive this writer.
    explicit BinWriter(tinygltf::Model& file) : file_(file) {}

    // A buffer view and an accessor for `count` elements of `bytes`; the accessor's index.
    int add(const void* bytes, std::size_t size, std::size_t count, int componentType, int type,
            int target, bool normalized = false) {
        std::vector<unsigned char>& data = file_.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken before the bytes go in, and a multiple of four thanks to the padding after the
        // previous view.
        view.byteOffset = data.size();
        // The length leaves the padding out: 13 bytes make a view of 13, and the next view starts
        // at 16.
        view.byteLength = size;
        view.target = target;
        const auto* from = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), from, from + size);
        data.resize((data.size() + 3) / 4 * 4, 0);  // every view starts on four bytes
        file_.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(file_.bufferViews.size() - 1);
        accessor.byteOffset = 0;
        accessor.componentType = componentType;
        accessor.count = count;
        accessor.type = type;
        accessor.normalized = normalized;
        file_.accessors.push_back(accessor);
        // The new accessor is the last in the file, which callers count on when they set its
        // bounds through `accessors.back()`. They must do so before adding anything else.
        return static_cast<int>(file_.accessors.size() - 1);
    }

private:
    tinygltf::Model& file_;
};

// Gathers the vertices into one array per attribute and adds each as a view of its own, then the
// triangles. The skin is written when the primitive has one, and must then hold an entry for each
// vertex, as the vertex count is used for it too.
tinygltf::Primitive writePrimitive(const ModelPrimitive& primitive, BinWriter& bin,
                                   tinygltf::Model& file) {
    const std::size_t count = primitive.vertices.size();
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint8_t> colors;
    std::array<double, 3> low{1e30, 1e30, 1e30}, high{-1e30, -1e30, -1e30};
    for (const ModelVertex& v : primitive.vertices) {
        const auto p = mirrored(v.position), n = mirrored(v.normal);
        positions.insert(positions.end(), p.begin(), p.end());
        normals.insert(normals.end(), n.begin(), n.end());
        uvs.insert(uvs.end(), v.uv.begin(), v.uv.end());
        colors.insert(colors.end(), v.color.begin(), v.color.end());
        for (std::size_t k = 0; k < 3; ++k) {
            // Bounds are taken from the mirrored positions, since they have to agree with the
            // numbers that are written.
            low[k] = std::min(low[k], static_cast<double>(p[k]));
            high[k] = std::max(high[k], static_cast<double>(p[k]));
        }
    }
    tinygltf::Primitive out;
    out.mode = TINYGLTF_MODE_TRIANGLES;
    out.material = static_cast<int>(primitive.material);
    out.attributes["POSITION"] =
        bin.add(positions.data(), positions.size() * 4, count, TINYGLTF_COMPONENT_TYPE_FLOAT,
                TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF asks for the bounds of the positions.
    file.accessors.back().minValues.assign(low.begin(), low.end());
    file.accessors.back().maxValues.assign(high.begin(), high.end());
    out.attributes["NORMAL"] =
        bin.add(normals.data(), normals.size() * 4, count, TINYGLTF_COMPONENT_TYPE_FLOAT,
                TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    out.attributes["TEXCOORD_0"] =
        bin.add(uvs.data(), uvs.size() * 4, count, TINYGLTF_COMPONENT_TYPE_FLOAT,
                TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    // Marked as normalised: the bytes 0 to 255 stand for 0 to 1, which is also how readFloats
    // takes them.
    out.attributes["COLOR_0"] =
        bin.add(colors.data(), colors.size(), count, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    if (!primitive.skin.empty()) {
        std::vector<std::uint8_t> joints, weights;
        for (const VertexSkin& skin : primitive.skin) {
            joints.insert(joints.end(), skin.joints.begin(), skin.joints.end());
            weights.insert(weights.end(), skin.weights.begin(), skin.weights.end());
        }
        out.attributes["JOINTS_0"] =
            bin.add(joints.data(), joints.size(), count, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                    TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        out.attributes["WEIGHTS_0"] =
            bin.add(weights.data(), weights.size(), count, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                    TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    }
    // A copy, so the model itself stays as it is. Mirroring one axis turns each triangle inside
    // out; swapping two corners, (0, 1, 2) to (0, 2, 1), turns it back. Reading does the same
    // swap.
    std::vector<std::uint32_t> indices = primitive.indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    out.indices = bin.add(indices.data(), indices.size() * 4, indices.size(),
                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                          TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return out;
}

tinygltf::Material writeMaterial(const ModelMaterial& material) {
    tinygltf::Material out;
    const engine::Color c = material.baseColor;
    out.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
    // Written out because glTF takes a missing metallic factor as 1, fully metal.
    out.pbrMetallicRoughness.metallicFactor = 0;
    out.pbrMetallicRoughness.roughnessFactor = material.roughness;
    // The texture goes in as a bare name among the extras, with no glTF texture or image behind
    // it. readMaterial looks there first.
    if (!material.texture.empty()) {
        tinygltf::Value::Object extras;
        extras["texture"] = tinygltf::Value(material.texture);
        out.extras = tinygltf::Value(std::move(extras));
    }
    // The extension has no settings: that it is present is the whole message, so an empty object
    // does.
    if (material.unlit) out.extensions[kUnlit] = tinygltf::Value(tinygltf::Value::Object{});
    return out;
}

void writeSkin(const ModelSkin& skin, BinWriter& bin, tinygltf::Model& file) {
    tinygltf::Skin out;
    // The joints need no renumbering, because writeGlb writes the nodes in the model's own order.
    out.joints = skin.joints;
    std::vector<float> matrices;
    for (const Mat4& m : skin.inverseBind) {
        const Mat4 inGltf = mirroredMatrix(m);
        matrices.insert(matrices.end(), inGltf.m.begin(), inGltf.m.end());
    }
    // The count is that of the joints, so the skin must hold one matrix for each of them. The
    // target of 0 leaves the view without a vertex or index role.
    out.inverseBindMatrices = bin.add(matrices.data(), matrices.size() * 4, skin.joints.size(),
                                      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    file.skins.push_back(std::move(out));
}

void writeClip(const ModelClip& clip, BinWriter& bin, tinygltf::Model& file) {
    tinygltf::Animation out;
    out.name = clip.name;
    // Just the exception is marked: a looping clip carries no extras, and readClip then leaves the
    // clip's default as it is.
    if (!clip.loop) {
        tinygltf::Value::Object extras;
        extras["loop"] = tinygltf::Value(false);
        out.extras = tinygltf::Value(std::move(extras));
    }
    // A glTF channel drives one property, so a channel with both translations and rotations
    // becomes two that share the same key times. Read back, they are two separate channels. The
    // times must not be empty and must ascend, as the first and last are taken for their bounds.
    for (const ClipChannel& channel : clip.channels) {
        const int times =
            bin.add(channel.times.data(), channel.times.size() * 4, channel.times.size(),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0);
        // glTF asks for the bounds of a sampler's times.
        file.accessors.back().minValues = {channel.times.front()};
        file.accessors.back().maxValues = {channel.times.back()};
        const auto sampler = [&](std::vector<float> values, int type, const char* path) {
            tinygltf::AnimationSampler s;
            s.input = times;
            // The count is the number of key times, so `values` must hold one vector or rotation
            // for each of them.
            s.output = bin.add(values.data(), values.size() * 4, channel.times.size(),
                               TINYGLTF_COMPONENT_TYPE_FLOAT, type, 0);
            s.interpolation = channel.step ? "STEP" : "LINEAR";
            out.samplers.push_back(std::move(s));
            tinygltf::AnimationChannel c;
            c.sampler = static_cast<int>(out.samplers.size() - 1);
            c.target_node = channel.node;
            c.target_path = path;
            out.channels.push_back(std::move(c));
        };
        if (!channel.translations.empty()) {
            std::vector<float> values;
            for (const engine::Vec3 t : channel.translations)
                values.insert(values.end(), {-t.x, t.y, t.z});
            sampler(std::move(values), TINYGLTF_TYPE_VEC3, "translation");
        }
        if (!channel.rotations.empty()) {
            std::vector<float> values;
            for (const engine::Quat q : channel.rotations) {
                // A mirror in x keeps the sense of a turn about x and reverses turns about y and
                // z; the angle, and with it w, is unchanged.
                values.insert(values.end(), {q.x, -q.y, -q.z, q.w});
            }
            sampler(std::move(values), TINYGLTF_TYPE_VEC4, "rotation");
        }
    }
    file.animations.push_back(std::move(out));
}

// ---- Reading ----

std::uint32_t word(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;  // little-endian, as the file and this machine are
}

// The container: a 12-byte header, then a JSON chunk and an optional binary one.
void checkContainer(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "glTF") {
        throw fault("not a binary glTF file (no \"glTF\" at its start)");
    }
    if (bytes.size() > kMaxModelFileBytes) {
        throw fault("larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MiB");
    }
    // The header's 12 bytes and the 8 that open the first chunk must be there before the words at
    // 4 to 16 are read.
    if (bytes.size() < 20) throw fault("truncated: " + std::to_string(bytes.size()) + " bytes");
    if (word(bytes, 4) != 2) {
        throw fault("glTF version " + std::to_string(word(bytes, 4)) + ", not 2");
    }
    const std::size_t length = word(bytes, 8);
    // An exact match is asked for, so bytes after the stated length are refused as well as a file
    // cut short.
    if (length != bytes.size()) {
        throw fault((length > bytes.size() ? "truncated: the header says " : "the header says ") +
                    std::to_string(length) + " bytes, the file has " +
                    std::to_string(bytes.size()));
    }
    const std::size_t json = word(bytes, 12);
    // The chunk's length is at byte 12 and its type at 16. The size is known to be 20 or more, so
    // the subtraction cannot wrap round.
    if (word(bytes, 16) != 0x4E4F534Au || json > length - 20) {
        throw fault("the first chunk is no JSON chunk that fits the file");
    }
    const std::size_t next = 20 + json;
    // A file that ends with its JSON is fine. Otherwise 8 bytes must be left for the chunk's head,
    // tested first so that the second subtraction cannot wrap. With 100 bytes and 60 of JSON,
    // `next` is 80 and the binary chunk may claim up to 12.
    if (next < length && (length - next < 8 || word(bytes, next) > length - next - 8)) {
        throw fault("the binary chunk does not fit the file");
    }
}

const tinygltf::Accessor& accessorAt(const tinygltf::Model& file, int index, const char* what) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= file.accessors.size()) {
        throw fault(std::string(what) + ": accessor " + std::to_string(index) + " does not exist");
    }
    return file.accessors[static_cast<std::size_t>(index)];
}

// Where an accessor's elements lie in its buffer, checked to fit: `element` bytes each, at most
// `limit` of them.
struct Elements {
    // Points into the file's own buffer, so it holds only while that model lives and its buffer is
    // not changed.
    const unsigned char* start = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
};

// The single gate between an accessor and raw memory: the readers below take their pointers from
// here. It follows accessor, view and buffer, proving each index before using it, and ends with a
// start, a stride and a count that stay inside the data.
Elements elementsOf(const tinygltf::Model& file, const tinygltf::Accessor& accessor,
                    std::size_t element, std::size_t limit, const std::string& name) {
    if (accessor.sparse.isSparse) throw fault(name + ": sparse accessors are not read");
    // Comes before the sums below as well as before any allocation: with the count bounded and the
    // stride at most 252, their product cannot overflow.
    if (accessor.count > limit) {
        throw fault(name + ": " + std::to_string(accessor.count) + " elements, more than " +
                    std::to_string(limit));
    }
    if (accessor.bufferView < 0 ||
        static_cast<std::size_t>(accessor.bufferView) >= file.bufferViews.size()) {
        throw fault(name + ": no buffer view");
    }
    const tinygltf::BufferView& view =
        file.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= file.buffers.size()) {
        throw fault(name + ": buffer " + std::to_string(view.buffer) + " is missing");
    }
    const std::vector<unsigned char>& data =
        file.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of 0 means that the elements stand close together.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element || stride > 252) throw fault(name + ": a stride that does not fit");
    // Each sum is checked against what it must fit before it is added to.
    const bool fits = view.byteOffset <= data.size() &&
                      view.byteLength <= data.size() - view.byteOffset &&
                      accessor.byteOffset <= view.byteLength &&
                      (accessor.count == 0 || (accessor.count - 1) * stride + element <=
                                                  view.byteLength - accessor.byteOffset);
    // The last element needs its own bytes but not a full stride: three elements of 12 bytes at a
    // stride of 16 take 2 * 16 + 12 = 44, not 48. An empty accessor fits anywhere inside its view.
    if (!fits) throw fault(name + ": more elements than its buffer holds");
    return {data.data() + view.byteOffset + accessor.byteOffset, stride, accessor.count};
}

// The accessor's elements as floats (normalised integers read as 0 to 1), `components` a vertex.
std::vector<float> readFloats(const tinygltf::Model& file, int index, int components,
                              const char* what, std::size_t limit = kMaxVertices) {
    const tinygltf::Accessor& accessor = accessorAt(file, index, what);
    const std::string name = what;
    // The result is a flat list, and callers step through it by `components`, so a different shape
    // is refused rather than converted.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components) {
        throw fault(name + ": " + std::to_string(components) + " numbers a vertex expected");
    }
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const bool integer = accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Lets through floats and normalised integers of one or two bytes. Doubles, 32-bit integers
    // and plain counts are refused, which leaves five types for the switch below.
    if (componentSize <= 0 || componentSize > 4 ||
        (integer && (!accessor.normalized || componentSize > 2))) {
        throw fault(name + ": component type " + std::to_string(accessor.componentType) +
                    " is not read");
    }
    const Elements elements = elementsOf(
        file, accessor, static_cast<std::size_t>(componentSize * components), limit, name);
    std::vector<float> out;
    out.reserve(elements.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < elements.count; ++i) {
        for (int k = 0; k < components; ++k) {
            const unsigned char* at =
                elements.start + i * elements.stride + static_cast<std::size_t>(k * componentSize);
            float value = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a float pointer, because offset and stride
                    // need not be a multiple of four.
                    std::memcpy(&value, at, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    value = static_cast<float>(*at) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // The signed range reaches one step further down than up: -128 / 127 is just
                    // below -1 and is held there. Shorts get the same treatment.
                    value =
                        std::max(static_cast<float>(static_cast<std::int8_t>(*at)) / 127.0f, -1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, at, 2);
                    value = static_cast<float>(s) / 65535.0f;
                    break;
                }
                // With the other types ruled out above, this is the signed short.
                default: {
                    std::int16_t s = 0;
                    std::memcpy(&s, at, 2);
                    value = std::max(static_cast<float>(s) / 32767.0f, -1.0f);
                    break;
                }
            }
            // Refused here once, so the callers' comparisons, sums and roundings do not have to
            // deal with infinities or NaN.
            if (!std::isfinite(value)) throw fault(name + ": a number that is not finite");
            out.push_back(value);
        }
    }
    return out;
}

// Reads indices of one, two or four bytes into 32-bit ones and proves each to be below `vertices`.
// That lets faceNormals use them to reach into the vertices without a check of its own.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& file, int index,
                                       std::size_t vertices) {
    const tinygltf::Accessor& accessor = accessorAt(file, index, "indices");
    if (accessor.type != TINYGLTF_TYPE_SCALAR ||
        (accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
         accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
         accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        throw fault("indices: not plain unsigned numbers");
    }
    const auto size = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
    const Elements elements = elementsOf(file, accessor, size, kMaxIndices, "indices");
    std::vector<std::uint32_t> out(elements.count);
    for (std::size_t i = 0; i < elements.count; ++i) {
        // Cleared for each element, since a one- or two-byte index fills only part of it.
        std::uint32_t value = 0;
        // Little-endian, as the file and this machine are: the low bytes first.
        std::memcpy(&value, elements.start + i * elements.stride, size);
        if (value >= vertices) {
            throw fault("index " + std::to_string(value) +
                        " out of range: " + std::to_string(vertices) + " vertices");
        }
        out[i] = value;
    }
    return out;
}

// Normals from the faces around each corner, for a file that has none.
void faceNormals(ModelPrimitive& primitive) {
    // The unscaled cross products are added up: their length is twice the triangle's area, so
    // large faces weigh more than slivers in a shared corner's normal.
    std::vector<engine::Vec3> sums(primitive.vertices.size());
    auto at = [&](std::uint32_t i) {
        const auto& p = primitive.vertices[i].position;
        return engine::Vec3{p[0], p[1], p[2]};
    };
    for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
        const std::uint32_t a = primitive.indices[i], b = primitive.indices[i + 1],
                            c = primitive.indices[i + 2];
        // The corner order decides which side this points to, so the positions must be mirrored
        // and the corners swapped already, as readPrimitive has done by the time it calls this.
        const engine::Vec3 face = cross(at(b) - at(a), at(c) - at(a));
        for (const std::uint32_t k : {a, b, c}) sums[k] += face;
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const engine::Vec3 n = sums[i].normalized();
        primitive.vertices[i].normal = {n.x, n.y, n.z};
    }
}

// The joint numbers of JOINTS_0: plain unsigned numbers, each one of the skin's `joints`.
std::vector<std::array<std::uint8_t, 4>> readJoints(const tinygltf::Model& file, int index,
                                                    std::size_t joints) {
    const tinygltf::Accessor& accessor = accessorAt(file, index, "JOINTS_0");
    if (accessor.type != TINYGLTF_TYPE_VEC4 ||
        (accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
         accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)) {
        throw fault("JOINTS_0: not four unsigned bytes or shorts a vertex");
    }
    const auto size = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
    const Elements elements = elementsOf(file, accessor, size * 4, kMaxVertices, "JOINTS_0");
    std::vector<std::array<std::uint8_t, 4>> out(elements.count);
    for (std::size_t i = 0; i < elements.count; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint16_t value = 0;
            std::memcpy(&value, elements.start + i * elements.stride + k * size, size);
            // Holds for all four numbers of a vertex, even one whose weight is 0.
            if (value >= joints) {
                throw fault("JOINTS_0: joint " + std::to_string(value) + " of vertex " +
                            std::to_string(i) + " out of range: the skin has " +
                            std::to_string(joints) + " joints");
            }
            // The narrowing loses nothing as long as `kMaxJoints` is at most 256; raising it past
            // that needs a wider VertexSkin.
            out[i][k] = static_cast<std::uint8_t>(value);
        }
    }
    return out;
}

// Each vertex's joints and shares, the shares checked to add up to one and kept in 255ths.
std::vector<VertexSkin> readSkinWeights(const tinygltf::Model& file, int jointsIndex,
                                        int weightsIndex, std::size_t joints, std::size_t count) {
    if (jointsIndex < 0 || weightsIndex < 0) {
        throw fault("a skinned primitive needs both JOINTS_0 and WEIGHTS_0");
    }
    const auto numbers = readJoints(file, jointsIndex, joints);
    const std::vector<float> weights = readFloats(file, weightsIndex, 4, "WEIGHTS_0");
    // The two lists are paired by position with the vertices, so both must match their count;
    // weights come as four floats each.
    if (numbers.size() != count || weights.size() != count * 4) {
        throw fault("JOINTS_0 or WEIGHTS_0: not one for each of the " + std::to_string(count) +
                    " positions");
    }
    std::vector<VertexSkin> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float* w = &weights[i * 4];
        const float sum = w[0] + w[1] + w[2] + w[3];
        // An error of up to 0.02 in the sum is put down to rounding in the file and evened out
        // below; a negative share is refused even when the sum is right.
        if (std::min({w[0], w[1], w[2], w[3]}) < 0 || std::abs(sum - 1) > 0.02f) {
            throw fault("WEIGHTS_0: the weights of vertex " + std::to_string(i) + " add up to " +
                        std::to_string(sum) + ", not 1");
        }
        VertexSkin& skin = out[i];
        skin.joints = numbers[i];
        int total = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Divided by the actual sum first, so a tolerated error is spread over the four shares
            // in proportion.
            skin.weights[k] = static_cast<std::uint8_t>(std::lround(w[k] / sum * 255));
            total += skin.weights[k];
        }
        // Rounding may leave the sum a little off 255: the largest share takes the difference.
        const auto largest = static_cast<std::size_t>(
            std::max_element(skin.weights.begin(), skin.weights.end()) - skin.weights.begin());
        // Two shares of 0.5 each round from 127.5 up to 128, 256 in all; the first of them becomes
        // 128 + 255 - 256 = 127. The largest share is the one that can take such a change without
        // falling below zero.
        skin.weights[largest] = static_cast<std::uint8_t>(skin.weights[largest] + 255 - total);
    }
    return out;
}

// The positions fix the vertex count, and each other attribute must match it. Indices come before
// normals, because missing normals are worked out from the finished triangles. `joints` is the
// size of the skin that applies, 0 for none; with a skin, joints and weights are required.
ModelPrimitive readPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& primitive,
                             std::size_t defaultMaterial, std::size_t joints) {
    // A mode of -1 means none was set and counts as triangles, as in glTF.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        throw fault("primitive mode " + std::to_string(primitive.mode) + " is not triangles");
    }
    const auto attribute = [&](const char* name) {
        const auto found = primitive.attributes.find(name);
        // -1 stands for an attribute that is not there, which the tests below take as a cue to
        // skip it or refuse the primitive.
        return found == primitive.attributes.end() ? -1 : found->second;
    };
    if (attribute("POSITION") < 0) throw fault("a primitive without positions");
    const std::vector<float> positions = readFloats(file, attribute("POSITION"), 3, "POSITION");
    const std::size_t count = positions.size() / 3;
    ModelPrimitive out;
    out.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        out.vertices[i].position =
            mirrored({positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
    }
    const auto same = [&](const std::vector<float>& values, std::size_t per, const char* name) {
        if (values.size() != count * per) {
            throw fault(std::string(name) + ": not one for each of the " + std::to_string(count) +
                        " positions");
        }
    };
    if (attribute("TEXCOORD_0") >= 0) {
        const std::vector<float> uvs = readFloats(file, attribute("TEXCOORD_0"), 2, "TEXCOORD_0");
        same(uvs, 2, "TEXCOORD_0");
        for (std::size_t i = 0; i < count; ++i) out.vertices[i].uv = {uvs[2 * i], uvs[2 * i + 1]};
        out.uvs = true;
    }
    if (attribute("COLOR_0") >= 0) {
        const tinygltf::Accessor& accessor = accessorAt(file, attribute("COLOR_0"), "COLOR_0");
        // Any type but a three-part one is read as four parts, so a wrong type is refused by
        // readFloats. With three parts the vertex keeps its default alpha.
        const int per = accessor.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
        const std::vector<float> colors = readFloats(file, attribute("COLOR_0"), per, "COLOR_0");
        same(colors, static_cast<std::size_t>(per), "COLOR_0");
        for (std::size_t i = 0; i < count; ++i) {
            for (int k = 0; k < per; ++k) {
                const float c =
                    colors[i * static_cast<std::size_t>(per) + static_cast<std::size_t>(k)];
                out.vertices[i].color[static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
            }
        }
    }
    if (primitive.indices >= 0) {
        out.indices = readIndices(file, primitive.indices, count);
    } else {
        // Without indices each run of three vertices is a triangle, so counting up gives the same
        // mesh in indexed form.
        out.indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) out.indices[i] = static_cast<std::uint32_t>(i);
    }
    if (out.indices.size() % 3 != 0) throw fault("indices that are not whole triangles");
    // Undoes what the mirrored x did to the winding. It works on whole triples, which the check
    // above ensures.
    for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
        std::swap(out.indices[i + 1], out.indices[i + 2]);
    }
    if (attribute("NORMAL") >= 0) {
        const std::vector<float> normals = readFloats(file, attribute("NORMAL"), 3, "NORMAL");
        same(normals, 3, "NORMAL");
        for (std::size_t i = 0; i < count; ++i) {
            out.vertices[i].normal =
                mirrored({normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]});
        }
    } else {
        faceNormals(out);
    }
    // A negative number passes this test and takes the default material below.
    if (primitive.material >= static_cast<int>(file.materials.size())) {
        throw fault("material " + std::to_string(primitive.material) + " does not exist");
    }
    // `defaultMaterial` may name a place that is still empty; readGlb fills it at the end when
    // some primitive came out with that number.
    out.material =
        primitive.material >= 0 ? static_cast<std::size_t>(primitive.material) : defaultMaterial;
    if (joints > 0) {
        out.skin =
            readSkinWeights(file, attribute("JOINTS_0"), attribute("WEIGHTS_0"), joints, count);
    }
    return out;
}

ModelMaterial readMaterial(const tinygltf::Model& file, const tinygltf::Material& material) {
    ModelMaterial out;
    const auto& pbr = material.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4) {
        const auto channel = [&](std::size_t i) {
            const double v = pbr.baseColorFactor[i];
            // A factor that is not finite becomes 1, which leaves that channel untinted, instead
            // of refusing the model.
            return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
        };
        out.baseColor = {channel(0), channel(1), channel(2), channel(3)};
    }
    if (std::isfinite(pbr.roughnessFactor)) {
        out.roughness = static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    }
    // The name written by writeMaterial comes first. Otherwise it is followed from the base colour
    // texture to its image, and a broken link on that way leaves the texture's name as it was,
    // without an error.
    if (material.extras.Has("texture") && material.extras.Get("texture").IsString()) {
        out.texture = material.extras.Get("texture").Get<std::string>();
    } else if (const int texture = pbr.baseColorTexture.index;
               texture >= 0 && static_cast<std::size_t>(texture) < file.textures.size()) {
        const int source = file.textures[static_cast<std::size_t>(texture)].source;
        if (source >= 0 && static_cast<std::size_t>(source) < file.images.size()) {
            const tinygltf::Image& image = file.images[static_cast<std::size_t>(source)];
            // An image exported with the model names its picture; the extension is not part of it.
            std::string name = image.name.empty() ? image.uri : image.name;
            name = name.substr(name.find_last_of('/') + 1);
            // With "props/wall.old.png" this leaves "wall.old". A name without a slash or a dot is
            // kept whole: `npos + 1` is 0 above, and a length of `npos` takes the rest here.
            out.texture = name.substr(0, name.find_last_of('.'));
        }
    }
    out.unlit = material.extensions.count(kUnlit) > 0;
    return out;
}

// A node's placement from its matrix (no shear) or its translation, rotation and scale.
void readPlacement(const tinygltf::Node& node, ModelNode& out) {
    const auto finite = [](const std::vector<double>& values) {
        // True for an empty list, so parts the node leaves out pass and keep the defaults below.
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    if (!finite(node.matrix) || !finite(node.translation) || !finite(node.rotation) ||
        !finite(node.scale)) {
        throw fault("node '" + node.name + "': a placement that is not finite");
    }
    std::array<double, 3> t{0, 0, 0}, s{1, 1, 1};
    std::array<double, 4> q{0, 0, 0, 1};
    // A matrix takes precedence: when there is one, the separate translation, rotation and scale
    // are not looked at.
    if (node.matrix.size() == 16) {
        const auto& m = node.matrix;  // column-major
        t = {m[12], m[13], m[14]};
        // The scale along an axis is the length of its column; dividing the columns by it leaves
        // the pure rotation that `r` reads.
        for (std::size_t c = 0; c < 3; ++c) s[c] = std::hypot(m[c * 4], m[c * 4 + 1], m[c * 4 + 2]);
        // A zero scale would make `r` divide by zero, and no rotation could be recovered from it.
        if (s[0] * s[1] * s[2] == 0) throw fault("node '" + node.name + "': a flat matrix");
        const auto r = [&](std::size_t row, std::size_t column) {
            return m[column * 4 + row] / s[column];
        };
        // The usual way from a rotation matrix to a quaternion: the branch is chosen so that the
        // part under the root is well above zero, since the other parts are divided by it. For no
        // rotation the trace is 3, k is 0.5 / 2 = 0.25 and w comes out as 0.25 / 0.25 = 1.
        const double trace = r(0, 0) + r(1, 1) + r(2, 2);
        if (trace > 0) {
            const double k = 0.5 / std::sqrt(trace + 1);
            q = {(r(2, 1) - r(1, 2)) * k, (r(0, 2) - r(2, 0)) * k, (r(1, 0) - r(0, 1)) * k,
                 0.25 / k};
        } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
            // A half turn about x has the diagonal 1, -1, -1 and a trace of -1, which the first
            // branch could not take. Here k is 2 * sqrt(4) = 4, so x is 1 and the other three are
            // 0. The next two branches do the same for y and z.
            const double k = 2 * std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2));
            q = {0.25 * k, (r(0, 1) + r(1, 0)) / k, (r(0, 2) + r(2, 0)) / k,
                 (r(2, 1) - r(1, 2)) / k};
        } else if (r(1, 1) > r(2, 2)) {
            const double k = 2 * std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2));
            q = {(r(0, 1) + r(1, 0)) / k, 0.25 * k, (r(1, 2) + r(2, 1)) / k,
                 (r(0, 2) - r(2, 0)) / k};
        } else {
            const double k = 2 * std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1));
            q = {(r(0, 2) + r(2, 0)) / k, (r(1, 2) + r(2, 1)) / k, 0.25 * k,
                 (r(1, 0) - r(0, 1)) / k};
        }
    } else {
        if (node.translation.size() == 3)
            t = {node.translation[0], node.translation[1], node.translation[2]};
        if (node.rotation.size() == 4) {
            q = {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]};
        }
        if (node.scale.size() == 3) s = {node.scale[0], node.scale[1], node.scale[2]};
    }
    // Mirrored in x: the translation's x and the rotation's y and z change sign.
    out.translation = {static_cast<float>(-t[0]), static_cast<float>(t[1]),
                       static_cast<float>(t[2])};
    // Normalised because the file's numbers need not have length one, and neither do values cut to
    // float.
    out.rotation = engine::Quat{static_cast<float>(q[0]), static_cast<float>(-q[1]),
                                static_cast<float>(-q[2]), static_cast<float>(q[3])}
                       .normalized();
    // Scale is not mirrored: a factor along x is the same whichever way x points.
    out.scale = {static_cast<float>(s[0]), static_cast<float>(s[1]), static_cast<float>(s[2])};
}

// The file's one skin with its joints as the model's node numbers (`newIndex`).
ModelSkin readSkin(const tinygltf::Model& file, const std::vector<int>& newIndex) {
    ModelSkin out;
    // No skin is no error: the model gets an empty one, whose joint count of 0 marks it as
    // unskinned.
    if (file.skins.empty()) return out;
    if (file.skins.size() > 1) {
        throw fault(std::to_string(file.skins.size()) + " skins: a model has one at most");
    }
    const tinygltf::Skin& skin = file.skins[0];
    if (skin.joints.empty()) throw fault("a skin without joints");
    if (skin.joints.size() > kMaxJoints) {
        throw fault("a skin of " + std::to_string(skin.joints.size()) + " joints, more than " +
                    std::to_string(kMaxJoints));
    }
    for (const int joint : skin.joints) {
        if (joint < 0 || static_cast<std::size_t>(joint) >= newIndex.size()) {
            throw fault("skin: joint node " + std::to_string(joint) + " does not exist");
        }
        // The order of the list is kept and just its node numbers change, because JOINTS_0 refers
        // to places in this list.
        out.joints.push_back(newIndex[static_cast<std::size_t>(joint)]);
    }
    out.inverseBind.resize(skin.joints.size());
    // The matrices are optional in glTF; without them each joint keeps a default-made Mat4.
    if (skin.inverseBindMatrices >= 0) {
        const std::vector<float> values =
            readFloats(file, skin.inverseBindMatrices, 16, "inverseBindMatrices", kMaxJoints);
        if (values.size() != skin.joints.size() * 16) {
            throw fault("inverseBindMatrices: not one for each of the " +
                        std::to_string(skin.joints.size()) + " joints");
        }
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            Mat4 m;
            // Mat4 holds its sixteen numbers in the file's order, so they are copied as they come,
            // as writeSkin also does.
            std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(j * 16), 16, m.m.begin());
            out.inverseBind[j] = mirroredMatrix(m);
        }
    }
    return out;
}

// A sampler's key times, finite and never going back.
std::vector<float> readTimes(const tinygltf::Model& file, int index) {
    std::vector<float> times = readFloats(file, index, 1, "animation input", kMaxKeys);
    if (times.empty()) throw fault("animation input: no keys");
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Equal neighbours are let through, so two keys may share a time; whoever divides by the
        // gap between keys has to allow for zero.
        if (times[i] < times[i - 1]) throw fault("animation input: times that go back");
    }
    return times;
}

// Makes one ClipChannel for each translation or rotation channel, its node renumbered to the
// model's order. Names, nodes and samplers are checked per channel, so a channel of a kind that is
// skipped is not checked at all.
ModelClip readClip(const tinygltf::Model& file, const tinygltf::Animation& animation,
                   const std::vector<int>& newIndex) {
    ModelClip out;
    out.name = animation.name;
    if (animation.extras.Has("loop") && animation.extras.Get("loop").IsBool()) {
        out.loop = animation.extras.Get("loop").Get<bool>();
    }
    const std::string name = "animation '" + animation.name + "'";
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const bool translation = channel.target_path == "translation";
        if (!translation && channel.target_path != "rotation") continue;  // scale and morphs
        if (channel.target_node < 0 ||
            static_cast<std::size_t>(channel.target_node) >= newIndex.size()) {
            throw fault(name + ": node " + std::to_string(channel.target_node) + " does not exist");
        }
        if (channel.sampler < 0 ||
            static_cast<std::size_t>(channel.sampler) >= animation.samplers.size()) {
            throw fault(name + ": sampler " + std::to_string(channel.sampler) + " does not exist");
        }
        const tinygltf::AnimationSampler& sampler =
            animation.samplers[static_cast<std::size_t>(channel.sampler)];
        // Such a sampler stores three values for each key, a layout that the one-for-one match
        // below does not cover.
        if (sampler.interpolation == "CUBICSPLINE") {
            throw fault(name + ": cubic-spline keys are not read");
        }
        ClipChannel read;
        read.node = newIndex[static_cast<std::size_t>(channel.target_node)];
        read.step = sampler.interpolation == "STEP";
        read.times = readTimes(file, sampler.input);
        const std::size_t keys = read.times.size();
        const int per = translation ? 3 : 4;
        const std::vector<float> values =
            readFloats(file, sampler.output, per, "animation output", kMaxKeys);
        // Keys and values are paired by position, so a missing or surplus value refuses the clip
        // instead of shifting the rest.
        if (values.size() != keys * static_cast<std::size_t>(per)) {
            throw fault(name + ": not one value for each of the " + std::to_string(keys) +
                        " key times");
        }
        for (std::size_t k = 0; k < keys; ++k) {
            const float* v = &values[k * static_cast<std::size_t>(per)];
            if (translation) {
                read.translations.push_back({-v[0], v[1], v[2]});
            } else {
                // The mirroring that writeClip does, done again, which restores the engine's axes.
                read.rotations.push_back(engine::Quat{v[0], -v[1], -v[2], v[3]}.normalized());
            }
        }
        // The clip lasts until the last key of its longest channel; skipped channels do not
        // lengthen it.
        out.length = std::max(out.length, read.times.back());
        out.channels.push_back(std::move(read));
    }
    return out;
}

}  // namespace

// Writes materials, nodes with their meshes, the skin and the clips in that order, and returns the
// file's bytes. The node numbers of the model are kept, so parents, joints and clip channels stay
// valid as they are.
std::string writeGlb(const Model& model) {
    tinygltf::Model file;
    file.asset.version = "2.0";
    file.asset.generator = "Dunmere model generator";
    // The one buffer that BinWriter appends to, which must be there before the first primitive is
    // written.
    file.buffers.emplace_back();
    BinWriter bin(file);
    for (const ModelMaterial& material : model.materials) {
        file.materials.push_back(writeMaterial(material));
        // All materials share one extension, so the list is either empty or complete, and the
        // empty test keeps the name from going in twice.
        if (material.unlit && file.extensionsUsed.empty()) file.extensionsUsed.push_back(kUnlit);
    }
    tinygltf::Scene scene;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        tinygltf::Node out;
        out.name = node.name;
        const engine::Vec3 t = node.translation;
        const engine::Quat q = node.rotation;
        // A part of the placement that is at its default is left out, as glTF reads a missing one
        // the same way.
        if (!(t == engine::Vec3{})) out.translation = {-t.x, t.y, t.z};
        if (!(q == engine::Quat::identity())) out.rotation = {q.x, -q.y, -q.z, q.w};
        if (!(node.scale == engine::Vec3::one()))
            out.scale = {node.scale.x, node.scale.y, node.scale.z};
        if (!node.primitives.empty()) {
            // The first primitive speaks for the whole node. Number 0 is the model's one skin,
            // added after the nodes, so a model with skinned primitives needs joints in its skin.
            if (!node.primitives.front().skin.empty()) out.skin = 0;
            tinygltf::Mesh mesh;
            mesh.name = node.name;
            for (const ModelPrimitive& primitive : node.primitives) {
                mesh.primitives.push_back(writePrimitive(primitive, bin, file));
            }
            file.meshes.push_back(std::move(mesh));
            out.mesh = static_cast<int>(file.meshes.size() - 1);
        }
        file.nodes.push_back(std::move(out));
        // The parent must already be in the file, so the model has to list parents before their
        // children, the order in which readGlb returns them. Nodes without a parent become the
        // scene's roots.
        if (node.parent >= 0) {
            file.nodes[static_cast<std::size_t>(node.parent)].children.push_back(
                static_cast<int>(i));
        } else {
            scene.nodes.push_back(static_cast<int>(i));
        }
    }
    if (!model.skin.joints.empty()) writeSkin(model.skin, bin, file);
    for (const ModelClip& clip : model.clips) writeClip(clip, bin, file);
    file.scenes.push_back(std::move(scene));
    file.defaultScene = 0;
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    try {
        // The two flags ask for compact JSON and for the binary container.
        writer.WriteGltfSceneToStream(&file, out, false, true);
    } catch (const std::exception& error) {
        // The file's JSON names the model's parts and clips: a name that is not UTF-8, from a
        // damaged description, cannot be written, and the model is refused like a bad one.
        throw std::runtime_error(std::string("the model cannot be written: ") + error.what());
    }
    return out.str();
}

// Goes from the container to tinygltf's model and then to ours: materials, node order, skin, nodes
// with their primitives, clips. The order matters, as the later parts use the numbering and counts
// made by the earlier ones.
Model readGlb(std::string_view bytes) {
    // Comes first so that tinygltf starts from a sound container. It also proves the size equal to
    // a 32-bit word of the header, so the cast to `unsigned int` below loses nothing.
    checkContainer(bytes);
    tinygltf::TinyGLTF loader;
    // The pictures a file names are the texture library's: none is decoded here.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    // A file may name no other: every path it gives is one that does not exist.
    loader.SetFsCallbacks(
        {[](const std::string&, void*) { return false; },
         [](const std::string& path, void*) { return path; },
         [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; },
         [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
             return false;
         },
         nullptr});
    tinygltf::Model file;
    std::string error, warning;
    bool loaded = false;
    try {
        loaded = loader.LoadBinaryFromMemory(&file, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()));
    } catch (const std::exception& thrown) {
        error = thrown.what();  // the JSON reader's own complaint
    }
    if (!loaded) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        throw fault(error.empty() ? "not a glTF file tinygltf can read" : error);
    }
    if (file.nodes.size() > kMaxNodes) {
        throw fault(std::to_string(file.nodes.size()) + " nodes, more than " +
                    std::to_string(kMaxNodes));
    }
    Model model;
    for (const tinygltf::Material& material : file.materials) {
        model.materials.push_back(readMaterial(file, material));
    }
    // Primitives without a material share a plain one, after the file's own.
    const std::size_t plain = model.materials.size();
    bool plainUsed = false;
    // Each node once, a parent before its children: the roots, then down the tree.
    std::vector<int> parents(file.nodes.size(), -2);  // -2: not reached yet
    std::vector<int> order;
    for (std::size_t i = 0; i < file.nodes.size(); ++i) {
        for (const int child : file.nodes[i].children) {
            if (child < 0 || static_cast<std::size_t>(child) >= file.nodes.size()) {
                throw fault("node " + std::to_string(i) + " has a child that does not exist");
            }
            // A child listed twice under one node is caught here as well. With one parent at most
            // for each node, the walk below reaches none of them twice.
            if (parents[static_cast<std::size_t>(child)] != -2) {
                throw fault("node " + std::to_string(child) + " has two parents");
            }
            parents[static_cast<std::size_t>(child)] = static_cast<int>(i);
        }
    }
    // From the file's node numbers to the model's; the skin and the clips use it to follow the
    // reordering.
    std::vector<int> newIndex(file.nodes.size(), -1);
    for (std::size_t i = 0; i < file.nodes.size(); ++i) {
        if (parents[i] == -2) order.push_back(static_cast<int>(i));
    }
    // The list grows while it is walked, level by level. With nodes 1 and 2 as roots and 0 a child
    // of 2, the order is 1, 2, 0, so node 0 gets the new number 2 and its parent the number 1.
    for (std::size_t next = 0; next < order.size(); ++next) {
        newIndex[static_cast<std::size_t>(order[next])] = static_cast<int>(next);
        for (const int child : file.nodes[static_cast<std::size_t>(order[next])].children) {
            order.push_back(child);
        }
    }
    // Nodes in a ring all have a parent, so none starts the walk and none is reached: the list
    // comes out short.
    if (order.size() != file.nodes.size()) throw fault("nodes that are their own ancestors");
    // After the numbering, which it needs, and before the nodes, whose skinned primitives need its
    // joint count.
    model.skin = readSkin(file, newIndex);
    std::size_t vertices = 0, indices = 0;
    for (const int index : order) {
        const tinygltf::Node& node = file.nodes[static_cast<std::size_t>(index)];
        ModelNode out;
        out.name = node.name;
        const int parent = parents[static_cast<std::size_t>(index)];
        // Smaller than the node's own new number, so one pass from front to back can combine each
        // placement with its parent's.
        out.parent = parent >= 0 ? newIndex[static_cast<std::size_t>(parent)] : -1;
        readPlacement(node, out);
        if (node.mesh >= static_cast<int>(file.meshes.size())) {
            throw fault("node '" + node.name + "': mesh " + std::to_string(node.mesh) +
                        " does not exist");
        }
        if (node.skin >= static_cast<int>(file.skins.size())) {
            throw fault("node '" + node.name + "': skin " + std::to_string(node.skin) +
                        " does not exist");
        }
        // A node without a skin passes 0, and its primitives' joints and weights are then not
        // read, even if present.
        const std::size_t joints = node.skin >= 0 ? model.skin.joints.size() : 0;
        if (node.mesh >= 0) {
            for (const tinygltf::Primitive& primitive :
                 file.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
                // A mesh used by several nodes is read again for each of them, and each reading
                // counts towards the limits.
                out.primitives.push_back(readPrimitive(file, primitive, plain, joints));
                vertices += out.primitives.back().vertices.size();
                indices += out.primitives.back().indices.size();
                plainUsed = plainUsed || out.primitives.back().material == plain;
                // Each accessor has its own limit; this one stops many primitives from adding up.
                // It is tested after each primitive, so the total can be exceeded by one of them
                // at most.
                if (vertices > kMaxVertices || indices > kMaxIndices) {
                    throw fault("more than " + std::to_string(kMaxVertices) + " vertices or " +
                                std::to_string(kMaxIndices) + " indices in all");
                }
            }
        }
        model.nodes.push_back(std::move(out));
    }
    // Added last and just when needed: it lands at the number `plain`, which the primitives
    // already carry, and the file's own materials keep their numbers.
    if (plainUsed) model.materials.emplace_back();
    // An empty model is refused, so a caller can count on at least one triangle.
    if (indices == 0) throw fault("no triangles");
    if (file.animations.size() > kMaxClips) {
        throw fault(std::to_string(file.animations.size()) + " animations, more than " +
                    std::to_string(kMaxClips));
    }
    std::size_t channels = 0;
    for (const tinygltf::Animation& animation : file.animations) {
        // Counts the channels as the file lists them, including the kinds readClip skips, and
        // checks the total before the clip is read.
        channels += animation.channels.size();
        if (channels > kMaxChannels) {
            throw fault("more than " + std::to_string(kMaxChannels) + " animation channels");
        }
        model.clips.push_back(readClip(file, animation, newIndex));
    }
    return model;
}

}  // namespace client
