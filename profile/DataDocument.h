#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Where the readers of the catalogue and the data documents get their text. A document exists
// as a resource text built into the game ("CustomData/Tasks") and possibly as a newer persistent
// copy that the start-up updater downloaded (<persistent folder>/Tasks.xml). Readers prefer the
// copy, but only while it can stand in for the built-in text (DocumentCheck): a damaged copy
// must not hide the built-in text, and it is moved aside so it is not met again.
class DataDocument {
public:
    // The folder of the updater's settings (UpdateSettings::persistentFolder), so readers look
    // where the updater writes; when that is empty, the user's persistent data folder.
    static std::filesystem::path persistentFolder(engine::Runtime& runtime);

    // The readers' getPath: the folder followed directly by `name`, which therefore carries its
    // own leading separator ("/Tasks").
    static std::string getPath(engine::Runtime& runtime, std::string_view name);
    // The file name of a resource's persistent copy: "CustomData/Tasks" gives "/Tasks".
    static std::string fileName(std::string_view resource);

    // The whole text of getPath(name) + ".xml"; nullopt when there is no such file or the name
    // would lead out of the folder (logged as a warning).
    static std::optional<std::string> persistentCopy(engine::Runtime& runtime,
                                                     std::string_view name);

    // The text a reader reads: the persistent copy of `resource` when it is present and passes
    // DocumentCheck against the resource text, else the resource text; nullopt (with a warning)
    // when neither exists. A copy that fails is moved aside ("<copy>.broken-<n>").
    static std::optional<std::string> text(engine::Runtime& runtime, std::string_view resource);
};

}  // namespace game
