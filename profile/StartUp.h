#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
struct HttpRequest;
struct SceneLoad;
}  // namespace engine

namespace game {

// The start-up scene's component: shows a random tip, brings the data documents in the
// persistent folder up to date (when any are configured) and then loads build index 1 in the
// background. Releasing the back key quits at any time.
//
// The pass takes the documents one after another. A document without a local copy is
// downloaded; one with a copy is fetched to compare versions and fetched again to replace the
// copy when they differ. A download is installed only once it proved to be a data document: the
// copy is replaced atomically and its version recorded. A failure leaves the copy and its
// version alone, shows its line and moves on, so the next scene always loads.
//
// A download proves itself by passing DocumentCheck against the built-in text of the same
// document ("CustomData/" + file name), the one its reader would otherwise read. The whole pass
// is bounded by passTimeLimit real seconds, however many documents and however slow the server;
// the player may also go on at once (goOn, the scene's "Continue" button).
class StartUp : public engine::Component {
public:
    std::vector<std::string> tips;
    engine::Ref<engine::Text> tipText;
    std::vector<std::string> url;  // url[k] is the address of files[k]
    std::string fileURL;
    std::string fileName;
    std::vector<std::string> files;  // document file names without ".xml", in pass order
    std::string filePath;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Image> bar;
    int counter = 0;     // documents started in this pass
    std::string action;  // "next" loads the next scene, "refresh" restarts the pass
    engine::Ref<engine::Object> LoadingBarObj;
    engine::Ref<engine::Image> loadingBar;
    std::shared_ptr<const engine::SceneLoad> op;
    // Where the copies live; the scene builder sets it (the user's persistent data folder).
    std::filesystem::path persistentFolder;
    // Real seconds the whole pass may take before the game goes on without it.
    double passTimeLimit = 8;
    // Real (not frame) time in seconds, so the limit holds however the frames are paced;
    // steady_clock unless a test sets it.
    std::function<double()> realSeconds;

    void awake() override;
    void start() override;
    void update() override;
    const engine::Methods& methods() const override;

    // Bound to the scene's button as well: loads the next scene, or restarts the pass after a
    // failure.
    void BtnAction();
    // Starts the next document of the pass, or ends the pass by loading the next scene.
    void chkFile();
    void checkFileExists(const std::string& file);
    // persistentFolder/name; also kept in filePath.
    std::string getPath(const std::string& name);

    // Bound to the "Continue" button: ends the pass where it is and loads the next scene. The
    // documents not yet updated keep their copies.
    void goOn();

    engine::Routine validateVersion(std::string address);
    engine::Routine download(std::string address);
    engine::Routine downloadingUpdate(std::string address);

private:
    engine::Routine awaitRequest(std::shared_ptr<const engine::HttpRequest> request,
                                 std::string waiting);
    engine::Routine fetchAndInstall(std::string address, std::string waiting, std::string done);
    bool acceptable(const std::string& file) const;
    bool install(const std::string& text, int version);
    // Whether `remote` is a version worth installing: strictly newer than what the readers read
    // now (the installed copy's, or the built-in text's when there is no copy). An older or
    // equal one is logged and the pass goes on to the next document.
    bool newer(int remote);
    void fail(const std::string& reason);
    void setStatus(std::string_view message);
    void fillBar();
    int fileCount() const { return static_cast<int>(files.size()); }

    std::optional<double> passStarted_;  // real time the running pass began
};

}  // namespace game
