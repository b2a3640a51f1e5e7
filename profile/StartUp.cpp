/*
 * Runs the update pass as a chain: BtnAction() starts it, chkFile() takes the next document, and
 * the routines lead back to chkFile(), directly or through fail(), until none is left and
 * BtnAction() loads the next scene. fileName, fileURL and counter describe the document in hand
 * and are shared by the steps, so only one document may be in progress, and a step must be done
 * with them before it calls chkFile(). update() watches the time limit and can cut the chain short
 * through goOn().
 */
#include "profile/StartUp.h"

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/DocumentCheck.h"
#include "profile/DocumentVersion.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// The messages start with "]" because setStatus() puts the opening "[" and the count before them,
// as in "[1/3] Checking Update... ".
constexpr std::string_view kCheckingUpdate = "] Checking Update... ";
constexpr std::string_view kDownloadingFiles = "] Downloading necessary files...";
constexpr std::string_view kInstallingUpdate = "] Installing Update... ";
constexpr std::string_view kDownloaded = "] Downloaded";
constexpr std::string_view kDownloadedSuccessfully = "] Downloaded Successfully";
constexpr std::string_view kSuccessfullyUpdated = "] Successfully Updated";
constexpr std::string_view kCheckConnection = "] Check your internet connection!";

constexpr int kNextScene = 1;

}  // namespace

const engine::Methods& StartUp::methods() const {
    static const engine::Methods table{
        engine::method("BtnAction", &StartUp::BtnAction),
        engine::method("chkFile", &StartUp::chkFile),
        engine::method("goOn", &StartUp::goOn),
    };
    return table;
}

