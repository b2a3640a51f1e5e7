#include "client/model/ModelLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace client {

namespace {

namespace fs = std::filesystem;

using Poses = std::unordered_map<std::string, Pose>;

// Every value of the parts, and of a figure's poses, that shapes the model, numbers exact
// (hexadecimal floats).
std::string describe(const Mesh& mesh, const Poses& poses) {
    std::ostringstream out;
    out << std::hexfloat << "generator " << kModelGeneratorVersion << '\n';
    const auto vec = [&](engine::Vec3 v) { out << v.x << ' ' << v.y << ' ' << v.z << ' '; };
    for (const MeshPart& p : mesh.parts) {
        out << static_cast<int>(p.shape) << ' ' << p.limb << '|';
        vec(p.joint), vec(p.center), vec(p.size), vec(p.turn);
        out << p.color.r << ' ' << p.color.g << ' ' << p.color.b << ' ' << p.color.a << ' '
            << p.roughness << ' ' << p.texture << '|' << p.unlit << ' ' << p.radius << ' '
            << p.taper << ' ' << p.segments << ' ' << p.noise << ' ' << p.seed << ' '
            << static_cast<int>(p.normals) << " profile";
        for (const Point2 q : p.profile) out << ' ' << q.x << ' ' << q.y;
        out << " path ";
        for (const engine::Vec3 q : p.path) vec(q);
        out << '\n';
    }
    if (std::none_of(mesh.parts.begin(), mesh.parts.end(),
                     [](const MeshPart& p) { return !p.limb.empty(); })) {
        return out.str();
    }
    out << "skeleton " << mesh.skeleton.name << ' ' << mesh.skeleton.blend;
    for (const SkeletonJoint& joint : mesh.skeleton.joints) {
        out << ' ' << joint.name << ' ' << joint.parent << ' ';
        vec(joint.at);
    }
    out << '\n';
    const std::map<std::string, const Pose*> sorted = [&] {
        std::map<std::string, const Pose*> byName;
        for (const auto& [name, pose] : poses) byName[name] = &pose;
        return byName;
    }();
    for (const auto& [name, pose] : sorted) {
        out << "pose " << name << ' ' << pose->period << ' ' << pose->lift << ' ' << pose->tilt
            << ' ' << pose->roll << ' ' << pose->once << ' ' << pose->pulse;
        const std::map<std::string, LimbMotion> limbs(pose->limbs.begin(), pose->limbs.end());
        for (const auto& [limb, m] : limbs) {
            out << ' ' << limb << ' ' << m.angle << ' ' << m.swing << ' ' << m.phase;
        }
        out << '\n';
    }
    return out.str();
}

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hashName(const std::string& text) {
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hashOf(text)));
    return name;
}

// The model of a file, or the reason it is refused; `key` is the hash of its bytes.
Model readModelFile(const fs::path& file, std::uint64_t* key = nullptr) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw std::runtime_error("cannot be read: " + error.message());
    if (size > kMaxModelFileBytes) {
        throw std::runtime_error("larger than " + std::to_string(kMaxModelFileBytes >> 20) +
                                 " MiB");
    }
    const std::optional<std::string> bytes = engine::files::readAllText(file);
    if (!bytes) throw std::runtime_error("cannot be read");
    if (key) *key = hashOf(*bytes);
    return readGlb(*bytes);
}

// A made model's shapes carry coordinates that run over each face whatever its size (kept in its
// file for whoever paints it); the texture is laid in metres instead, so that a crate and a
// field scaled from one box show the grain at one size.
Model laidInMetres(Model model) {
    for (ModelNode& node : model.nodes) {
        for (ModelPrimitive& primitive : node.primitives) primitive.uvs = false;
    }
    return model;
}

// The made model of a description: from the cache when it holds it, else made and kept there.
// Without a cache folder the model is made at every start.
Model madeModel(const Mesh& mesh, const Poses& poses, const fs::path& cacheFile, engine::Log& log,
                bool& fromCache) {
    fromCache = false;
    if (cacheFile.empty()) return readGlb(writeGlb(buildModel(mesh, poses)));
    if (engine::files::exists(cacheFile)) {
        try {
            Model model = readModelFile(cacheFile);
            fromCache = true;
            return model;
        } catch (const std::exception& refused) {
            log.warning("models: " + cacheFile.string() + ": " + refused.what() + "; made again");
        }
    }
    const std::string bytes = writeGlb(buildModel(mesh, poses));
    // Read back as any file is, so what is drawn is what the file holds, and only a file that
    // reads is kept.
    Model model = readGlb(bytes);
    if (!engine::files::ensureFolder(cacheFile.parent_path()) ||
        !engine::files::writeAllText(cacheFile, bytes)) {
        log.warning("models: cannot write " + cacheFile.string() +
                    "; the model is made again at the next start");
    }
    return model;
}

