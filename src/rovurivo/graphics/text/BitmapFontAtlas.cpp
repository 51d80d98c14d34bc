// A font at one size: reading its XML or XNA font description, its glyphs and line height, and
// the fonts kept by name.

#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasText.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/utils/Utf8String.hpp"

namespace rovurivo::graphics::text {

using atlas::AtlasFileError;

namespace {

// No glyph is larger than this on a side; a larger size is a broken file.
constexpr std::int32_t kMaxGlyphSide = 16384;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Only a number out of range throws here; for other text the result is whatever parseInt makes of
// it.
std::int32_t readInt(const std::string& file, const pugi::xml_attribute& a, const std::string& what) {
    bool outOfRange = false;
    const std::int32_t n = atlas::text::parseInt(a.value(), &outOfRange);
    if (outOfRange) throw AtlasFileError(file, what + " " + quoted(a.value()) + " is out of range");
    return n;
}

// A missing child comes back from pugixml as a null node that tests false. Throwing at once lets
// calls be nested, as for pages and page, with the error naming the element that was absent.
pugi::xml_node required(const std::string& file, const pugi::xml_node& parent, const char* name) {
    const pugi::xml_node n = parent.child(name);
    if (!n) throw AtlasFileError(file, std::string("the element <") + name + "> is missing");
    return n;
}

pugi::xml_attribute requiredAttr(const std::string& file, const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) throw AtlasFileError(file, std::string("<") + node.name() + "> has no \"" + name + "\" attribute");
    return a;
}

// Absence means 0, which serves as the default for the glyph offsets, the advance and the page id.
std::int32_t optionalInt(const std::string& file, const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? readInt(file, a, name) : 0;
}

// The parser has already decoded one level of escapes, so a name such as &quot; arrives here only
// from a file that escaped it twice. The word "space" must become " " because getChar falls back
// to that key.
std::string mapName(const std::string& name) {
    if (name == "space") return " ";
    if (name == "&quot;") return "\"";
    if (name == "&amp;") return "&";
    if (name == "&gt;") return ">";
    if (name == "&lt;") return "<";
    return name;
}

// The picture of a font file's page: beside the file, and never outside the asset root.
std::shared_ptr<atlas::AtlasData> loadPage(const std::string& file, const std::string& pageFile) {
    const std::string dir = atlas::text::directory(file);
    const std::string id = atlas::text::join({dir, pageFile});
    if (pageFile.empty()) throw AtlasFileError(file, "the page has an empty \"file\" attribute");
    const bool absolute = !pageFile.empty() && (pageFile[0] == '/' || pageFile[0] == '\\');
    // The leading slash is tested on the name as written in the file, the rest on the joined id,
    // which is the path that gets loaded.
    if (absolute || !atlas::text::staysInsideRoot(id))
        throw AtlasFileError(file, "the page picture " + quoted(pageFile) + " leaves the asset root");
    try {
        auto data = atlas::assets_reach::getAtlasData(id);
        // Thrown inside the try on purpose: the handler below turns it, like a failure of the
        // loader, into an error naming both the font file and the picture. Callers can therefore
        // read the texture of the result without a test.
        if (!data || !data->texture) throw std::runtime_error("no picture");
        return data;
    } catch (const std::exception& e) {
        throw AtlasFileError(file, "cannot load the page picture " + quoted(id) + ": " + e.what());
    }
}

}  // namespace

const std::string BitmapFontAtlas::_DEFAULT_GLYPHS = [] {
    std::string s;
    // The loop ends even where char is signed, since c stops at 0x7F, which still fits. It yields
    // 95 characters.
    for (char c = 0x20; c <= 0x7E; ++c) s.push_back(c);
    return s;
}();

BitmapFontAtlas::BitmapFontAtlas(const atlas::AtlasDataType& source) : atlas::TextureAtlas(source) {}

// Hands out the stored record itself, not a copy, and writes the scale into it. A later call for
// the same glyph at another size changes what an earlier pointer shows, so the scale has to be
// used before asking again. Missing names share the record of the space. With fontSize 32, a size
// of 16 gives scale 0.5.
GlyphData* BitmapFontAtlas::getChar(const std::string& name, double size) {
    auto it = glyphData.find(name);
    if (it == glyphData.end()) it = glyphData.find(" ");
    if (it == glyphData.end()) return nullptr;
    it->second.scale = fontSize == 0 ? 0.0 : size / static_cast<double>(fontSize);
    return &it->second;
}

double BitmapFontAtlas::getLineHeight(double size) {
    if (fontSize == 0) return 0.0;
    // With lineHeight 40 and fontSize 32, a size of 16 gives 20.
    return static_cast<double>(lineHeight) * size / static_cast<double>(fontSize);
}

std::unordered_map<std::string, std::shared_ptr<BitmapFontAtlas>>& BitmapFontAtlas::_fonts() {
    static std::unordered_map<std::string, std::shared_ptr<BitmapFontAtlas>> fonts;
    return fonts;
}

