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
    static std::vector<TextOpcodePtr> stack;
    return stack;
}
}  // namespace

void BitmapText::render(const math::Vector2& point, Camera& camera) {
    if (_dirty) parseText();
    auto& custom = customStack();
    custom.clear();
    RenderData& rd = _renderData();

    const bool pixelPerfect = pixelSnapping || camera.pixelSnapping;
    const double fsx = camera.get_screenScaleX();
    const double fsy = camera.get_screenScaleY();

    _point.x = point.x + floorX(camera, x) - floorX(camera, originX * scaleX * scale) -
               floorX(camera, scrollX * camera.x);
    _point.y = point.y + floorY(camera, y) - floorY(camera, originY * scaleY * scale) -
               floorY(camera, scrollY * camera.y);

    const double sx = scaleX * scale * size;
    const double sy = scaleY * scale * size;
    const auto fontLineHeight = [&](const IBitmapFontPtr& font) {
        return font && fsy != 0 ? font->getLineHeight(sy * fsy) / fsy : 0.0;
    };
    double lineHeight = fontLineHeight(_font);
    const double lineSpacing_ = lineSpacing * scale * scaleY;
    double thisLineHeight = 0;
    double lineOffsetX = 0;
    std::int32_t currentColor = color;
    double currentAlpha = alpha;
    double currentScale = 1;
    IBitmapFontPtr currentFont = _font;
    double currentSizeRatio = 1;
    double cursorX = 0, cursorY = 0;
    std::int32_t count = 0;
    const auto limitReached = [&] { return displayCharCount > -1 && count >= displayCharCount; };
    const math::Rectangle* clip = screenClipRect(camera, _point.x, _point.y);

    for (const auto& op : opCodes) {
        if (limitReached()) break;
        if (!op) continue;
        switch (op->kind()) {
            case TextOpcode::SetColor_: currentColor = op->color; break;
            case TextOpcode::SetAlpha_: currentAlpha = op->alpha; break;
            case TextOpcode::SetScale_: currentScale = op->scale; break;
            case TextOpcode::SetFont_:
                currentFont = op->font;
                lineHeight = fontLineHeight(currentFont);
                break;
            case TextOpcode::SetSize_:
                currentSizeRatio = size == 0 ? 1.0 : static_cast<double>(op->size) / static_cast<double>(size);
                break;
            case TextOpcode::TextBlock_: {
                const std::string& text = op->text;
                std::size_t at = 0;
                while (at < text.size()) {
                    if (limitReached()) break;
                    count += 1;
                    const std::size_t step = Utf8String::stepAt(text, at);
                    const std::string ch = Utf8String::fromCharCode(Utf8String::decodeAt(text, at));
                    at += step;
                    const double maxFullScale = sx * fsx;
                    GlyphData* gd =
                        currentFont ? currentFont->getChar(ch, maxFullScale * currentScale * currentSizeRatio) : nullptr;
                    const double advance = gd && fsx != 0 ? gd->xAdvance * gd->scale / fsx : 0.0;
                    const double spacing = charSpacing * currentScale * currentSizeRatio;
                    if (ch == " ") {
                        cursorX += advance + spacing;
                        continue;
                    }
                    rd.char_ = ch;
                    rd.img = nullptr;
                    rd.x = cursorX;
                    rd.y = cursorY;
                    rd.color = currentColor;
                    rd.alpha = currentAlpha;
                    rd.scale = currentScale;
                    for (const auto& f : custom)
                        if (f->func) f->func(*this, rd);
                    if (gd && gd->region && maxFullScale != 0 && fsx != 0) {
                        // The glyph's cell, one scaled font line high, stands on the bottom of the line box.
                        const double gx = rd.x + lineOffsetX + gd->xOffset * gd->scale / fsx;
                        const double gy = rd.y + thisLineHeight - currentScale * lineHeight * currentSizeRatio +
                                          gd->yOffset * gd->scale * sy / maxFullScale;
                        gd->region->draw((_point.x + floorX(camera, gx)) * fsx, (_point.y + floorY(camera, gy)) * fsy,
                                         gd->scale, gd->scale * sy * fsy / maxFullScale, 0, rd.color, rd.alpha, shader,
                                         smooth, blend, clip, flexibleLayer);
                    }
                    cursorX += spacing + advance;
                }
                break;
            }
            case TextOpcode::NewLine_:
                cursorX = 0;
                cursorY += thisLineHeight + (cursorY > 0 && thisLineHeight > 0 ? lineSpacing_ : 0.0);
                lineOffsetX = (width - op->lineWidth) * op->alignType.get_floatValue();
                thisLineHeight = op->lineHeight;
                if (cursorY != 0) count += 1;
                break;
            case TextOpcode::Image_: {
                if (!op->image) break;
                graphics::Image& image = *op->image;
                const double originalX = image.x, originalY = image.y;
                const double originalScaleX = image.scaleX, originalScaleY = image.scaleY;
                image.originX = 0;
                image.originY = 0;
                rd.char_.reset();
                rd.img = op->image;
                rd.x = cursorX;
                rd.y = cursorY;
                rd.color = currentColor;
                rd.alpha = currentAlpha;
                rd.scale = currentScale;
                for (const auto& f : custom)
                    if (f->func) f->func(*this, rd);
                image.x = op->padding + rd.x + _point.x + lineOffsetX + originalX;
                image.y = rd.y + _point.y + thisLineHeight + originalY -
                          rd.scale * (image.get_height() * image.scale * image.scaleY) * scale * scaleY;
                image.set_color(rd.color);
                image.set_alpha(rd.alpha);
                image.scaleX = scaleX * scale * rd.scale * originalScaleX;
                image.scaleY = scaleY * scale * rd.scale * originalScaleY;
                image.pixelSnapping = pixelPerfect;
                ZAZ::point.x = 0;
                ZAZ::point.y = 0;
                if (ZAZ::zeroCamera) image.render(ZAZ::point, *ZAZ::zeroCamera);
                image.x = originalX;
                image.y = originalY;
                image.scaleX = originalScaleX;
                image.scaleY = originalScaleY;
                image.flexibleLayer = flexibleLayer;
                cursorX += (2 * op->padding + image.get_width() * image.scale * image.scaleX * scale * scaleX +
                            charSpacing) *
                           rd.scale;
                count += 1;
                break;
            }
            case TextOpcode::Custom_: custom.push_back(op); break;
            case TextOpcode::PopCustom_:
                if (!custom.empty()) custom.pop_back();
                break;
            default: break;
        }
    }
}

}  // namespace rovurivo::graphics::text
