#pragma once
// The engine's text graphic: a string with inline markup tags shown in a bitmap font. The text
// is laid out (parseText) into a layout program only when a layout property changed and a size
// or a drawing is needed; drawing (render) runs that program every frame.
//
// Markup: <name> and </name> for format tags (colour, alpha, scale, font, size), the alignment
// tags <left>, <center>, <right> and their closings, <br> for a line break, image tags and
// custom tags defined by the program, and <img src="region"> for any atlas region by name.
// Tags are class-wide: a tag defined or removed applies to every text at its next layout.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rovurivo/Graphic.hpp"
#include "rovurivo/graphics/text/BitmapFontAtlas.hpp"
#include "rovurivo/graphics/text/IBitmapFont.hpp"
#include "rovurivo/graphics/text/TextOpcode.hpp"

namespace rovurivo::graphics {
class Image;
}

namespace rovurivo::graphics::text {

// Options of a new text; absent fields take their defaults, which the constructor writes back.
struct BitmapTextOptions {
    // The asset name of the font file.
    std::optional<std::string> font = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<std::int32_t> color = std::nullopt;
    std::optional<bool> wordWrap = std::nullopt;
    // Read only when the font must be loaded (passed on to BitmapFontAtlas::getFont).
    std::optional<std::int32_t> format = std::nullopt;
    std::optional<XnaFontOptions> extraParams = std::nullopt;
};

// The settings of a format tag, applied in the order colour, alpha, scale, font, size.
struct FormatTagOptions {
    std::optional<std::int32_t> color = std::nullopt;
    std::optional<double> alpha = std::nullopt;
    std::optional<double> scale = std::nullopt;
    std::optional<IBitmapFontPtr> font = std::nullopt;
    std::optional<std::int32_t> size = std::nullopt;
};

using TagOpcodes = std::vector<TextOpcodePtr>;
using DynamicTagFunc = std::function<const TagOpcodes&(const std::string&)>;

class BitmapText : public Graphic {
public:
    // Fails with "Invalid font glyphs provided." when the font can neither be found in the
    // global asset cache nor loaded. Defaults are written into *options when given.
    BitmapText(const std::string& text, double x = 0, double y = 0, std::int32_t width = 0,
               std::int32_t height = 0, BitmapTextOptions* options = nullptr);
    static std::shared_ptr<BitmapText> create(const std::string& text, double x = 0, double y = 0,
                                              std::int32_t width = 0, std::int32_t height = 0,
                                              BitmapTextOptions* options = nullptr) {
        return std::make_shared<BitmapText>(text, x, y, width, height, options);
    }
    static std::shared_ptr<BitmapText> create(const std::string& text, double x, double y, std::int32_t width,
                                              std::int32_t height, BitmapTextOptions options) {
        return std::make_shared<BitmapText>(text, x, y, width, height, &options);
    }

    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t size = 0;
    bool wrap = false;
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;
    std::int32_t lineSpacing = 0;
    std::int32_t charSpacing = 0;
    std::int32_t displayCharCount = -1;
    std::int32_t charCount = 0;
    std::vector<TextOpcodePtr> opCodes;
    bool autoWidth = false;
    bool autoHeight = false;
    bool _dirty = false;
    IBitmapFontPtr _font;

    std::int32_t get_textWidth();
    std::int32_t set_textWidth(std::int32_t v) { return textWidth = v; }
    std::int32_t get_textHeight();
    std::int32_t set_textHeight(std::int32_t v) { return textHeight = v; }
    std::int32_t set_width(std::int32_t v) { return change(width, v); }
    std::int32_t set_height(std::int32_t v) { return change(height, v); }
    std::int32_t set_size(std::int32_t v) { return change(size, v); }
    bool set_wrap(bool v) { return change(wrap, v); }
    double set_scale(double v) { return change(scale, v); }
    double set_scaleX(double v) { return change(scaleX, v); }
    double set_scaleY(double v) { return change(scaleY, v); }
    std::int32_t set_lineSpacing(std::int32_t v) { return change(lineSpacing, v); }
    std::int32_t set_charSpacing(std::int32_t v) { return change(charSpacing, v); }
    const std::string& get_text() const { return _text ? *_text : empty(); }
    const std::string& set_text(const std::string& v);

    void centerOrigin() override;
    // Lays the text out into opCodes and measures it. Fails with "Unrecognized format tag:
    // <x>" (or "dynamic") for a tag no table knows; the text then stays dirty.
    void parseText();
    void render(const math::Vector2& point, Camera& camera) override;

    // Tag tables (tag names without "<", ">"; a closing tag's name starts with "/").
    static std::map<std::string, TagOpcodes>& formatTags();
    static std::map<std::string, DynamicTagFunc>& dynamicTags();
    // Fail with "Duplicate format tag: <tag> already exists" when formatTags has the name.
    static void defineFormatTag(const std::string& tag, const FormatTagOptions& options);
    static void defineImageTag(const std::string& tag, std::shared_ptr<graphics::Image> image,
                               std::int32_t padding = 0);
    static void defineCustomTag(const std::string& tag, CustomRenderFunc func);
    // Removes tag and "/" + tag from formatTags; an absent name is no error.
    static void removeTag(const std::string& tag);
    // The "img" tag: one Image opcode over the atlas region named src. Always the same list,
    // valid until the next call.
    static const TagOpcodes& dynamicImage(const std::string& src);
    // The record handed to custom render functions.
    static RenderData& _renderData();
    // Restores the tag tables to the built-in tags (for a clean start).
    static void resetTags();

    // By name: rovurivo.graphics.text.BitmapText, made from (text, x, y, width, height,
    // options record), with its layout members, centerOrigin, parseText and the tag
    // operations that take plain values.
    static void registerClass(dynamic::Registry& registry);

private:
    // The state of one drawing's walk over the layout program.
    struct RenderWalk;
    // One block of characters drawn glyph by glyph, and one inline picture.
    void renderTextBlock(const TextOpcode& op, RenderWalk& walk, Camera& camera);
    void renderImage(const TextOpcode& op, RenderWalk& walk);

    template <class T>
    T change(T& member, T v) {
        if (member != v) _dirty = true;
        member = v;
        return v;
    }
    static const std::string& empty() {
        static const std::string e;
        return e;
    }
    std::optional<std::string> _text;
};

}  // namespace rovurivo::graphics::text
