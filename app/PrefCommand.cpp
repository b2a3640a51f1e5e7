/*
 * Carries out one `pref` command on the preference store and prints what it finds. runPrefCommand
 * picks the helper by verb and word count, so the helpers can index their arguments without
 * checking. Types and numbers are parsed before the store is written or a line is printed, so a
 * command that throws CommandError for a bad word leaves no partial result.
 */
#include "app/PrefCommand.h"

#include <charconv>
#include <optional>

#include "app/CommandError.h"
#include "app/Numbers.h"
#include "engine/platform/PreferenceStore.h"

namespace app {

namespace {

// Printed after "usage: " for a wrong verb or word count, so it has to follow the branches of
// runPrefCommand.
constexpr std::string_view kForm =
    "pref get KEY [int|float|string] | pref set KEY int|float|string VALUE | pref has KEY | "
    "pref delete KEY | pref list";

enum class ValueType { Int, Float, String };

ValueType typeNamed(const std::string& word) {
    if (word == "int") return ValueType::Int;
    if (word == "float") return ValueType::Float;
    if (word == "string") return ValueType::String;
    throw CommandError("expected int, float or string, not '" + word + "'");
}

std::string_view nameOf(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
    }
    return "string";
}

std::string formatFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A missing key reads as 0 or an empty text. `pref get KEY int` therefore prints "pref KEY int 0"
// for it, where the form without a type prints "missing".
std::string readAs(const engine::PreferenceStore& store, const std::string& key, ValueType type) {
    switch (type) {
        case ValueType::Int:
            return std::to_string(store.getInt(key, 0));
        case ValueType::Float:
            return formatFloat(store.getFloat(key, 0));
        case ValueType::String:
            return store.getString(key, "");
    }
    return {};
}

void printValue(const engine::PreferenceStore& store, const std::string& key, ValueType type,
                std::ostream& out) {
    out << "pref " << key << ' ' << nameOf(type) << ' ' << readAs(store, key, type) << '\n';
}

// The key with the type it was written with, as the store lists it ("int 1500").
std::optional<std::string> typedValue(const engine::PreferenceStore& store,
                                      const std::string& key) {
    // Settles the missing case before the whole listing is built and searched.
    if (!store.hasKey(key)) return std::nullopt;
    for (auto& [listed, value] : store.listAll()) {
        if (listed == key) return value;
    }
    return std::nullopt;
}

void get(const engine::PreferenceStore& store, std::span<const std::string> args,
         std::ostream& out) {
    const std::string& key = args[1];
    // typeNamed runs before printValue starts, so an unknown type throws with nothing printed.
    if (args.size() == 3) return printValue(store, key, typeNamed(args[2]), out);
    auto value = typedValue(store, key);
    out << "pref " << key << ' ' << (value ? *value : "missing") << '\n';
}

void list(const engine::PreferenceStore& store, std::ostream& out) {
    for (const auto& [key, value] : store.listAll()) out << "pref " << key << ' ' << value << '\n';
}

// The type word decides how the text is parsed. A number must use up the whole text and fit its
// type: "12abc", "1.5" and "3000000000" are all refused as an int. Success prints nothing.
void set(engine::PreferenceStore& store, std::span<const std::string> args) {
    const std::string& key = args[1];
    const std::string& value = args[3];
    switch (typeNamed(args[2])) {
        case ValueType::Int:
            if (auto number = parseNumber<int>(value)) return store.setInt(key, *number);
            throw CommandError("'" + value + "' is not an int");
        case ValueType::Float:
            if (auto number = parseNumber<float>(value)) return store.setFloat(key, *number);
            throw CommandError("'" + value + "' is not a float");
        case ValueType::String:
            return store.setString(key, value);
    }
}

}  // namespace

void runPrefCommand(engine::PreferenceStore& store, std::span<const std::string> args,
                    std::ostream& out) {
    // With no words the verb is empty, matches no branch and ends in the usage error.
    const std::string verb = args.empty() ? "" : args[0];
    // The counts include the verb, so `get KEY` has two words and `get KEY int` has three.
    if (verb == "get" && (args.size() == 2 || args.size() == 3)) {
        get(store, args, out);
    } else if (verb == "set" && args.size() == 4) {
        set(store, args);
    } else if (verb == "list" && args.size() == 1) {
        list(store, out);
    } else if (verb == "has" && args.size() == 2) {
        out << "pref " << args[1] << " has " << (store.hasKey(args[1]) ? "yes" : "no") << '\n';
    } else if (verb == "delete" && args.size() == 2) {
        // Prints nothing, whether or not the key was there.
        store.deleteKey(args[1]);
    } else {
        throw CommandError("usage: " + std::string(kForm));
    }
}

}  // namespace app
