// Named regions of one or several page textures, and the two description readers that make
// them: XML sprite sheets and packer text files, each fault naming the file.

#include "rovurivo/graphics/atlas/TextureAtlas.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasText.hpp"

namespace rovurivo::graphics::atlas {

namespace {

// No picture is larger than this on a side; a region size beyond it is a broken description.
constexpr std::int32_t kMaxRegionSide = 65536;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The text of the description, or an error naming the file.
std::string readDescription(const std::string& file) {
    try {
        return assets_reach::getText(file);
    } catch (const AtlasFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw AtlasFileError(file, std::string("cannot read the file: ") + e.what());
    }
}

// The picture of a sheet or page, by an id that must stay inside the asset root.
std::shared_ptr<AtlasData> loadPicture(const std::string& file, const std::string& id) {
    if (!text::staysInsideRoot(id)) throw AtlasFileError(file, "the picture " + quoted(id) + " leaves the asset root");
    try {
        auto data = assets_reach::getAtlasData(id);
        if (!data) throw std::runtime_error("no picture");
        return data;
    } catch (const std::exception& e) {
        throw AtlasFileError(file, "cannot load the picture " + quoted(id) + ": " + e.what());
    }
}

// An integer of the description by the integer rule; a value beyond 32 bits is a fault.
std::int32_t readInt(const std::string& file, std::string_view value, const std::string& what) {
    bool outOfRange = false;
    const std::int32_t n = text::parseInt(value, &outOfRange);
    if (outOfRange) throw AtlasFileError(file, what + " " + quoted(std::string(value)) + " is out of range");
    return n;
}

void checkSize(const std::string& file, const std::string& region, std::int32_t w, std::int32_t h) {
    if (w < 0 || h < 0 || w > kMaxRegionSide || h > kMaxRegionSide) {
        throw AtlasFileError(file, "region " + quoted(region) + " has an impossible size " + std::to_string(w) +
                                       " x " + std::to_string(h));
    }
}

}  // namespace

TextureAtlas::TextureAtlas(const AtlasDataType& source) : Atlas(source) {
    if (!_data) _pages.emplace();
}

std::shared_ptr<AtlasRegion> TextureAtlas::defineRegion(const std::string& name, const math::Rectangle& rect,
                                                        const std::optional<std::string>& page) {
    std::shared_ptr<AtlasData> data = _data;
    if (_pages) {
        // A region without a texture could never be drawn: refuse it here, not at its first draw.
        if (!page) throw std::runtime_error("Region " + quoted(name) + " names no page of the atlas.");
        const auto it = _pages->find(*page);
        if (it == _pages->end() || !it->second) {
            throw std::runtime_error("Page has not been defined yet " + quoted(*page) + ".");
        }
        data = it->second;
    }
    auto region = AtlasRegion::create(data, rect.clone());
    _regions[name] = region;
    return region;
}

const std::shared_ptr<AtlasRegion>& TextureAtlas::getRegion(const std::string& name) const {
    const auto it = _regions.find(name);
    if (it == _regions.end()) throw std::runtime_error("Region has not been defined yet " + quoted(name) + ".");
    return it->second;
}

std::shared_ptr<TextureAtlas> TextureAtlas::loadTexturePacker(const std::string& file) {
    const std::string source = readDescription(file);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw AtlasFileError(file, std::string("malformed XML: ") + parsed.description() + " at byte " +
                                       std::to_string(parsed.offset));
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) throw AtlasFileError(file, "the file holds no XML element");
    const pugi::xml_attribute imagePath = root.attribute("imagePath");
    if (!imagePath) throw AtlasFileError(file, "the root element has no \"imagePath\" attribute");

    auto atlas = TextureAtlas::create(loadPicture(file, imagePath.value()));
    std::int32_t index = 0;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        ++index;
        pugi::xml_attribute name = element.attribute("n");
        if (!name) name = element.attribute("name");
        if (!name) throw AtlasFileError(file, "Unable to find the region's name.");
        const std::string regionName = name.value();
        const std::string label = "region " + quoted(regionName);

        auto number = [&](const char* first, const char* second) -> std::int32_t {
            pugi::xml_attribute a = element.attribute(first);
            if (!a && second) a = element.attribute(second);
            if (!a) {
                // Without its size a region would take whatever an earlier one left behind.
                throw AtlasFileError(file, label + " has no " + quoted(first) + " or " + quoted(second) +
                                               " attribute");
            }
            return readInt(file, a.value(), "attribute " + quoted(a.name()) + " of " + label);
        };
        auto position = [&](const char* attr) -> std::int32_t {
            const pugi::xml_attribute a = element.attribute(attr);
            return a ? readInt(file, a.value(), "attribute " + quoted(attr) + " of " + label) : 0;
        };

