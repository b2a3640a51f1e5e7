/*
 * Reads mesh and pose descriptions from two XML files into tables and looks them up by name. load
 * is the way in: it runs readMeshes and then readPoses, and a runtime_error from either goes into
 * damaged_ instead of to the caller. The small readers turn one node each into a plain struct,
 * pulling some values into range and throwing on others, so one bad part costs the whole mesh
 * table. Meshes are built in file order, and one may copy only those before it. Lookups return
 * null for an unknown name.
 */
#include "client/MeshLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "client/XmlFile.h"

namespace client {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

engine::Vec3 vec3(const pugi::xml_node& node, const char* name, engine::Vec3 fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    std::istringstream in(attribute.value());
    engine::Vec3 v;
    in >> v.x;
    if (!(in >> v.y)) return {v.x, v.x, v.x};  // one number: the same on every axis
    in >> v.z;
    return v;
}

engine::Color color(const pugi::xml_node& node) {
    std::istringstream in(node.attribute("color").as_string("255 255 255"));
    int r = 255, g = 255, b = 255, a = 255;
    in >> r >> g >> b;
    // The read can store 0 in a when it fails, so a colour of three numbers needs the 255 set
    // again to stay opaque.
    if (!(in >> a)) a = 255;
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return engine::Color::fromBytes(byte(r), byte(g), byte(b), byte(a));
}

Shape shape(const pugi::xml_node& node, const std::string& file) {
    static constexpr std::pair<const char*, Shape> kShapes[] = {
        {"box", Shape::Box},     {"sphere", Shape::Sphere},   {"cylinder", Shape::Cylinder},
        {"lathe", Shape::Lathe}, {"extrude", Shape::Extrude}, {"sweep", Shape::Sweep}};
    const std::string name = node.attribute("shape").as_string("box");
    for (const auto& [text, value] : kShapes) {
        if (name == text) return value;
    }
    throw std::runtime_error(file + ": unknown shape '" + name + "'");
}

Normals normals(const pugi::xml_node& node, const std::string& file) {
    const std::string name = node.attribute("normals").as_string("shape");
    if (name == "shape") return Normals::Shape;
    if (name == "flat") return Normals::Flat;
    if (name == "smooth") return Normals::Smooth;
    throw std::runtime_error(file + ": normals '" + name + "' are none of shape, flat, smooth");
}

// "x y, x y, ...": points separated by commas, each of `count` numbers.
std::vector<std::vector<float>> points(const pugi::xml_node& node, const char* name, int count,
                                       const std::string& file) {
    std::vector<std::vector<float>> out;
    std::istringstream list(node.attribute(name).as_string());
    std::string item;
    // "0 0, 1 2" with a count of 2 gives two points. A missing attribute reads as empty text and
    // gives no points, a comma at the very end adds none, and numbers past `count` in an item are
    // ignored.
    while (std::getline(list, item, ',')) {
        std::istringstream in(item);
        std::vector<float> point(static_cast<std::size_t>(count));
        for (float& value : point) {
            if (!(in >> value) || !std::isfinite(value)) {
                throw std::runtime_error(file + ": " + name + " point '" + item + "' needs " +
                                         std::to_string(count) + " numbers");
            }
        }
        out.push_back(std::move(point));
    }
    return out;
}

// The fewest points each shape needs in its list.
void requirePoints(const MeshPart& part, const std::string& file) {
    // A lathe needs a line to turn, an extrusion an area to push out and a sweep a stretch to
    // follow. The other shapes pass unchecked.
    const auto need = [&](std::size_t have, std::size_t least, const char* what) {
        if (have < least) {
            throw std::runtime_error(file + ": a " + what + " needs at least " +
                                     std::to_string(least) + " points");
        }
    };
    if (part.shape == Shape::Lathe) need(part.profile.size(), 2, "lathe's profile");
    if (part.shape == Shape::Extrude) need(part.profile.size(), 3, "extrusion's profile");
    if (part.shape == Shape::Sweep) need(part.path.size(), 2, "sweep's path");
}

// Meshes are kept by name, and by name and texture for the looks a texture gives a mesh.
std::string key(std::string_view name, std::string_view texture) {
    // Mesh "crate" with texture "wood" is kept as "crate@wood", without a texture as "crate".
    // readMeshes and mesh both use this, so the stored and sought keys agree.
    std::string joined(name);
    if (!texture.empty()) joined.append("@").append(texture);
    return joined;
}

// A <Part> of a mesh in `source`.
MeshPart readPart(const pugi::xml_node& p, const XmlFile& source) {
    const std::string file = source.at(p);
    MeshPart part;
    part.shape = shape(p, file);
    part.limb = p.attribute("limb").as_string();
    part.joint = vec3(p, "joint", {});
    part.center = vec3(p, "center", {});
    part.size = vec3(p, "size", engine::Vec3::one());
    part.turn = vec3(p, "turn", {});
    part.color = color(p);
    // Here and below, a number left out keeps MeshPart's own default, passed as the fallback, and
    // one out of range is pulled in rather than refused.
    part.roughness = std::clamp(p.attribute("roughness").as_float(part.roughness), 0.0f, 1.0f);
    part.texture = p.attribute("texture").as_string();
    part.unlit = p.attribute("unlit").as_bool();
    for (const auto& point : points(p, "profile", 2, file)) {
        part.profile.push_back({point[0], point[1]});
    }
    for (const auto& point : points(p, "path", 3, file)) {
        part.path.push_back({point[0], point[1], point[2]});
    }
    part.radius = std::max(0.001f, p.attribute("radius").as_float(part.radius));
    part.taper = std::clamp(p.attribute("taper").as_float(part.taper), 0.0f, 1.0f);
    // A round shape needs three sides; more than 64 is no longer low-poly.
    part.segments = std::clamp(p.attribute("segments").as_int(0), 0, 64);
    // 0 means the part gives no count and is left as it is; a negative number also ends at 0,
    // while 1 and 2 become 3 and 100 becomes 64.
    if (part.segments > 0) part.segments = std::max(part.segments, 3);
    part.noise = std::clamp(p.attribute("noise").as_float(0), 0.0f, 0.5f);
    part.seed = p.attribute("seed").as_int(0);
    part.normals = normals(p, file);
    requirePoints(part, file);
    return part;
}

// A <Skeleton> of joints, each parent before its children.
Skeleton readSkeleton(const pugi::xml_node& node, const XmlFile& source) {
    Skeleton skeleton;
    skeleton.name = node.attribute("name").as_string();
    skeleton.blend = std::max(0.001f, node.attribute("blend").as_float(skeleton.blend));
    for (const pugi::xml_node j : node.children("Joint")) {
        SkeletonJoint joint{j.attribute("name").as_string(), -1, vec3(j, "at", {})};
        if (const char* parent = j.attribute("parent").as_string(nullptr)) {
            // Only joints already in the list are searched, so a parent's index is always below
            // its child's and no joint can hang from itself or in a loop. A single pass in list
            // order therefore meets each parent before its children.
            const auto found =
                std::find_if(skeleton.joints.begin(), skeleton.joints.end(),
                             [&](const SkeletonJoint& s) { return s.name == parent; });
            if (found == skeleton.joints.end()) {
                throw std::runtime_error(source.at(j) + ": joint '" + joint.name +
                                         "' hangs from '" + parent +
                                         "', which comes later or not at all");
            }
            joint.parent = static_cast<int>(found - skeleton.joints.begin());
        }
        skeleton.joints.push_back(std::move(joint));
    }
    if (skeleton.joints.empty() || skeleton.joints.size() > 64) {
        throw std::runtime_error(source.at(node) + ": a skeleton has 1 to 64 joints");
    }
    return skeleton;
}

// A <Pose>: how a clip moves each limb.
Pose readPose(const pugi::xml_node& node) {
    Pose pose;
    pose.period = std::max(0.05f, node.attribute("period").as_float(1));
    pose.lift = node.attribute("lift").as_float();
    pose.tilt = node.attribute("tilt").as_float();
    pose.roll = node.attribute("roll").as_float();
    pose.once = std::max(0.0f, node.attribute("once").as_float());
    pose.pulse = node.attribute("pulse").as_bool();
    for (const pugi::xml_node limb : node.children("Limb")) {
        pose.limbs[limb.attribute("name").as_string()] = {limb.attribute("angle").as_float(),
                                                          limb.attribute("swing").as_float(),
                                                          limb.attribute("phase").as_float()};
    }
    return pose;
}

}  // namespace