// Made models no description has asked for in a week: another version of the game that shares
// the folder may still read a younger one.
void removeStale(const fs::path& cache, const std::set<fs::path>& used) {
    const auto weekAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 7);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(cache, error)) {
        if (entry.path().extension() == ".glb" && !used.count(entry.path()) &&
            entry.last_write_time(error) < weekAgo) {
            fs::remove(entry.path(), error);
        }
    }
}

}  // namespace

ModelLibrary ModelLibrary::load(const MeshLibrary& meshes, const ModelFolders& folders,
                                engine::Log& log) {
    const auto started = std::chrono::steady_clock::now();
    int dropped = 0, read = 0, made = 0;
    ModelLibrary library;
    // By key, so that the entries and their batches come in the same order at every start.
    const std::map<std::string, const Mesh*> sorted = [&] {
        std::map<std::string, const Mesh*> out;
        for (const auto& [key, mesh] : meshes.meshes()) out[key] = &mesh;
        return out;
    }();
    std::unordered_map<std::string, std::size_t> byDescription;
    std::set<fs::path> used;
    for (const auto& [key, mesh] : sorted) {
        const fs::path file = folders.dropped / (key + ".glb");
        if (!folders.dropped.empty() && engine::files::staysInside(folders.dropped, key + ".glb") &&
            engine::files::exists(file)) {
            try {
                library.byKey_[key] = library.entries_.size();
                std::uint64_t bytesKey = 0;
                Model model = readModelFile(file, &bytesKey);
                library.entries_.push_back({std::move(model), 0, bytesKey});
                ++dropped;
                log.info("models: " + key + " from " + file.string());
                continue;
            } catch (const std::exception& refused) {
                library.byKey_.erase(key);
                log.warning("models: " + file.string() + ": " + refused.what() +
                            "; the made model is drawn instead");
            }
        }
        const std::string description = describe(*mesh, meshes.poses());
        if (const auto same = byDescription.find(description); same != byDescription.end()) {
            library.byKey_[key] = same->second;
            continue;
        }
        const fs::path cacheFile =
            folders.cache.empty() ? fs::path() : folders.cache / (hashName(description) + ".glb");
        used.insert(cacheFile);
        byDescription[description] = library.entries_.size();
        library.byKey_[key] = library.entries_.size();
        bool fromCache = false;
        try {
            library.entries_.push_back(
                {laidInMetres(madeModel(*mesh, meshes.poses(), cacheFile, log, fromCache)), 0,
                 hashOf(description)});
        } catch (const std::exception& refused) {
            // Parts that make nothing to draw (all of no size): the marker box shows where.
            log.warning("models: mesh '" + key + "' makes no model (" + refused.what() +
                        "); a marker box is drawn instead");
            library.entries_.push_back({buildModel(MeshLibrary::markerBox()), 0,
                                        hashOf(describe(MeshLibrary::markerBox(), {}))});
        }
        ++(fromCache ? read : made);
    }
    if (!folders.cache.empty()) removeStale(folders.cache, used);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    log.info("models: " + std::to_string(read) + " read from the cache, " + std::to_string(made) +
             " made, " + std::to_string(dropped) + " dropped in, in " + std::to_string(ms) + " ms");
    for (Entry& entry : library.entries_) {
        entry.firstBatch = library.batches_.size();
        for (const ModelNode& node : entry.model.nodes) {
            for (const ModelPrimitive& primitive : node.primitives) {
                library.batches_.push_back(
                    {&primitive, &entry.model.materials.at(primitive.material), &entry.model});
            }
        }
    }
    return library;
}

const Model* ModelLibrary::model(const Mesh& mesh, std::size_t* firstBatch,
                                 std::uint64_t* key) const {
    const auto found = byKey_.find(mesh.key);
    if (found == byKey_.end()) return nullptr;
    const Entry& entry = entries_[found->second];
    if (firstBatch) *firstBatch = entry.firstBatch;
    if (key) *key = entry.key;
    return &entry.model;
}

}  // namespace client
