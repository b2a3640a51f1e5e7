#pragma once

#include "engine/platform/PreferenceMap.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

// A store that lives and dies with the process, for tests and for a runtime given no profile.
// Frames change nothing here: every set is simply there at once.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void beginFrame() override {}
    void endFrame() override {}
    std::vector<std::pair<std::string, std::string>> listAll() const override;

private:
    PreferenceMap values_;
};

}  // namespace engine
