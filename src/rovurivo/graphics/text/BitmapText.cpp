// The text graphic: its text and tags (format, image and custom tags), its measured size, and
// the layout kept until a property changes.

#include "rovurivo/graphics/text/BitmapText.hpp"

#include <stdexcept>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace rovurivo::graphics::text {

namespace {

// Holds the state of a text graphic and the tag tables that its markup draws on. The constructor
// finds the font in the asset cache or loads it, then applies the options through the setters and
// assigns the text last. A changed text only sets _dirty; the measured sizes and centerOrigin run
// parseText first when it is set. The format and dynamic tags live in static tables shared by all
// texts, and changing them marks no text as dirty. The last part makes the class usable by name,
// converting records into option structs and writing defaults back.
std::map<std::string, TagOpcodes> builtInFormatTags() {
    std::map<std::string, TagOpcodes> t;
    t["br"] = {TextOpcode::NewLine(0, 0, AlignType::Left)};
    t["left"] = {TextOpcode::Align(AlignType::Left)};
    t["/left"] = {TextOpcode::Align(AlignType::Left)};
    t["right"] = {TextOpcode::Align(AlignType::Right)};
    // The closing tag sets left alignment outright; it does not return to the alignment in force
    // before the opening tag.
    t["/right"] = {TextOpcode::Align(AlignType::Left)};
    t["center"] = {TextOpcode::Align(AlignType::Center)};
    t["/center"] = {TextOpcode::Align(AlignType::Left)};
    return t;
}

std::map<std::string, DynamicTagFunc> builtInDynamicTags() {
    std::map<std::string, DynamicTagFunc> t;
    t["img"] = [](const std::string& src) -> const TagOpcodes& { return BitmapText::dynamicImage(src); };
    return t;
}

// A built-in name such as "br" or "left" counts as taken too; it has to go through removeTag
// before it can be defined anew.
void checkDuplicate(const std::string& tag) {
    if (BitmapText::formatTags().count(tag))
        throw std::runtime_error("Duplicate format tag: <" + tag + "> already exists");
}

}  // namespace

// The font is settled before anything else is set, and a text without one is refused by throwing.
// Missing options are filled in on the caller's own struct when one is passed, which newByName
// uses to report the defaults.
BitmapText::BitmapText(const std::string& text, double x_, double y_, std::int32_t width_, std::int32_t height_,
                       BitmapTextOptions* options)
    : Graphic("rovurivo.graphics.text.BitmapText") {
    BitmapTextOptions local;
    BitmapTextOptions& o = options ? *options : local;
    if (!o.font) o.font = ZAZ::defaultFont + ".fnt";
    if (!o.size) o.size = 16;
    if (!o.color) o.color = 0xFFFFFF;
    if (!o.wordWrap) o.wordWrap = false;

    IBitmapFontPtr font;
    if (assets::AssetCache::global) font = assets::AssetCache::global->getBitmapFont(*o.font, false);
    if (!font) {
        font = BitmapFontAtlas::getFont(*o.font, o.format, o.extraParams ? &*o.extraParams : nullptr);
        // Stored under the same name the lookup above uses, so the next text asking for this font
        // can find it there.
        if (font && assets::AssetCache::global) assets::AssetCache::global->addBitmapFont(*o.font, font);
    }
    if (!font) throw std::runtime_error("Invalid font glyphs provided.");
    _font = font;

    x = x_;
    y = y_;
    set_width(width_);
    set_height(height_);
    set_wrap(*o.wordWrap);
    set_size(num::toInt(*o.size));
    // A width or height of 0 asks for the measured size; centerOrigin chooses between measured and
    // given size by these flags.
    autoWidth = width_ == 0;
    autoHeight = height_ == 0;
    set_color(*o.color);
    set_text(text);
}

// Lays out a pending change first, so the number belongs to the current text and not to the
// previous one.
std::int32_t BitmapText::get_textWidth() {
    if (_dirty) parseText();
    return textWidth;
}

