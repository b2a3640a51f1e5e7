#include "client/MeshLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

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
    if (!(in >> a)) a = 255;
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return engine::Color::fromBytes(byte(r), byte(g), byte(b), byte(a));
}

Shape shape(const pugi::xml_node& node, const std::string& file) {
    const std::string name = node.attribute("shape").as_string("box");
    if (name == "box") return Shape::Box;
    if (name == "sphere") return Shape::Sphere;
    if (name == "cylinder") return Shape::Cylinder;
    throw std::runtime_error(file + ": unknown shape '" + name + "'");
}

pugi::xml_document open(const std::filesystem::path& path) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        throw std::runtime_error(path.string() + ": " + parsed.description() + " at byte " +
                                 std::to_string(parsed.offset));
    }
    return document;
}

// Meshes are kept by name, and by name and texture for the looks a texture gives a mesh.
std::string key(std::string_view name, std::string_view texture) {
    std::string joined(name);
    if (!texture.empty()) joined.append("@").append(texture);
    return joined;
}

// A <Part> of a mesh in `file`.
MeshPart readPart(const pugi::xml_node& p, const std::string& file) {
    MeshPart part;
    part.shape = shape(p, file);
    part.limb = p.attribute("limb").as_string();
    part.joint = vec3(p, "joint", {});
    part.center = vec3(p, "center", {});
    part.size = vec3(p, "size", engine::Vec3::one());
    part.color = color(p);
    part.unlit = p.attribute("unlit").as_bool();
    return part;
}

// A <Pose>: how a clip moves each limb.
Pose readPose(const pugi::xml_node& node) {
    Pose pose;
    pose.period = std::max(0.05f, node.attribute("period").as_float(1));
    pose.lift = node.attribute("lift").as_float();
    pose.tilt = node.attribute("tilt").as_float();
    for (const pugi::xml_node limb : node.children("Limb")) {
        pose.limbs[limb.attribute("name").as_string()] = {limb.attribute("angle").as_float(),
                                                          limb.attribute("swing").as_float(),
                                                          limb.attribute("phase").as_float()};
    }
    return pose;
}

}  // namespace

MeshLibrary MeshLibrary::load(const std::filesystem::path& folder) {
    MeshLibrary library;
    const std::filesystem::path meshesFile = folder / "Meshes.xml";
    const pugi::xml_document meshes = open(meshesFile);
    for (const pugi::xml_node node : meshes.child("Meshes").children("Mesh")) {
        Mesh mesh;
        if (const char* like = node.attribute("like").as_string(nullptr)) {
            const Mesh* base = library.mesh(like);
            if (!base) {
                throw std::runtime_error(meshesFile.string() + ": mesh '" +
                                         node.attribute("name").as_string() + "' is like '" + like +
                                         "', which comes later or not at all");
            }
            mesh = *base;
        }
        mesh.pose = node.attribute("pose").as_string(mesh.pose.c_str());
        for (const pugi::xml_node p : node.children("Part")) {
            mesh.parts.push_back(readPart(p, meshesFile.string()));
        }
        library.meshes_[key(node.attribute("name").as_string(),
                            node.attribute("texture").as_string())] = std::move(mesh);
    }

    const pugi::xml_document poses = open(folder / "Poses.xml");
    const pugi::xml_node root = poses.child("Poses");
    for (const pugi::xml_node node : root.children("Pose")) {
        library.poses_[lower(node.attribute("clip").as_string())] = readPose(node);
    }
    for (const pugi::xml_node node : root.children("Alias")) {
        library.aliases_[lower(node.attribute("name").as_string())] =
            lower(node.attribute("clip").as_string());
    }
    for (const pugi::xml_node node : root.child("Parameters").children("When")) {
        library.rules_.push_back(
            {node.attribute("clip").as_string(), node.attribute("bool").as_string(),
             node.attribute("float").as_string(), node.attribute("above").as_float()});
    }
    return library;
}

const Mesh* MeshLibrary::mesh(std::string_view name, std::string_view texture) const {
    if (!texture.empty()) {
        if (const auto found = meshes_.find(key(name, texture)); found != meshes_.end()) {
            return &found->second;
        }
    }
    const auto found = meshes_.find(std::string(name));
    return found == meshes_.end() ? nullptr : &found->second;
}

const Pose* MeshLibrary::pose(std::string_view clip) const {
    std::string key = lower(clip);
    if (const auto alias = aliases_.find(key); alias != aliases_.end()) key = alias->second;
    const auto found = poses_.find(key);
    return found == poses_.end() ? nullptr : &found->second;
}

void MeshLibrary::partMatrices(const Mesh& mesh, const Pose* pose, float time,
                               std::vector<Mat4>& out) {
    out.clear();
    Mat4 body;
    if (pose && (pose->lift != 0 || pose->tilt != 0)) {
        body = Mat4::trs({0, pose->lift, 0}, engine::Quat::euler(pose->tilt, 0, 0),
                         engine::Vec3::one());
    }
    for (const MeshPart& part : mesh.parts) {
        float angle = 0;
        if (pose && !part.limb.empty()) {
            if (const auto limb = pose->limbs.find(part.limb); limb != pose->limbs.end()) {
                const float cycle = time / pose->period + limb->second.phase;
                angle = limb->second.angle + limb->second.swing * std::sin(cycle * 2 * 3.14159265f);
            }
        }
        const Mat4 joint =
            Mat4::trs(part.joint, engine::Quat::euler(angle, 0, 0), engine::Vec3::one());
        const Mat4 local = Mat4::trs(part.center, engine::Quat::identity(), part.size);
        out.push_back(body * joint * local);
    }
}

}  // namespace client