Mesh MeshLibrary::markerBox() {
    // A single magenta part centred half a unit up, built in code so that it needs no file.
    MeshPart box;
    box.center = {0, 0.5f, 0};
    box.color = engine::Color::fromBytes(255, 0, 255);
    Mesh marker;
    marker.key = kUnknown;
    marker.parts = {box};
    return marker;
}

MeshLibrary MeshLibrary::load(const std::filesystem::path& folder) {
    MeshLibrary library;
    try {
        library.readMeshes(XmlFile(folder / "Meshes.xml", "Meshes"));
    } catch (const std::runtime_error& error) {
        // An error can come after some meshes were stored; they are dropped, so a damaged file
        // gives the marker alone rather than part of its meshes.
        library.meshes_.clear();
        library.damaged_.emplace_back(error.what());
    }
    // Runs whether or not the file was read, so kUnknown can always be looked up after load; a
    // mesh of that name in the file takes precedence.
    if (!library.meshes_.count(kUnknown)) library.meshes_[kUnknown] = markerBox();

    try {
        library.readPoses(XmlFile(folder / "Poses.xml", "Poses"));
    } catch (const std::runtime_error& error) {
        library.damaged_.emplace_back(error.what());
    }
    return library;
}

void MeshLibrary::readMeshes(const XmlFile& source) {
    // The skeletons come first, so a mesh may name one that stands later in the file. Each mesh
    // takes its own copy, and this table ends with the function.
    std::unordered_map<std::string, Skeleton> skeletons;
    for (const pugi::xml_node node : source.root().children("Skeleton")) {
        skeletons[node.attribute("name").as_string()] = readSkeleton(node, source);
    }
    for (const pugi::xml_node node : source.root().children("Mesh")) {
        Mesh mesh;
        // The copy brings the base's parts, pose, skeleton and far settings. The attributes below
        // replace only what the node gives, by passing the copied value as the fallback, and its
        // own parts are added after the base's: a base of 3 parts and a node with 2 make 5.
        if (const char* like = node.attribute("like").as_string(nullptr)) {
            const Mesh* base = this->mesh(like);
            if (!base) {
                throw std::runtime_error(source.at(node) + ": mesh '" +
                                         node.attribute("name").as_string() + "' is like '" + like +
                                         "', which comes later or not at all");
            }
            mesh = *base;
        }
        mesh.pose = node.attribute("pose").as_string(mesh.pose.c_str());
        if (const char* skeleton = node.attribute("skeleton").as_string(nullptr)) {
            const auto found = skeletons.find(skeleton);
            if (found == skeletons.end()) {
                throw std::runtime_error(source.at(node) + ": mesh '" +
                                         node.attribute("name").as_string() + "' names skeleton '" +
                                         skeleton + "', which is not there");
            }
            mesh.skeleton = found->second;
        }
        mesh.far = node.attribute("far").as_string(mesh.far.c_str());
        mesh.farFrom = std::max(0.0f, node.attribute("farFrom").as_float(mesh.farFrom));
        for (const pugi::xml_node p : node.children("Part")) {
            mesh.parts.push_back(readPart(p, source));
        }
        // Set after the copy, or the mesh would carry its base's key.
        mesh.key = key(node.attribute("name").as_string(), node.attribute("texture").as_string());
        std::string meshKey = mesh.key;
        // A repeated key replaces the earlier mesh, though meshes already made like it keep their
        // copy.
        meshes_[meshKey] = std::move(mesh);
    }
}