void StartUp::awake() {
    if (!realSeconds) {
        realSeconds = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    if (!persistentFolder.empty()) {
        if (const int removed = engine::files::removeOrphanedTemporaries(persistentFolder)) {
            runtime().log().info("StartUp: removed " + std::to_string(removed) +
                                 " unfinished document writes");
        }
    }
    engine::PreferenceStore& store = runtime().preferences();
    // A document without a recorded version counts as version 1, the same default newer() falls
    // back on; a version already recorded is kept.
    for (const std::string& file : files) {
        if (!store.hasKey(keys::documentVersion(file)))
            store.setInt(keys::documentVersion(file), 1);
    }
}

void StartUp::start() {
    if (tipText && !tips.empty()) {
        tipText->setText(tips[runtime().random().range(0, static_cast<int>(tips.size()))]);
        runtime().log().info("tip: " + tipText->text());
    }
    // The pass runs at every start when there is anything to update; otherwise straight on.
    action = files.empty() ? "next" : "refresh";
    BtnAction();
    runtime().setTimeScale(1);
    runtime().app().setVSyncCount(0);
}

void StartUp::update() {
    if (runtime().input().keyUp(engine::Key::Escape)) runtime().quit();
    // The limit covers the whole pass, not each document. goOn() clears passStarted_, so this
    // fires at most once per pass.
    if (passStarted_ && realSeconds() - *passStarted_ > passTimeLimit) {
        runtime().log().warning("StartUp: the update pass took longer than " +
                                std::to_string(passTimeLimit) + " s; going on without it");
        setStatus(kCheckConnection);
        goOn();
        // Set after goOn(), which leaves it at "next", so the button can restart the pass although
        // the scene is already loading.
        action = "refresh";
    }
    if (op && loadingBar) loadingBar->setFillAmount(op->progress);
}

void StartUp::BtnAction() {
    if (action == "next") {
        // A second press while the scene loads would queue the same scene a second time.
        if (!op) op = runtime().loadSceneAsync(kNextScene);
        if (LoadingBarObj) LoadingBarObj->setActive(true);
    } else if (action == "refresh") {
        stopAllRoutines();  // a pass still running gives way to the new one
        counter = 0;
        // The clock starts before chkFile(), which clears it again at once when every document is
        // refused.
        passStarted_ = realSeconds();
        chkFile();
    }
}

void StartUp::goOn() {
    // Stopping the routines first keeps a late answer from calling chkFile() and moving the pass
    // on after it ended.
    stopAllRoutines();
    passStarted_.reset();
    action = "next";
    BtnAction();
}

void StartUp::chkFile() {
    if (counter >= fileCount()) {
        passStarted_.reset();
        action = "next";
        BtnAction();
        return;
    }
    fileName = files[static_cast<std::size_t>(counter)];
    // A `url` list shorter than `files` leaves the address empty, and acceptable() then refuses
    // the document.
    fileURL = static_cast<std::size_t>(counter) < url.size()
                  ? url[static_cast<std::size_t>(counter)]
                  : std::string();
    // Counted before the work begins, so the first of three documents shows as "[1/3" and fills a
    // third of the bar.
    ++counter;
    action = "refresh";
    fillBar();
    if (!acceptable(fileName)) {
        // A refused document is skipped by recursing to the next one; counter has already grown,
        // so this ends at fileCount().
        chkFile();
        return;
    }
    checkFileExists(fileName);
}

bool StartUp::acceptable(const std::string& file) const {
    // The name becomes part of a path, so one that leads out of the folder must be refused before
    // getPath() is used for reading or writing.
    if (!engine::files::staysInside(persistentFolder, file + ".xml")) {
        runtime().log().error("StartUp: document name '" + file +
                              "' refused: it would leave the data folder");
        return false;
    }
    if (fileURL.empty()) {
        runtime().log().error("StartUp: document '" + file + "' has no address");
        return false;
    }
    return true;
}

void StartUp::checkFileExists(const std::string& file) {
    if (engine::files::exists(getPath(file) + ".xml")) {
        startRoutine("validateVersion", validateVersion(fileURL));
    } else {
        startRoutine("download", download(fileURL));
    }
}

std::string StartUp::getPath(const std::string& name) {
    filePath = (persistentFolder / name).string();
    return filePath;
}

engine::Routine StartUp::validateVersion(std::string address) {
    auto request = runtime().system<engine::HttpClient>().get(address);
    co_await awaitRequest(request, std::string(kCheckingUpdate));
    if (!request->error.empty()) {
        fail(request->error);
        co_return;
    }
    const DocumentVersion remote = DocumentVersion::of(request->text);
    if (!remote.version) {
        fail(remote.problem);
        co_return;
    }
    if (newer(*remote.version)) {
        // The text fetched here served only for its version; fetchAndInstall() requests the
        // address again and checks that answer in full.
        startRoutine("downloadingUpdate", downloadingUpdate(fileURL));
        co_return;
    }
    setStatus(kDownloaded);
    fillBar();
    chkFile();
}

bool StartUp::newer(int remote) {
    int local = runtime().preferences().getInt(keys::documentVersion(fileName), 1);
    // Without a copy the recorded version no longer counts. With 5 recorded but the copy gone, a
    // built-in version 2 still lets a remote 3 install. A built-in text that is absent or has no
    // readable version counts as 1.
    if (!engine::files::exists(getPath(fileName) + ".xml")) {
        const auto builtIn = runtime().resources().text("CustomData/" + fileName);
        local = builtIn ? DocumentVersion::of(*builtIn).version.value_or(1) : 1;
    }
    if (remote >= 1 && remote > local) return true;
    runtime().log().info("StartUp: " + fileName + " from " + fileURL + " is version " +
                         std::to_string(remote) + ", not newer than version " +
                         std::to_string(local) + "; kept the one there is");
    return false;
}

engine::Routine StartUp::download(std::string address) {
    return fetchAndInstall(std::move(address), std::string(kDownloadingFiles),
                           std::string(kDownloadedSuccessfully));
}

engine::Routine StartUp::downloadingUpdate(std::string address) {
    return fetchAndInstall(std::move(address), std::string(kInstallingUpdate),
                           std::string(kSuccessfullyUpdated));
}

engine::Routine StartUp::fetchAndInstall(std::string address, std::string waiting,
                                         std::string done) {
    auto request = runtime().system<engine::HttpClient>().get(address);
    co_await awaitRequest(request, std::move(waiting));
    if (!request->error.empty()) {
        fail(request->error);
        co_return;
    }
    // Checked before anything is written, so a bad response never costs the good copy.
    const auto builtIn = runtime().resources().text("CustomData/" + fileName);
    if (!builtIn) {
        fail("the game has no such document");
        co_return;
    }
    if (std::string problem = DocumentCheck::problem(fileName, *builtIn, request->text);
        !problem.empty()) {
        fail(problem);
        co_return;
    }
    const int version = *DocumentVersion::of(request->text).version;
    // Asked again for this answer: it may differ from the one validateVersion() read, and a first
    // download has not been compared at all. With no copy, a built-in version 3 and a served 3,
    // nothing is written.
    if (!newer(version)) {
        setStatus(kDownloaded);
        fillBar();
        chkFile();
        co_return;
    }
    // On failure install() has already moved the pass on through fail(); another chkFile() here
    // would start a second document alongside.
    if (!install(request->text, version)) co_return;
    setStatus(done);
    fillBar();
    chkFile();
}

engine::Routine StartUp::awaitRequest(std::shared_ptr<const engine::HttpRequest> request,
                                      std::string waiting) {
    // The line of the document before, and then the waiting line, each stay readable for at
    // least a frame, however fast the answer comes.
    co_await engine::nextFrame();
    setStatus(waiting);
    do {
        co_await engine::nextFrame();
    } while (!request->isDone);
}

bool StartUp::install(const std::string& text, int version) {
    // The version is recorded only after the write succeeded; the other way round, a failed write
    // would leave the old copy marked as new and later passes would not replace it.
    if (!engine::files::writeAllText(getPath(fileName) + ".xml", text)) {
        fail("cannot write " + filePath + ".xml");
        return false;
    }
    runtime().preferences().setInt(keys::documentVersion(fileName), version);
    return true;
}

void StartUp::fail(const std::string& reason) {
    // Log and status come before chkFile(), which replaces fileName, fileURL and counter with
    // those of the next document.
    runtime().log().warning("StartUp: " + fileName + " from " + fileURL + ": " + reason);
    setStatus(kCheckConnection);
    chkFile();
    // Set after the pass moved on, so the button retries the pass even when this was the last
    // document and the next scene has begun loading.
    action = "refresh";
}

void StartUp::setStatus(std::string_view message) {
    if (!progress) return;
    progress->setText("[" + std::to_string(counter) + "/" + std::to_string(fileCount()) +
                      std::string(message));
}

void StartUp::fillBar() {
    if (bar && fileCount() > 0) {
        bar->setFillAmount(static_cast<float>(counter) / static_cast<float>(fileCount()));
    }
}

}  // namespace game
