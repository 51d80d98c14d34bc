// Drawing of a BitmapText: runs the layout program, glyph by glyph through each glyph's atlas
// region, inline pictures through their own Image, line by line with each line's alignment,
// calling the open custom render functions for every glyph and picture, and stopping after
// displayCharCount characters when that is not negative.
#include <vector>

#include "rovurivo/Camera.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/Utf8String.hpp"

namespace rovurivo::graphics::text {

using utils::Utf8String;

namespace {
// The custom render functions open while a text is drawn, shared by every text.
std::vector<TextOpcodePtr>& customStack() {
    // One static list serves the drawings of all texts, so its storage is reused from frame to
    // frame and render must empty it before its walk.
    static std::vector<TextOpcodePtr> stack;
    return stack;
}
}  // namespace

// A new walk starts with each render call, so colour, font and cursor never carry over between
// frames. rd and custom are the exceptions: they refer to class-wide objects.
struct BitmapText::RenderWalk {
    RenderData& rd = _renderData();
    std::vector<TextOpcodePtr>& custom = customStack();
    bool pixelPerfect = false;
    double fsx = 0, fsy = 0;  // the camera's screen scale
    double sx = 0, sy = 0;    // the text's full scale
    double lineHeight = 0;    // one line of the current font
    double thisLineHeight = 0;
    double lineOffsetX = 0;
    std::int32_t currentColor = 0;
    double currentAlpha = 1;
    double currentScale = 1;
    IBitmapFontPtr currentFont;
    double currentSizeRatio = 1;
    double cursorX = 0, cursorY = 0;
    std::int32_t count = 0;  // the characters and pictures drawn so far
    const math::Rectangle* clip = nullptr;
    std::int32_t displayCharCount = -1;