void MeshLibrary::readPoses(const XmlFile& source) {
    const pugi::xml_node root = source.root();
    for (const pugi::xml_node node : root.children("Pose")) {
        std::string key = lower(node.attribute("clip").as_string());
        // A pose may be for one skeleton: clip "Run" with skeleton "biped" is kept as "run@biped".
        // Only the clip is lowered.
        if (const char* skeleton = node.attribute("skeleton").as_string(nullptr)) {
            key.append("@").append(skeleton);
        }
        poses_[key] = readPose(node);
    }
    for (const pugi::xml_node node : root.children("Alias")) {
        // Both sides are lowered, since clipName looks up a lowered name and its result serves as
        // a pose key.
        aliases_[lower(node.attribute("name").as_string())] =
            lower(node.attribute("clip").as_string());
    }
    // A missing Parameters element gives a null node with no children, so no rules are added.
    // Otherwise the rules keep the file's order.
    for (const pugi::xml_node node : root.child("Parameters").children("When")) {
        rules_.push_back({node.attribute("clip").as_string(), node.attribute("bool").as_string(),
                          node.attribute("float").as_string(), node.attribute("above").as_float()});
    }
}

const Mesh* MeshLibrary::mesh(std::string_view name, std::string_view texture) const {
    // A texture with no look of its own falls back to the plain mesh: "crate" with "moss" tries
    // "crate@moss", then "crate".
    if (!texture.empty()) {
        if (const auto found = meshes_.find(key(name, texture)); found != meshes_.end()) {
            return &found->second;
        }
    }
    const auto found = meshes_.find(std::string(name));
    return found == meshes_.end() ? nullptr : &found->second;
}

std::string MeshLibrary::clipName(std::string_view clip) const {
    std::string key = lower(clip);
    // One step only: an alias of an alias is not followed, so an alias must name the clip itself.
    // A name with no alias comes back lowered.
    if (const auto alias = aliases_.find(key); alias != aliases_.end()) key = alias->second;
    return key;
}

const Pose* MeshLibrary::pose(std::string_view clip) const {
    const auto found = poses_.find(clipName(clip));
    return found == poses_.end() ? nullptr : &found->second;
}

}  // namespace client