// A font already kept is returned before format and extraParams are looked at, so on a hit the
// options are not filled in with defaults.
std::shared_ptr<BitmapFontAtlas> BitmapFontAtlas::getFont(const std::string& fontName,
                                                          std::optional<std::int32_t> format,
                                                          XnaFontOptions* extraParams) {
    auto& fonts = _fonts();
    const auto it = fonts.find(fontName);
    if (it != fonts.end()) return it->second;
    const std::int32_t f = format.value_or(BitmapFontFormat::XML);
    std::shared_ptr<BitmapFontAtlas> atlas;
    if (f == BitmapFontFormat::XML)
        atlas = loadXMLFont(fontName);
    else if (f == BitmapFontFormat::XNA)
        atlas = loadXNAFont(fontName, extraParams);
    fonts[fontName] = atlas;
    return atlas;
}

// Loads the page picture first, then the font's measures, then one record and one region per char
// element. The picture's dimensions must be known before the glyphs are read, because each
// rectangle is checked against them. The first bad value throws, so a partly read font is not
// returned.
std::shared_ptr<BitmapFontAtlas> BitmapFontAtlas::loadXMLFont(const std::string& file) {
    std::string xmlText;
    try {
        xmlText = atlas::assets_reach::getText(file);
    } catch (const std::exception&) {
        throw std::runtime_error("BitmapFontAtlas: " + quoted(file) + " not found!");
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_utf8);
    // Input without an element, such as empty or plain text, is reported here; a syntax error goes
    // on to the next test, which can name the byte where parsing stopped.
    if (parsed.status == pugi::status_no_document_element || (parsed && !doc.document_element()))
        throw std::runtime_error("BitmapFontAtlas: " + quoted(file) + " contains invalid XML!");
    if (!parsed) {
        throw AtlasFileError(file, std::string("malformed XML: ") + parsed.description() + " at byte " +
                                       std::to_string(parsed.offset));
    }
    const pugi::xml_node root = doc.document_element();

    const pugi::xml_node page = required(file, required(file, root, "pages"), "page");
    const std::string pageFile = requiredAttr(file, page, "file").value();
    // Only the first page is read: a glyph that names another page would be cut from the wrong
    // picture, so such a file is refused.
    const std::int32_t pageId = optionalInt(file, page, "id");

    auto atlas = create(loadPage(file, pageFile));
    const std::int64_t pageWidth = atlas->_data->texture->width(), pageHeight = atlas->_data->texture->height();
    atlas->lineHeight = readInt(file, requiredAttr(file, required(file, root, "common"), "lineHeight"), "lineHeight");
    // Tools write a negative size for a font made to match the character height rather than the
    // cell height; the magnitude is the size (the sign made every scale and line height negative).
    const std::int64_t size = readInt(file, requiredAttr(file, required(file, root, "info"), "size"), "size");
    // Only -2147483648 fails this test: its magnitude does not fit in 32 bits. The 64-bit size
    // makes both the comparison and the negation below free of overflow, and -32 becomes 32.
    if (size < -std::int64_t(INT32_MAX)) throw AtlasFileError(file, "size " + std::to_string(size) + " is out of range");
    atlas->fontSize = std::int32_t(size < 0 ? -size : size);

    for (const pugi::xml_node c : required(file, root, "chars").children("char")) {
        const std::int32_t x = readInt(file, requiredAttr(file, c, "x"), "x");
        const std::int32_t y = readInt(file, requiredAttr(file, c, "y"), "y");
        const std::int32_t w = readInt(file, requiredAttr(file, c, "width"), "width");
        const std::int32_t h = readInt(file, requiredAttr(file, c, "height"), "height");
        std::string name;
        // The letter attribute wins over the id. With id alone the character is made from its
        // code, so 65 gives "A".
        if (const auto letter = c.attribute("letter")) {
            name = letter.value();
        } else if (const auto id = c.attribute("id")) {
            name = utils::Utf8String::fromCharCode(readInt(file, id, "id"));
        } else {
            throw std::runtime_error(quoted(file) + " is not a valid .fnt file!");
        }
        name = mapName(name);
        // Negative and huge values are refused before the edge test below, which adds position and
        // length. The limits are inclusive: a side of 16384 passes.
        if (w < 0 || h < 0 || w > kMaxGlyphSide || h > kMaxGlyphSide || x < 0 || y < 0 || x > kMaxGlyphSide ||
            y > kMaxGlyphSide) {
            throw AtlasFileError(file, "glyph " + quoted(name) + " has an impossible rectangle " + std::to_string(x) +
                                           ", " + std::to_string(y) + ", " + std::to_string(w) + " x " +
                                           std::to_string(h));
        }
        // A glyph must be cut from inside its picture: a rectangle past the picture's edge is
        // a file that lies about its glyphs, and would draw whatever lies beyond.
        if (std::int64_t(x) + w > pageWidth || std::int64_t(y) + h > pageHeight) {
            throw AtlasFileError(file, "glyph " + quoted(name) + " at " + std::to_string(x) + ", " + std::to_string(y) +
                                           " (" + std::to_string(w) + " x " + std::to_string(h) +
                                           ") lies outside the page picture of " + std::to_string(pageWidth) + " x " +
                                           std::to_string(pageHeight));
        }
        // A glyph without a page attribute is taken to lie on the first page.
        if (const auto p = c.attribute("page"); p && readInt(file, p, "page") != pageId) {
            throw AtlasFileError(file, "glyph " + quoted(name) + " lies on page " + p.value() +
                                           ", but only the first page (" + std::to_string(pageId) + ") is read");
        }
        const math::Rectangle rect(x, y, w, h);
        GlyphData record;
        record.glyph = name;
        record.rect = rect.clone();
        record.xOffset = optionalInt(file, c, "xoffset");
        record.yOffset = optionalInt(file, c, "yoffset");
        record.xAdvance = optionalInt(file, c, "xadvance");
        record.region = atlas->defineRegion(name, rect);
        // Only a starting value; getChar overwrites it with the scale for the requested size.
        record.scale = 1;
        // When a file lists the same name twice, the later record replaces the earlier one.
        atlas->glyphData[name] = std::move(record);
    }
    return atlas;
}