        const std::int32_t x = position("x");
        const std::int32_t y = position("y");
        const std::int32_t w = number("w", "width");
        const std::int32_t h = number("h", "height");
        checkSize(file, regionName, w, h);
        auto region = atlas->defineRegion(regionName, math::Rectangle(x, y, w, h));
        const pugi::xml_attribute r = element.attribute("r");
        if (r && std::string_view(r.value()) == "y") region->rotated = true;
    }
    return atlas;
}

std::shared_ptr<TextureAtlas> TextureAtlas::loadGdxTexturePacker(const std::string& file) {
    return GdxTexturePacker::load(file);
}

GdxTexturePacker::KeyValue GdxTexturePacker::getValue(const std::string& line) {
    const std::vector<std::string> pieces = text::split(line, ':');
    KeyValue kv;
    kv.name = text::trim(pieces[0]);
    if (pieces.size() > 1) kv.value = text::trim(pieces[1]);
    return kv;
}

std::vector<std::string> GdxTexturePacker::getTuple(const std::optional<std::string>& value) {
    std::vector<std::string> pieces = text::split(value ? *value : std::string(), ',');
    for (std::string& piece : pieces) piece = text::trim(piece);
    return pieces;
}

std::shared_ptr<TextureAtlas> GdxTexturePacker::load(const std::string& file) {
    const std::vector<std::string> lines = text::lines(readDescription(file));
    const std::string directory = text::directory(file);
    auto atlas = TextureAtlas::create(nullptr);

    std::size_t at = 0;
    std::string line;
    auto next = [&]() {
        if (at >= lines.size()) return false;
        line = lines[at++];
        return true;
    };
    auto hasColon = [](const std::string& s) { return s.find(':') != std::string::npos; };
    // The two integers of a key's list. A region without the key, or with fewer than two
    // values, is refused: reading the gap as 0 loaded a broken file as a region at 0, 0, 0, 0.
    auto pair = [&](const std::unordered_map<std::string, std::string>& keys, const std::string& key,
                    const std::string& region) {
        const auto it = keys.find(key);
        if (it == keys.end()) throw AtlasFileError(file, "region " + quoted(region) + " has no " + quoted(key));
        const std::vector<std::string> tuple = getTuple(it->second);
        const std::string what = "key " + quoted(key) + " of region " + quoted(region);
        if (tuple.size() < 2 || tuple[0].empty() || tuple[1].empty())
            throw AtlasFileError(file, what + " needs two numbers, not " + quoted(it->second));
        const std::int32_t first = readInt(file, tuple[0], what);
        const std::int32_t second = readInt(file, tuple[1], what);
        return std::make_pair(first, second);
    };
    // The keys a region may have; the reader uses xy, size and rotate. Any other key is a
    // format this reader does not know (such as a later one's "bounds") and is refused.
    auto checkKey = [&](const std::string& key, const std::string& region) {
        static const char* const known[] = {"xy", "size", "rotate", "orig", "offset", "index", "split", "pad"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            throw AtlasFileError(file, "region " + quoted(region) + " has the unknown key " + quoted(key));
    };

    for (;;) {
        // Between pages: blank lines are skipped; anything else names a page.
        if (!next()) return atlas;
        const std::string pageName = text::trim(line);
        if (pageName.empty()) continue;
        const std::string pageExtension = text::extension(pageName);
        (*atlas->_pages)[pageName] = loadPicture(file, text::join({directory, pageName}));

        // Page keys have no effect.
        bool more;
        while ((more = next()) && hasColon(line)) getValue(line);
        if (!more) return atlas;

        // Regions, until a line that is empty or blank. A line of blanks ends the page like an
        // empty one, so that the next page is never read as regions of this one.
        while (!text::trim(line).empty()) {
            const std::string regionName = line;
            if (!next()) throw AtlasFileError(file, "the file ends after the name of region " + quoted(regionName));
            std::unordered_map<std::string, std::string> keys;
            bool ended = false;
            while (hasColon(line)) {
                const KeyValue kv = getValue(line);
                checkKey(kv.name, regionName);
                keys[kv.name] = kv.value.value_or("");
                if (!next()) {
                    ended = true;
                    break;
                }
            }
            const auto [x, y] = pair(keys, "xy", regionName);
            auto [w, h] = pair(keys, "size", regionName);
            checkSize(file, regionName, w, h);
            const auto rotate = keys.find("rotate");
            if (rotate != keys.end() && rotate->second == "true") std::swap(w, h);
            const std::string id = text::join({directory, regionName + "." + pageExtension});
            if (!text::staysInsideRoot(id)) {
                throw AtlasFileError(file, "the region name " + quoted(id) + " leaves the asset root");
            }
            atlas->defineRegion(id, math::Rectangle(x, y, w, h), pageName);
            if (ended) return atlas;
        }
    }
}

}  // namespace rovurivo::graphics::atlas