std::int32_t BitmapText::get_textHeight() {
    if (_dirty) parseText();
    return textHeight;
}

const std::string& BitmapText::set_text(const std::string& v) {
    // The test for an unset text lets the first assignment through even when v is empty. Assigning
    // an equal text keeps the layout.
    if (!_text || *_text != v) {
        _text = v;
        _dirty = true;
    }
    return *_text;
}

// Uses the measured size on an automatic axis and the given one otherwise: a measured width of 120
// gives originX 60, a fixed width of 200 gives 100. set_text does not move the origin, so this has
// to be called again after the text changes.
void BitmapText::centerOrigin() {
    if (_dirty) parseText();
    originX = static_cast<double>(autoWidth ? get_textWidth() : width) * 0.5;
    originY = static_cast<double>(autoHeight ? get_textHeight() : height) * 0.5;
}

// Built on first use, so code that runs during static initialisation can already define tags.
std::map<std::string, TagOpcodes>& BitmapText::formatTags() {
    static std::map<std::string, TagOpcodes> tags = builtInFormatTags();
    return tags;
}

std::map<std::string, DynamicTagFunc>& BitmapText::dynamicTags() {
    static std::map<std::string, DynamicTagFunc> tags = builtInDynamicTags();
    return tags;
}

// Assigns into the existing maps, so references obtained from formatTags() and dynamicTags() stay
// valid while the tags added since are gone.
void BitmapText::resetTags() {
    formatTags() = builtInFormatTags();
    dynamicTags() = builtInDynamicTags();
}

// Builds two opcode lists side by side: each option present adds a Set to the opening list and its
// Pop to the closing one. With color and size, the tag becomes SetColor, SetSize and its closing
// form PopColor, PopSize. An option added here needs both halves, or the setting would outlast the
// closing tag. Without options both lists are empty, yet the name is taken.
void BitmapText::defineFormatTag(const std::string& tag, const FormatTagOptions& options) {
    checkDuplicate(tag);
    TagOpcodes open, close;
    if (options.color) {
        open.push_back(TextOpcode::SetColor(*options.color));
        close.push_back(TextOpcode::PopColor());
    }
    if (options.alpha) {
        open.push_back(TextOpcode::SetAlpha(*options.alpha));
        close.push_back(TextOpcode::PopAlpha());
    }
    if (options.scale) {
        open.push_back(TextOpcode::SetScale(*options.scale));
        close.push_back(TextOpcode::PopScale());
    }
    if (options.font) {
        open.push_back(TextOpcode::SetFont(*options.font));
        close.push_back(TextOpcode::PopFont());
    }
    if (options.size) {
        open.push_back(TextOpcode::SetSize(*options.size));
        close.push_back(TextOpcode::PopSize());
    }
    formatTags()[tag] = std::move(open);
    formatTags()["/" + tag] = std::move(close);
}

// Stands alone, without a closing form. The table holds the image pointer, so each use of the tag
// refers to the same image until the tag is removed.
void BitmapText::defineImageTag(const std::string& tag, std::shared_ptr<graphics::Image> image,
                                std::int32_t padding) {
    checkDuplicate(tag);
    formatTags()[tag] = {TextOpcode::Image(std::move(image), padding)};
}

void BitmapText::defineCustomTag(const std::string& tag, CustomRenderFunc func) {
    checkDuplicate(tag);
    formatTags()[tag] = {TextOpcode::Custom(std::move(func))};
    formatTags()["/" + tag] = {TextOpcode::PopCustom()};
}

// Erases both forms; a name or closing form that does not exist, as with "br", is passed over
// quietly.
void BitmapText::removeTag(const std::string& tag) {
    formatTags().erase(tag);
    formatTags().erase("/" + tag);
}

// Returns a reference to one static list that the next call clears and refills, so the opcodes
// have to be used or copied before another image is asked for. AssetCache::global must be set when
// this runs.
const TagOpcodes& BitmapText::dynamicImage(const std::string& src) {
    static TagOpcodes imgArray;
    imgArray.clear();
    auto region = assets::AssetCache::global->getAtlasRegion(src, false);
    auto img = graphics::Image::create(region);
    imgArray.push_back(TextOpcode::Image(std::move(img), 0));
    return imgArray;
}

