#pragma once
// The layout program of bitmap text. The layout turns marked-up text into a flat list of
// TextOpcode values once per change; drawing runs the list every frame. Tags are defined as
// lists of the same values.
//
// A TextOpcode is immutable once made. Each case with arguments makes a new value per
// construction; each of the six cases without arguments is one shared value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rovurivo/graphics/text/IBitmapFont.hpp"

namespace rovurivo::graphics {
class Image;
}

namespace rovurivo::graphics::text {

class BitmapText;
class RenderData;

// The horizontal alignment of a line: Left 0, Center 1, Right 2.
struct AlignType {
    std::int32_t value = 0;
    // The fraction of a line's free width placed before the line: 0.5 for Center, 1 for
    // Right, 0 for every other code.
    double get_floatValue() const { return value == 1 ? 0.5 : value == 2 ? 1.0 : 0.0; }
    bool operator==(const AlignType&) const = default;
    static const AlignType Left;
    static const AlignType Center;
    static const AlignType Right;
};
inline constexpr AlignType AlignType::Left{0};
inline constexpr AlignType AlignType::Center{1};
inline constexpr AlignType AlignType::Right{2};

// Called for every glyph (blanks excepted) and picture while its tag is open.
using CustomRenderFunc = std::function<void(BitmapText&, RenderData&)>;

class TextOpcode;
using TextOpcodePtr = std::shared_ptr<const TextOpcode>;

class TextOpcode {
public:
    enum Kind : std::int32_t {
        SetColor_ = 0,
        SetAlpha_ = 1,
        SetScale_ = 2,
        SetFont_ = 3,
        SetSize_ = 4,
        TextBlock_ = 5,
        NewLine_ = 6,
        Image_ = 7,
        Align_ = 8,
        Custom_ = 9,
        PopColor_ = 10,
        PopAlpha_ = 11,
        PopScale_ = 12,
        PopFont_ = 13,
        PopSize_ = 14,
        PopCustom_ = 15,
    };

    static TextOpcodePtr SetColor(std::int32_t color);
    static TextOpcodePtr SetAlpha(double alpha);
    static TextOpcodePtr SetScale(double scale);
    static TextOpcodePtr SetFont(IBitmapFontPtr font);
    static TextOpcodePtr SetSize(std::int32_t size);
    static TextOpcodePtr TextBlock(std::string text);
    static TextOpcodePtr NewLine(double lineWidth, double lineHeight, AlignType alignType);
    static TextOpcodePtr Image(std::shared_ptr<graphics::Image> image, std::int32_t padding);
    static TextOpcodePtr Align(AlignType alignType);
    static TextOpcodePtr Custom(CustomRenderFunc func);
    static const TextOpcodePtr& PopColor();
    static const TextOpcodePtr& PopAlpha();
    static const TextOpcodePtr& PopScale();
    static const TextOpcodePtr& PopFont();
    static const TextOpcodePtr& PopSize();
    static const TextOpcodePtr& PopCustom();

    Kind kind() const { return _kind; }
    std::int32_t index() const { return _kind; }

    // Arguments; each is meaningful for its cases only.
    std::int32_t color = 0;       // SetColor
    double alpha = 0;             // SetAlpha
    double scale = 0;             // SetScale
    IBitmapFontPtr font;          // SetFont
    std::int32_t size = 0;        // SetSize
    std::string text;             // TextBlock
    double lineWidth = 0;         // NewLine
    double lineHeight = 0;        // NewLine
    AlignType alignType;          // NewLine, Align
    std::shared_ptr<graphics::Image> image;  // Image
    std::int32_t padding = 0;     // Image
    CustomRenderFunc func;        // Custom

    explicit TextOpcode(Kind kind) : _kind(kind) {}

private:
    Kind _kind;
};

// The record a custom render function sees, and may adjust, for each glyph or picture drawn.
class RenderData {
public:
    // The character being drawn (one code point); none while a picture is drawn.
    std::optional<std::string> char_;
    // The picture being drawn; null while a character is drawn.
    std::shared_ptr<graphics::Image> img;
    double x = 0;
    double y = 0;
    std::int32_t color = 0xFFFFFF;
    double alpha = 1;
    double scale = 1;
};

}  // namespace rovurivo::graphics::text
