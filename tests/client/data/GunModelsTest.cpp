// Every gun of the store is drawn in the player's hands from a model of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "client/MeshLibrary.h"
#include "client/model/ModelLibrary.h"
#include "engine/core/Log.h"

namespace client {
namespace {

// Walks the guns of the store's catalogue and follows each one's model name to its mesh and on to
// the built model, which must have nodes. The names go into a set, so a second gun with the same
// model fails at once. A missing mesh ends the whole test, since the next step dereferences it.
TEST(GunModels, EveryGunOfTheCatalogueHasAModelOfItsOwn) {
    const std::filesystem::path data(DUNMERE_DATA_DIR);
    const MeshLibrary meshes = MeshLibrary::load(data / "Meshes");
    engine::Log log;
    const ModelLibrary models = ModelLibrary::load(meshes, {}, log);
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((data / "CustomData" / "GunStore.xml").c_str()));
    std::set<std::string> seen;
    for (const pugi::xpath_node gun : catalogue.select_nodes("//categories/*/gun")) {
        const std::string name = gun.node().child_value("name");
        const std::string model = gun.node().child_value("model");
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(model).second) << model << " is another gun's model";
        const Mesh* mesh = meshes.mesh(model);
        ASSERT_NE(mesh, nullptr) << model << " is not a mesh of Meshes.xml";
        const Model* made = models.model(*mesh);
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->nodes.empty());
    }
    // Without this, a query that matches no gun would pass with nothing checked.
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(meshes.damaged().empty());
}

}  // namespace
}  // namespace client
