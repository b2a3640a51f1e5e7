/*
 * Declares the session that ties one client window to a runtime it does not own.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "app/WindowSession.h"

namespace client {
class Client;
}

namespace app {

// The window session of dunmere-window: the client's window and sound on the runtime.
class ClientWindowSession : public WindowSession {
public:
    ClientWindowSession(engine::Runtime& runtime, std::unique_ptr<client::Client> client);
    ~ClientWindowSession() override;

    void step(float frameTime) override;
    void watchOnly() override;
    bool watchEnded() const override { return watchEnded_; }
    void runUntilQuit() override;
    void screenshot(const std::filesystem::path& file) override;
    int playAsHuman(const Options& options, std::ostream& out) override;

private:
    // Held by reference, so the runtime must outlive the session.
    engine::Runtime& runtime_;
    std::unique_ptr<client::Client> client_;
    // Decides what closing the window means in step: a watched replay sets watchEnded_, otherwise
    // the runtime is asked to quit.
    bool watching_ = false;
    bool watchEnded_ = false;
};

}  // namespace app