// Finds the glyphs by scanning the picture: cells are read left to right, top to bottom, and named
// after the letters in that order. The pixel at the top left corner must have the separator
// colour, and the cells must be rectangles kept apart by it. The scan stops at the end of the
// picture or of the letters, so surplus cells are ignored and surplus letters get no record.
std::shared_ptr<BitmapFontAtlas> BitmapFontAtlas::loadXNAFont(const std::string& asset, XnaFontOptions* options) {
    std::shared_ptr<BitmapFontAtlas> atlas;
    std::shared_ptr<hardware::Texture> texture;
    try {
        atlas = create(atlas::assets_reach::getAtlasData(asset));
        if (atlas->_data) texture = atlas->_data->texture;
    } catch (const std::exception&) {
        // A failed load and a missing picture end in the same error below.
        texture = nullptr;
    }
    if (!texture) throw std::runtime_error("Invalid XNA font asset " + quoted(asset) + ": no Texture found.");

    XnaFontOptions local;
    // Defaults are written through this reference, so they land in the caller's options when there
    // are some and in the local ones otherwise.
    XnaFontOptions& opts = options ? *options : local;
    if (!opts.letters) opts.letters = _DEFAULT_GLYPHS;
    if (!opts.glyphBGColor) opts.glyphBGColor = 0xFF202020u;
    const std::string& letters = *opts.letters;

    const std::int32_t width = texture->width(), height = texture->height();
    const std::uint32_t separator = texture->getPixel(0, 0);
    const std::size_t count = letters.size();
    std::int32_t y = 0;
    std::size_t index = 0;
    while (y < height && index < count) {
        std::int32_t rowHeight = 0;
        std::int32_t x = 0;
        while (x < width && index < count) {
            if (texture->getPixel(x, y) != separator) {
                // The width is measured along the cell's top row and the height down its left
                // column. Separator pixels on either edge would cut the cell short; those inside
                // it are not looked at. A cell from 1, 1 with separators at column 9 and row 13
                // measures 8 x 12.
                std::int32_t w = 0;
                while (x + w < width && texture->getPixel(x + w, y) != separator) ++w;
                std::int32_t h = 0;
                while (y + h < height && texture->getPixel(x, y + h) != separator) ++h;
                const std::string name(1, letters[index]);
                const math::Rectangle rect(x, y, w, h);
                GlyphData record;
                record.glyph = name;
                record.rect = rect.clone();
                record.xAdvance = w;
                record.region = atlas->defineRegion(name, rect);
                atlas->glyphData[name] = std::move(record);
                rowHeight = std::max(rowHeight, h);
                atlas->fontSize = std::max(atlas->fontSize, h);
                // This lands on the separator behind the cell, and the ++x below steps over it:
                // from 1 with width 8 to 9, then 10.
                x += w;
                ++index;
            }
            ++x;
        }
        // Moves past the tallest cell of the row and one separator line: from 1 with height 12 to
        // 14. A line without cells has rowHeight 0, so the scan goes down by a single pixel.
        y += rowHeight + 1;
    }
    // The tallest cell serves as both font size and line height, so getLineHeight returns the
    // requested size itself.
    atlas->lineHeight = atlas->fontSize;
    // Has to wait until the scan is over, which finds the cells by these very pixels.
    hardware::texture::removeColor(*texture, static_cast<std::int32_t>(separator));
    hardware::texture::removeColor(*texture, static_cast<std::int32_t>(*opts.glyphBGColor));
    return atlas;
}

}  // namespace rovurivo::graphics::text
