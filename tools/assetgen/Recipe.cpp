// Reads a picture recipe and draws it: colours and number lists checked against the recipe's
// file, and its shapes (repeated groups included) drawn in order onto the picture.

#include "Recipe.hpp"

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Sprite.hpp"

namespace assetgen {

using nlohmann::json;

namespace {

// Turns a JSON recipe into a Picture. drawRecipe parses the file, checks the output path, size and
// background, creates the bitmap and hands the shape list to addShapes, which records fills and
// lines in a sprite's graphics; the sprite is drawn onto the bitmap only after the whole list has
// been walked. colorOf and numbers check values as addShapes reads them, and one Context goes
// through them all so that the faults it builds name the file and the place. A fault is thrown, so
// no partly drawn Picture is returned.
struct Context {
    std::string file;
    std::runtime_error fault(const std::string& where, const std::string& what) const {
        return std::runtime_error("Bad picture recipe " + file + ": " + where + ": " + what);
    }
};

// A JSON number must be a non-negative integer; a negative or fractional one matches neither
// branch and ends at the throw.
std::uint32_t colorOf(const Context& c, const std::string& where, const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint32_t>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        std::size_t used = 0;
        unsigned long n = 0;
        try {
            // Base 16 accepts the text with or without "0x". stoul stops at the first character it
            // can't use and reports the length read: "0xFF00zz" gives 6 of 8, so the size test
            // below refuses it.
            n = std::stoul(s, &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // An empty text leaves used and size both 0, so without the used > 0 test it would pass as
        // colour 0.
        if (used == s.size() && used > 0 && n <= 0xFFFFFFFFul) return static_cast<std::uint32_t>(n);
    }
    throw c.fault(where, "\"color\" must be 0xAARRGGBB");
}

// The result has exactly count entries, which is why callers index it without checking its size.
std::vector<double> numbers(const Context& c, const std::string& where, const json& v, std::size_t count) {
    if (!v.is_array() || v.size() != count) throw c.fault(where, "expected a list of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const auto& n : v) {
        if (!n.is_number()) throw c.fault(where, "expected a list of " + std::to_string(count) + " numbers");
        const double d = n.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e6) throw c.fault(where, "a coordinate is out of range");
        out.push_back(d);
    }
    return out;
}

// ox and oy are the summed offsets of the enclosing repeats. They are added to positions, not to
// widths, heights or radii.
void addShapes(const Context& c, const json& shapes, platform::display::Graphics& g, double ox, double oy, int depth) {
    if (!shapes.is_array()) throw c.fault("shapes", "must be a list");
    // The top-level list is depth 0, so repeats may nest four deep and a fifth level throws.
    if (depth > 4) throw c.fault("shapes", "repeats nest too deep");
    std::size_t i = 0;
    for (const auto& s : shapes) {
        // Numbering restarts at 0 in each nested list, so a fault inside a repeat gives the
        // position within that inner list.
        const std::string where = "shape " + std::to_string(i++);
        if (!s.is_object()) throw c.fault(where, "must be an object");
        if (s.contains("repeat")) {
            const auto& r = s["repeat"];
            if (!r.is_object() || !r.contains("count") || !r["count"].is_number_integer())
                throw c.fault(where, "\"repeat\" needs an integer \"count\"");
            const auto count = r["count"].get<long long>();
            if (count < 0 || count > 1024) throw c.fault(where, "\"count\" must be 0..1024");
            // With count 4 and dx 32 the copies land at 0, 32, 64 and 96 from the current offset.
            // A count of 0 draws nothing and leaves the inner shapes unchecked.
            const double dx = r.value("dx", 0.0), dy = r.value("dy", 0.0);
            for (long long k = 0; k < count; ++k)
                addShapes(c, r.contains("shapes") ? r["shapes"] : json::array(), g, ox + dx * double(k), oy + dy * double(k),
                          depth + 1);
            continue;
        }
        if (!s.contains("color")) throw c.fault(where, "has no \"color\"");
        const std::uint32_t argb = colorOf(c, where, s["color"]);
        // 0x80FF0000 splits into rgb 0xFF0000 and alpha 128/255, about 0.5.
        const std::uint32_t rgb = argb & 0xFFFFFF;
        const double alpha = double(argb >> 24) / 255.0;
        const double t = s.value("thickness", 1.0);
        // The first key found in this chain decides the shape, so an entry with both "rect" and
        // "circle" draws just the rectangle.
        if (s.contains("rect")) {
            const auto v = numbers(c, where, s["rect"], 4);
            g.beginFill(rgb, alpha);
            g.drawRect(ox + v[0], oy + v[1], v[2], v[3]);
            g.endFill();
        } else if (s.contains("frame")) {
            const auto v = numbers(c, where, s["frame"], 4);
            g.beginFill(rgb, alpha);
            // The top and bottom bars take the full width and the side bars are shortened by t at
            // both ends, so no corner is covered twice. For [0, 0, 10, 8] with t 2, the bars start
            // at y 0 and y 6, and the sides run from y 2 for a height of 4.
            g.drawRect(ox + v[0], oy + v[1], v[2], t);
            g.drawRect(ox + v[0], oy + v[1] + v[3] - t, v[2], t);
            g.drawRect(ox + v[0], oy + v[1] + t, t, v[3] - 2 * t);
            g.drawRect(ox + v[0] + v[2] - t, oy + v[1] + t, t, v[3] - 2 * t);
            g.endFill();
        } else if (s.contains("circle")) {
            const auto v = numbers(c, where, s["circle"], 3);
            g.beginFill(rgb, alpha);
            g.drawCircle(ox + v[0], oy + v[1], v[2]);
            g.endFill();
        } else if (s.contains("line")) {
            const auto v = numbers(c, where, s["line"], 4);
            g.lineStyle(t, rgb, alpha);
            g.moveTo(ox + v[0], oy + v[1]);
            g.lineTo(ox + v[2], oy + v[3]);
            g.lineStyle();
        } else if (s.contains("polygon") || s.contains("cog")) {
            std::vector<std::pair<double, double>> pts;
            if (s.contains("polygon")) {
                // The minimum also guarantees that pts[0] exists when the outline is started
                // below.
                if (!s["polygon"].is_array() || s["polygon"].size() < 3) throw c.fault(where, "\"polygon\" needs 3 or more points");
                for (const auto& p : s["polygon"]) {
                    const auto v = numbers(c, where, p, 2);
                    pts.emplace_back(ox + v[0], oy + v[1]);
                }
            } else {
                const auto v = numbers(c, where, s["cog"], 3);
                const int teeth = s.value("teeth", 8);
                if (teeth < 3 || teeth > 256) throw c.fault(where, "\"teeth\" must be 3..256");
                // Alternating outer and inner radii, two points each, make square-ish teeth.
                const int steps = teeth * 4;
                for (int k = 0; k < steps; ++k) {
                    const double a = 2 * std::numbers::pi * k / steps;
                    // Points 0 and 1 of each group of four sit on the full radius, 2 and 3 on 0.8
                    // of it. Ten teeth and radius 50 give 40 points 9 degrees apart, switching
                    // between 50 and 40.
                    const double r = (k % 4 < 2) ? v[2] : v[2] * 0.8;
                    pts.emplace_back(ox + v[0] + r * std::cos(a), oy + v[1] + r * std::sin(a));
                }
            }
            g.beginFill(rgb, alpha);
            g.moveTo(pts[0].first, pts[0].second);
            for (std::size_t k = 1; k < pts.size(); ++k) g.lineTo(pts[k].first, pts[k].second);
            g.endFill();
        } else {
            throw c.fault(where, "has none of rect, frame, circle, line, polygon, cog, repeat");
        }
    }
}

}  // namespace

Picture drawRecipe(const std::string& file) {
    const Context c{file};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read picture recipe " + file);
    json j;
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error("Bad picture recipe " + file + ": " + e.what());
    }
    if (!j.is_object()) throw c.fault("top level", "must be an object");
    if (!j.contains("output") || !j["output"].is_string()) throw c.fault("output", "missing or not a text");
    Picture p;
    p.output = j["output"].get<std::string>();
    if (p.output.empty()) throw c.fault("output", "is empty");
    // An empty text from refusal means the path is accepted; otherwise it holds the reason.
    if (auto why = platform::assets::AssetLibrary::refusal(p.output); !why.empty()) throw c.fault("output", "refused: " + why);
    if (!j.contains("width") || !j["width"].is_number_integer() || !j.contains("height") || !j["height"].is_number_integer())
        throw c.fault("size", "\"width\" and \"height\" must be integers");
    const auto w = j["width"].get<long long>(), h = j["height"].get<long long>();
    // The range is tested on the long long values, before they are narrowed to int, so a huge size
    // can't wrap into a valid one.
    if (w < 1 || h < 1 || w > 4096 || h > 4096) throw c.fault("size", "width and height must be 1..4096");
    // Without a background the picture starts as 0, which is zero alpha.
    const std::uint32_t bg = j.contains("background") ? colorOf(c, "background", j["background"]) : 0;
    p.bitmap = platform::display::BitmapData::create(int(w), int(h), true, bg);
    auto sprite = std::make_shared<platform::display::Sprite>();
    // A recipe without "shapes" is valid and yields just the background.
    addShapes(c, j.contains("shapes") ? j["shapes"] : json::array(), sprite->graphics, 0, 0, 0);
    p.bitmap->draw(*sprite);
    return p;
}

}  // namespace assetgen
