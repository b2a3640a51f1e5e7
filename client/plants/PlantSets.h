#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// One kind of plant a ground grows (data/Meshes/Plants.xml): where it grows and how thick, and
// how far away it is still drawn. Its coarser mesh for the distance is the mesh's own (`far` in
// Meshes.xml).
struct PlantKind {
    std::string mesh;
    float density = 0;      // plants per square metre of open, level ground
    float steepest = 0.4f;  // slope (1 - the normal's y) from which none grow
    float lowest = 0;       // the share of the ground's height range it grows in, 0 the lowest
    float highest = 1;      //   ground and 1 the highest
    float smallest = 0.8f;  // the range of its sizes
    float largest = 1.2f;
    float clearance = 0.6f;  // metres it keeps from anything solid (a trunk, a wall, a crate)
    float reach = 60;        // metres from the view beyond which it is not drawn
};

// The plants of one ground, named by its material's texture ("spring_ground"; empty: the
// campaign's ground, which has none).
struct PlantSet {
    std::string ground;
    std::vector<PlantKind> kinds;
};

class PlantSets {
public:
    // Reads `file`. One that is missing or malformed leaves every ground bare, its fault ("<path>,
    // line N: reason") kept in damaged().
    static PlantSets load(const std::filesystem::path& file);
    const std::string& damaged() const { return damaged_; }

    const std::vector<PlantSet>& sets() const { return sets_; }
    // The set of the ground of texture `ground`; nullptr when it grows nothing.
    const PlantSet* forGround(std::string_view ground) const;

private:
    std::vector<PlantSet> sets_;
    std::string damaged_;
};

}  // namespace client