// One record serves all texts, so its contents belong to whichever used it last.
RenderData& BitmapText::_renderData() {
    static RenderData data;
    return data;
}

// By name (scripts and tools).
namespace {
using dynamic::Args;
using dynamic::Dynamic;
using dynamic::arg;

constexpr const char* kClassName = "rovurivo.graphics.text.BitmapText";

// A field of an options record, present or not; a present field of the wrong kind fails
// naming the operation and the field. A present field holding null reads as 0, false or "".
template <class T>
std::optional<T> recordField(const Dynamic& record, const char* field, const std::string& callee) {
    // An absent field leaves the optional empty, and the constructor's default applies; a size
    // that is present but null arrives as 0, not as 16.
    if (!dynamic::has(record, field)) return std::nullopt;
    try {
        return dynamic::Convert<T>::from(dynamic::get(record, field));
    } catch (const std::exception& e) {
        throw dynamic::Error(callee + ": the option \"" + field + "\" " + e.what());
    }
}

// Null is let through and means no options; callers test isRecord before reading fields. The index
// counts from 0 but the message from 1, so index 5 is reported as argument 6.
const Dynamic& recordArg(Args a, std::size_t i, const std::string& callee) {
    const Dynamic& v = arg(a, i);
    if (!v.isNull() && !v.isRecord())
        throw dynamic::Error("Argument " + std::to_string(i + 1) + " of " + callee + ": expected a record, got " +
                             std::string(v.typeName()));
    return v;
}

std::shared_ptr<BitmapText> newByName(Args a) {
    const std::string callee = std::string("new ") + kClassName;
    using dynamic::detail::convertArg;
    const auto text = convertArg<std::string>(a, 0, callee);
    const auto x = convertArg<double>(a, 1, callee);
    const auto y = convertArg<double>(a, 2, callee);
    const auto width = convertArg<std::int32_t>(a, 3, callee);
    const auto height = convertArg<std::int32_t>(a, 4, callee);
    const Dynamic& record = recordArg(a, 5, callee);
    BitmapTextOptions o;
    if (record.isRecord()) {
        o.font = recordField<std::string>(record, "font", callee);
        o.size = recordField<double>(record, "size", callee);
        o.color = recordField<std::int32_t>(record, "color", callee);
        o.wordWrap = recordField<bool>(record, "wordWrap", callee);
        o.format = recordField<std::int32_t>(record, "format", callee);
        // Here null counts as absent, unlike the plain fields, because there is no record to read
        // from.
        if (dynamic::has(record, "extraParams") && !dynamic::get(record, "extraParams").isNull()) {
            const Dynamic extra = dynamic::get(record, "extraParams");
            if (!extra.isRecord())
                throw dynamic::Error(callee + ": the option \"extraParams\" expected a record, got " +
                                     std::string(extra.typeName()));
            XnaFontOptions xna;
            xna.letters = recordField<std::string>(extra, "letters", callee);
            // The colour is read as a signed number and its bits are kept by the cast: -14671840
            // becomes 0xFF202020.
            if (const auto bg = recordField<std::int32_t>(extra, "glyphBGColor", callee))
                xna.glyphBGColor = static_cast<std::uint32_t>(*bg);
            o.extraParams = xna;
        }
    }
    auto made = BitmapText::create(text, x, y, width, height, &o);
    // The defaults the constructor filled in are the caller's to see afterwards.
    if (record.isRecord()) {
        // The constructor has filled these four options or thrown, so they can be dereferenced.
        // Only absent fields are written: one the caller set, even to null, stays as it was.
        // Defaults of extraParams are not written back.
        if (!dynamic::has(record, "font")) dynamic::set(record, "font", Dynamic(*o.font));
        if (!dynamic::has(record, "size")) dynamic::set(record, "size", Dynamic(num::toInt(*o.size)));
        if (!dynamic::has(record, "color")) dynamic::set(record, "color", Dynamic(*o.color));
        if (!dynamic::has(record, "wordWrap")) dynamic::set(record, "wordWrap", Dynamic(*o.wordWrap));
    }
    return made;
}

// The settings of a format tag from a record: "color", "alpha", "scale", "font" (the name of a
// font the asset caches hold) and "size", each optional.
FormatTagOptions formatTagOptions(Args a) {
    const std::string callee = "BitmapText.defineFormatTag";
    const Dynamic& record = recordArg(a, 1, callee);
    FormatTagOptions o;
    // Without a record the tag is still defined, with empty opcode lists.
    if (!record.isRecord()) return o;
    o.color = recordField<std::int32_t>(record, "color", callee);
    o.alpha = recordField<double>(record, "alpha", callee);
    o.scale = recordField<double>(record, "scale", callee);
    if (const auto name = recordField<std::string>(record, "font", callee)) {
        IBitmapFontPtr font = BitmapFontType::fromString(*name);
        // A tag that switched to no font would draw nothing after it: refuse it here.
        if (!font) throw dynamic::Error(callee + ": the option \"font\" names no loaded font \"" + *name + "\"");
        o.font = font;
    }
    o.size = recordField<std::int32_t>(record, "size", callee);
    return o;
}

}  // namespace

