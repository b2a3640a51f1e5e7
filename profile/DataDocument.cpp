/*
 * Chooses between a resource text and the persistent copy of the same document. The last part of
 * the resource name gives the copy's path, and a copy that is found is checked before it is
 * returned. When that check fails, the copy is moved aside and the caller gets the built-in text
 * instead.
 */
#include "profile/DataDocument.h"

#include "engine/core/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "profile/DocumentCheck.h"
#include "profile/DocumentVersion.h"
#include "profile/UpdateSettings.h"

namespace game {

namespace {

constexpr std::string_view kExtension = ".xml";

// getPath joins folder and name by plain concatenation, so a name without its leading slash is
// refused. The slash is dropped for the test because the rest is judged as a relative path:
// "/Tasks" is tested as "Tasks.xml".
bool leadsInside(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty() || name.front() != '/') return false;
    const std::string relative = std::string(name.substr(1)) + std::string(kExtension);
    return engine::files::staysInside(folder, relative);
}

}  // namespace

std::filesystem::path DataDocument::persistentFolder(engine::Runtime& runtime) {
    const auto& configured = runtime.state<UpdateSettings>().persistentFolder;
    return configured.empty() ? runtime.userDataDir() : configured;
}

std::string DataDocument::getPath(engine::Runtime& runtime, std::string_view name) {
    return persistentFolder(runtime).string() + std::string(name);
}

std::string DataDocument::fileName(std::string_view resource) {
    const auto slash = resource.rfind('/');
    return "/" +
           std::string(slash == std::string_view::npos ? resource : resource.substr(slash + 1));
}

std::optional<std::string> DataDocument::persistentCopy(engine::Runtime& runtime,
                                                        std::string_view name) {
    const std::filesystem::path folder = persistentFolder(runtime);
    if (!leadsInside(folder, name)) {
        runtime.log().warning("data document \"" + std::string(name) +
                              "\" would lie outside the persistent folder; not read");
        return std::nullopt;
    }
    return engine::files::readAllText(getPath(runtime, name) + std::string(kExtension));
}

std::optional<std::string> DataDocument::text(engine::Runtime& runtime, std::string_view resource) {
    auto builtIn = runtime.resources().text(resource);
    if (!builtIn) runtime.log().warning("no resource text " + std::string(resource));
    const std::string name = fileName(resource);
    auto copy = persistentCopy(runtime, name);
    // With neither a copy nor a resource text, builtIn is empty and the caller gets nullopt.
    if (!copy) return builtIn;
    // Without a built-in text there is no schema to compare with, so only the copy's outer shape
    // is checked. The slash is cut off because rules are looked up under "Tasks", not "/Tasks".
    const std::string problem = builtIn ? DocumentCheck::problem(name.substr(1), *builtIn, *copy)
                                        : DocumentVersion::of(*copy).problem;
    if (problem.empty()) return copy;
    // Moved aside so that one bad copy costs one warning, not one at every later start.
    const std::string path = getPath(runtime, name) + std::string(kExtension);
    const auto kept = engine::files::moveAside(path);
    runtime.log().warning("persistent copy " + path + " is not a valid document (" + problem +
                          "); using the built-in " + std::string(resource) +
                          (kept ? "; the copy was moved to " + kept->string() : std::string()));
    return builtIn;
}

}  // namespace game
