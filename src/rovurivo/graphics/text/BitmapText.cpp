// The text graphic: its text and tags (format, image and custom tags), its measured size, and
// the layout kept until a property changes.

#include "rovurivo/graphics/text/BitmapText.hpp"

#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/graphics/Image.hpp"

namespace rovurivo::graphics::text {

namespace {

std::map<std::string, TagOpcodes> builtInFormatTags() {
    std::map<std::string, TagOpcodes> t;
    t["br"] = {TextOpcode::NewLine(0, 0, AlignType::Left)};
    t["left"] = {TextOpcode::Align(AlignType::Left)};
    t["/left"] = {TextOpcode::Align(AlignType::Left)};
    t["right"] = {TextOpcode::Align(AlignType::Right)};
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

void checkDuplicate(const std::string& tag) {
    if (BitmapText::formatTags().count(tag))
        throw std::runtime_error("Duplicate format tag: <" + tag + "> already exists");
}

}  // namespace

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
    autoWidth = width_ == 0;
    autoHeight = height_ == 0;
    set_color(*o.color);
    set_text(text);
}

std::int32_t BitmapText::get_textWidth() {
    if (_dirty) parseText();
    return textWidth;
}

std::int32_t BitmapText::get_textHeight() {
    if (_dirty) parseText();
    return textHeight;
}

const std::string& BitmapText::set_text(const std::string& v) {
    if (!_text || *_text != v) {
        _text = v;
        _dirty = true;
    }
    return *_text;
}

void BitmapText::centerOrigin() {
    if (_dirty) parseText();
    originX = static_cast<double>(autoWidth ? get_textWidth() : width) * 0.5;
    originY = static_cast<double>(autoHeight ? get_textHeight() : height) * 0.5;
}

std::map<std::string, TagOpcodes>& BitmapText::formatTags() {
    static std::map<std::string, TagOpcodes> tags = builtInFormatTags();
    return tags;
}

std::map<std::string, DynamicTagFunc>& BitmapText::dynamicTags() {
    static std::map<std::string, DynamicTagFunc> tags = builtInDynamicTags();
    return tags;
}

void BitmapText::resetTags() {
    formatTags() = builtInFormatTags();
    dynamicTags() = builtInDynamicTags();
}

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

void BitmapText::removeTag(const std::string& tag) {
    formatTags().erase(tag);
    formatTags().erase("/" + tag);
}

const TagOpcodes& BitmapText::dynamicImage(const std::string& src) {
    static TagOpcodes imgArray;
    imgArray.clear();
    auto region = assets::AssetCache::global->getAtlasRegion(src, false);
    auto img = graphics::Image::create(region);
    imgArray.push_back(TextOpcode::Image(std::move(img), 0));
    return imgArray;
}

RenderData& BitmapText::_renderData() {
    static RenderData data;
    return data;
}

}  // namespace rovurivo::graphics::text