// Assignments to the properties run through the setters, so a script changing the text marks the
// layout as out of date just as C++ code does. The entries made with field reach the member
// directly, and _dirty can only be read. Of the tag functions, defineFormatTag and removeTag are
// offered by name; the first needs a wrapper to turn its record into FormatTagOptions.
void BitmapText::registerClass(dynamic::Registry& registry) {
    registry.klass<BitmapText>(kClassName)
        .extends("rovurivo.Graphic")
        .factory([](Args a) -> dynamic::ObjectPtr { return newByName(a); })
        .property("textWidth", &BitmapText::get_textWidth, &BitmapText::set_textWidth)
        .property("textHeight", &BitmapText::get_textHeight, &BitmapText::set_textHeight)
        .property("width", [](BitmapText& t) { return t.width; }, &BitmapText::set_width)
        .property("height", [](BitmapText& t) { return t.height; }, &BitmapText::set_height)
        .property("size", [](BitmapText& t) { return t.size; }, &BitmapText::set_size)
        .property("wrap", [](BitmapText& t) { return t.wrap; }, &BitmapText::set_wrap)
        .property("scale", [](BitmapText& t) { return t.scale; }, &BitmapText::set_scale)
        .property("scaleX", [](BitmapText& t) { return t.scaleX; }, &BitmapText::set_scaleX)
        .property("scaleY", [](BitmapText& t) { return t.scaleY; }, &BitmapText::set_scaleY)
        .property("lineSpacing", [](BitmapText& t) { return t.lineSpacing; }, &BitmapText::set_lineSpacing)
        .property("charSpacing", [](BitmapText& t) { return t.charSpacing; }, &BitmapText::set_charSpacing)
        .field("displayCharCount", &BitmapText::displayCharCount)
        .field("charCount", &BitmapText::charCount)
        .property("text", [](BitmapText& t) { return t.get_text(); },
                  [](BitmapText& t, const std::string& v) { t.set_text(v); })
        .field("autoWidth", &BitmapText::autoWidth)
        .field("autoHeight", &BitmapText::autoHeight)
        .readonlyField("_dirty", &BitmapText::_dirty)
        .method("centerOrigin", &BitmapText::centerOrigin)
        .method("parseText", &BitmapText::parseText)
        .staticMethod("defineFormatTag", [](Args a) -> Dynamic {
            const std::string tag = dynamic::detail::convertArg<std::string>(a, 0, "BitmapText.defineFormatTag");
            defineFormatTag(tag, formatTagOptions(a));
            return {};
        })
        .staticMethod("removeTag", &BitmapText::removeTag);
}

}  // namespace rovurivo::graphics::text
