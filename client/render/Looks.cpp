/*
 * Reads the looks of skies from XML and picks one by the sky's name. `load` hands each Look
 * element to a LookReader, which throws at the first bad attribute, naming the look and the
 * attribute. Any such fault replaces the whole list with the built-in look and is kept in
 * `damaged_`. Either way a loaded `looks_` is not empty and starts with the default, which
 * `forSky` relies on when no name matches.
 */
#include "client/render/Looks.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "client/XmlFile.h"

namespace client {

namespace {

// Reads one Look element. The node is only a handle into the parsed document, so a reader is of
// use only while that document lives; `file_` is the place its faults begin with.
class LookReader {
public:
    LookReader(const pugi::xml_node& node, std::string file)
        : node_(node), file_(std::move(file)) {}

    std::runtime_error fault(const char* attribute, const std::string& what) const {
        return std::runtime_error(file_ + ": look \"" + node_.attribute("name").as_string() +
                                  "\": " + attribute + ": " + what);
    }

    // An absent attribute throws here, which makes whatever is read through `color` and `number`
    // required. An optional one has to be looked for first, as `look` does for `sunElevation`.
    const char* text(const char* attribute) const {
        const pugi::xml_attribute found = node_.attribute(attribute);
        if (!found) throw fault(attribute, "missing");
        return found.value();
    }

    engine::Color color(const char* attribute) const {
        std::istringstream in(text(attribute));
        int r = -1, g = -1, b = -1;
        in >> r >> g >> b;
        std::string rest;
        const auto byte = [](int v) { return v >= 0 && v <= 255; };
        // "10 20" fails the stream and "10 20 30 40" leaves a fourth word in `rest`, so both are
        // refused. The range is checked before the casts below, where 256 would wrap to 0.
        if (in.fail() || (in >> rest) || !byte(r) || !byte(g) || !byte(b)) {
            throw fault(attribute, std::string("'") + text(attribute) +
                                       "' is not three numbers from 0 to 255");
        }
        return engine::Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                        static_cast<std::uint8_t>(b));
    }

    float number(const char* attribute, float low, float high) const {
        std::istringstream in(text(attribute));
        float value = 0;
        std::string rest;
        if (!(in >> value) || (in >> rest) || value < low || value > high) {
            std::ostringstream range;
            range << "'" << text(attribute) << "' is not a number from " << low << " to " << high;
            throw fault(attribute, range.str());
        }
        return value;
    }

    // A missing attribute means nothing falls, while an unknown word is a fault, so a misspelling
    // is reported rather than drawn as a clear sky.
    Fall fall() const {
        const std::string_view name = node_.attribute("fall").as_string();
        if (name.empty()) return Fall::None;
        for (const auto& [word, kind] :
             {std::pair{"snow", Fall::Snow}, std::pair{"leaves", Fall::Leaves},
              std::pair{"pollen", Fall::Pollen}}) {
            if (name == word) return kind;
        }
        throw fault("fall", "'" + std::string(name) + "' is not one of snow, leaves, pollen");
    }

    Look look() const {
        Look look;
        look.name = text("name");
        look.zenith = color("zenith");
        look.horizon = color("horizon");
        look.sunStrength = number("sunStrength", 0, 4);
        // Left unset when absent, and FrameLight then keeps the direction of the scene's own sun.
        if (node_.attribute("sunElevation")) look.sunElevation = number("sunElevation", 1, 90);
        look.skyLight = color("skyLight");
        look.groundLight = color("groundLight");
        look.fogDensity = number("fogDensity", 0, 0.1f);
        look.clouds = number("clouds", 0, 1);
        look.cloudColor = color("cloudColor");
        look.fall = fall();
        return look;
    }

private:
    pugi::xml_node node_;
    std::string file_;
};

// A plain clear day, for when the file cannot be read.
Look builtInLook() {
    // The fields not set here keep the defaults of Look.
    Look look;
    look.name = "default";
    look.zenith = engine::Color::fromBytes(90, 140, 210);
    look.horizon = engine::Color::fromBytes(190, 210, 230);
    look.skyLight = engine::Color::fromBytes(170, 190, 220);
    look.groundLight = engine::Color::fromBytes(90, 85, 70);
    look.cloudColor = engine::Color::fromBytes(255, 255, 255);
    return look;
}

}  // namespace

Looks Looks::load(const std::filesystem::path& file) {
    Looks looks;
    try {
        const XmlFile source(file, "Looks");
        for (const pugi::xml_node node : source.root().children("Look")) {
            looks.looks_.push_back(LookReader(node, source.at(node)).look());
        }
        const auto fallback = std::find_if(looks.looks_.begin(), looks.looks_.end(),
                                           [](const Look& look) { return look.name == "default"; });
        if (fallback == looks.looks_.end()) {
            throw std::runtime_error(source.at(source.root()) + ": no look named \"default\"");
        }
        // Moves the default to the front and keeps the others in file order: a, b, default, c
        // becomes default, a, b, c.
        std::rotate(looks.looks_.begin(), fallback, fallback + 1);
    } catch (const std::runtime_error& error) {
        // Looks read before the fault are dropped too, so a damaged file is not used in part.
        looks.looks_ = {builtInLook()};
        looks.damaged_ = error.what();
    }
    return looks;
}

const Look& Looks::forSky(std::string_view name) const {
    for (const Look& look : looks_) {
        // Of two looks with one name the first wins. The reference is into `looks_`, and
        // FrameLight keeps its address, so this object must outlive the frame's light.
        if (look.name == name) return look;
    }
    return looks_.front();
}

}  // namespace client