    // A limit of -1 means no limit, while 0 stops before anything is drawn.
    bool limitReached() const { return displayCharCount > -1 && count >= displayCharCount; }
    // Measures the font at its on-screen size and divides the result back into text units, by the
    // same formula as the layout. If the two differed, glyphs would not sit in the line boxes
    // parseText measured.
    double fontLineHeight(const IBitmapFontPtr& font) const {
        return font && fsy != 0 ? font->getLineHeight(sy * fsy) / fsy : 0.0;
    }
    // The record handed to the open custom render functions, which they may change.
    void callCustom(BitmapText& text) {
        // The record is refilled from the walk before every glyph or picture, so what a function
        // changes lasts for that one item only.
        rd.x = cursorX;
        rd.y = cursorY;
        rd.color = currentColor;
        rd.alpha = currentAlpha;
        rd.scale = currentScale;
        // Functions run from the outermost open tag inwards, each seeing the changes made by those
        // before it.
        for (const auto& f : custom)
            if (f->func) f->func(text, rd);
    }
};

void BitmapText::render(const math::Vector2& point, Camera& camera) {
    // Must come first: parseText rebuilds opCodes and, with autoWidth, also sets the width that
    // the alignment below reads. If it throws, nothing is drawn.
    if (_dirty) parseText();
    RenderWalk walk;
    // A drawing stopped by displayCharCount can end before the closing custom tag is reached,
    // leaving its function on the shared stack.
    walk.custom.clear();
    walk.pixelPerfect = pixelSnapping || camera.pixelSnapping;
    walk.fsx = camera.get_screenScaleX();
    walk.fsy = camera.get_screenScaleY();

    _point.x = point.x + floorX(camera, x) - floorX(camera, originX * scaleX * scale) -
               floorX(camera, scrollX * camera.x);
    _point.y = point.y + floorY(camera, y) - floorY(camera, originY * scaleY * scale) -
               floorY(camera, scrollY * camera.y);

    walk.sx = scaleX * scale * size;
    walk.sy = scaleY * scale * size;
    walk.lineHeight = walk.fontLineHeight(_font);
    const double lineSpacing_ = lineSpacing * scale * scaleY;
    walk.currentColor = color;
    walk.currentAlpha = alpha;
    walk.currentFont = _font;
    walk.displayCharCount = displayCharCount;
    walk.clip = screenClipRect(camera, _point.x, _point.y);

    for (const auto& op : opCodes) {
        if (walk.limitReached()) break;
        if (!op) continue;
        switch (op->kind()) {
            case TextOpcode::SetColor_: walk.currentColor = op->color; break;
            case TextOpcode::SetAlpha_: walk.currentAlpha = op->alpha; break;
            case TextOpcode::SetScale_: walk.currentScale = op->scale; break;
            case TextOpcode::SetFont_:
                walk.currentFont = op->font;
                walk.lineHeight = walk.fontLineHeight(walk.currentFont);
                break;
            case TextOpcode::SetSize_:
                // The ratio is relative to the text's own size: a size tag of 24 in a text of size
                // 16 gives 1.5.
                walk.currentSizeRatio = size == 0 ? 1.0 : static_cast<double>(op->size) / static_cast<double>(size);
                break;
            case TextOpcode::TextBlock_: renderTextBlock(*op, walk, camera); break;
            case TextOpcode::NewLine_:
                walk.cursorX = 0;
                walk.cursorY +=
                    walk.thisLineHeight + (walk.cursorY > 0 && walk.thisLineHeight > 0 ? lineSpacing_ : 0.0);
                walk.lineOffsetX = (width - op->lineWidth) * op->alignType.get_floatValue();
                walk.thisLineHeight = op->lineHeight;
                // A line break counts as one character, as in the layout's charCount. The first
                // NewLine leaves cursorY at 0 and is not counted.
                if (walk.cursorY != 0) walk.count += 1;
                break;
            case TextOpcode::Image_:
                if (op->image) renderImage(*op, walk);
                break;
            case TextOpcode::Custom_: walk.custom.push_back(op); break;
            case TextOpcode::PopCustom_:
                if (!walk.custom.empty()) walk.custom.pop_back();
                break;
            // Align and the other Pop codes do not get here: the layout turns them into line
            // breaks and plain Set codes.
            default: break;
        }
    }
}

void BitmapText::renderTextBlock(const TextOpcode& op, RenderWalk& walk, Camera& camera) {
    const std::string& text = op.text;
    RenderData& rd = walk.rd;
    std::size_t at = 0;
    while (at < text.size()) {
        if (walk.limitReached()) break;
        // Spaces count towards the limit too, matching charCount.
        walk.count += 1;
        const std::size_t step = Utf8String::stepAt(text, at);
        const std::string ch = Utf8String::fromCharCode(Utf8String::decodeAt(text, at));
        at += step;
        const double maxFullScale = walk.sx * walk.fsx;
        // The glyph is requested at its horizontal on-screen size, so its advance is divided by
        // fsx to return to text units.
        GlyphData* gd = walk.currentFont
                            ? walk.currentFont->getChar(ch, maxFullScale * walk.currentScale * walk.currentSizeRatio)
                            : nullptr;
        const double advance = gd && walk.fsx != 0 ? gd->xAdvance * gd->scale / walk.fsx : 0.0;
        const double spacing = charSpacing * walk.currentScale * walk.currentSizeRatio;
        // A space only moves the cursor; custom functions are not called for it.
        if (ch == " ") {
            walk.cursorX += advance + spacing;
            continue;
        }
        rd.char_ = ch;
        rd.img = nullptr;
        walk.callCustom(*this);
        // maxFullScale and fsx are divisors below. A character without a drawable glyph still
        // moves the cursor.
        if (gd && gd->region && maxFullScale != 0 && walk.fsx != 0) {
            // The glyph's cell, one scaled font line high, stands on the bottom of the line box.
            const double gx = rd.x + walk.lineOffsetX + gd->xOffset * gd->scale / walk.fsx;
            const double gy = rd.y + walk.thisLineHeight - walk.currentScale * walk.lineHeight * walk.currentSizeRatio +
                              gd->yOffset * gd->scale * walk.sy / maxFullScale;
            // The glyph was chosen by horizontal scale, so its vertical scale is corrected by the
            // ratio of the two: 32 across and 16 down halves the height.
            gd->region->draw((_point.x + floorX(camera, gx)) * walk.fsx, (_point.y + floorY(camera, gy)) * walk.fsy,
                             gd->scale, gd->scale * walk.sy * walk.fsy / maxFullScale, 0, rd.color, rd.alpha, get_shader(),
                             smooth, blend, walk.clip, flexibleLayer);
        }
        // Advances from the walk's own values, so a custom function that moves or scales a glyph
        // does not shift the ones after it.
        walk.cursorX += spacing + advance;
    }
}

void BitmapText::renderImage(const TextOpcode& op, RenderWalk& walk) {
    graphics::Image& image = *op.image;
    RenderData& rd = walk.rd;
    // The Image belongs to the tag's opcode and can be drawn many times, so its own position and
    // scale are saved here and put back after drawing.
    const double originalX = image.x, originalY = image.y;
    const double originalScaleX = image.scaleX, originalScaleY = image.scaleY;
    image.originX = 0;
    image.originY = 0;
    rd.char_.reset();
    rd.img = op.image;
    walk.callCustom(*this);
    image.x = op.padding + rd.x + _point.x + walk.lineOffsetX + originalX;
    image.y = rd.y + _point.y + walk.thisLineHeight + originalY -
              rd.scale * (image.get_height() * image.scale * image.scaleY) * scale * scaleY;
    image.set_color(rd.color);
    image.set_alpha(rd.alpha);
    image.scaleX = scaleX * scale * rd.scale * originalScaleX;
    image.scaleY = scaleY * scale * rd.scale * originalScaleY;
    image.pixelSnapping = walk.pixelPerfect;
    ZAZ::point.x = 0;
    ZAZ::point.y = 0;
    // _point already includes the camera's scroll, so the picture is drawn through zeroCamera
    // rather than the text's camera.
    if (ZAZ::zeroCamera) image.render(ZAZ::point, *ZAZ::zeroCamera);
    image.x = originalX;
    image.y = originalY;
    image.scaleX = originalScaleX;
    image.scaleY = originalScaleY;
    image.flexibleLayer = flexibleLayer;
    // Needs the restored scaleX, since the text's scale is multiplied in here; with the drawing
    // scale still set it would count twice.
    walk.cursorX += (2 * op.padding + image.get_width() * image.scale * image.scaleX * scale * scaleX + charSpacing) *
                    rd.scale;
    walk.count += 1;
}

}  // namespace rovurivo::graphics::text
