// The makers of the layout program's opcodes.

#include "rovurivo/graphics/text/TextOpcode.hpp"

#include "rovurivo/graphics/Image.hpp"

namespace rovurivo::graphics::text {

namespace {
// Returns a pointer to a mutable value, so that each maker below can fill in its arguments. The
// conversion to TextOpcodePtr on return makes the value read-only for callers.
std::shared_ptr<TextOpcode> make(TextOpcode::Kind k) { return std::make_shared<TextOpcode>(k); }
// Gives the one stored opcode for a Pop kind. The table is built on the first call and kept until
// the program ends, which is why the Pop makers can return references.
const TextOpcodePtr& shared(TextOpcode::Kind k) {
    // The order must match the enum from PopColor_ to PopCustom_, because the position is the
    // distance from PopColor_: PopFont_ is 13, and 13 - 10 picks entry 3. A kind below PopColor_
    // would index outside the table.
    static const TextOpcodePtr values[6] = {make(TextOpcode::PopColor_), make(TextOpcode::PopAlpha_),
                                            make(TextOpcode::PopScale_), make(TextOpcode::PopFont_),
                                            make(TextOpcode::PopSize_),  make(TextOpcode::PopCustom_)};
    return values[k - TextOpcode::PopColor_];
}
}  // namespace

TextOpcodePtr TextOpcode::SetColor(std::int32_t color) {
    auto o = make(SetColor_);
    o->color = color;
    return o;
}
TextOpcodePtr TextOpcode::SetAlpha(double alpha) {
    auto o = make(SetAlpha_);
    o->alpha = alpha;
    return o;
}
TextOpcodePtr TextOpcode::SetScale(double scale) {
    auto o = make(SetScale_);
    o->scale = scale;
    return o;
}
// The opcode shares ownership of the font, so the font lives at least as long as a layout program
// that uses it. A null font is stored as it is.
TextOpcodePtr TextOpcode::SetFont(IBitmapFontPtr font) {
    auto o = make(SetFont_);
    o->font = std::move(font);
    return o;
}
TextOpcodePtr TextOpcode::SetSize(std::int32_t size) {
    auto o = make(SetSize_);
    o->size = size;
    return o;
}
TextOpcodePtr TextOpcode::TextBlock(std::string text) {
    auto o = make(TextBlock_);
    o->text = std::move(text);
    return o;
}
TextOpcodePtr TextOpcode::NewLine(double lineWidth, double lineHeight, AlignType alignType) {
    auto o = make(NewLine_);
    o->lineWidth = lineWidth;
    o->lineHeight = lineHeight;
    o->alignType = alignType;
    return o;
}
// The picture is shared, not copied, and a null one is stored without a check.
TextOpcodePtr TextOpcode::Image(std::shared_ptr<graphics::Image> image, std::int32_t padding) {
    auto o = make(Image_);
    o->image = std::move(image);
    o->padding = padding;
    return o;
}
TextOpcodePtr TextOpcode::Align(AlignType alignType) {
    auto o = make(Align_);
    o->alignType = alignType;
    return o;
}
TextOpcodePtr TextOpcode::Custom(CustomRenderFunc func) {
    auto o = make(Custom_);
    o->func = std::move(func);
    return o;
}
const TextOpcodePtr& TextOpcode::PopColor() { return shared(PopColor_); }
const TextOpcodePtr& TextOpcode::PopAlpha() { return shared(PopAlpha_); }
const TextOpcodePtr& TextOpcode::PopScale() { return shared(PopScale_); }
const TextOpcodePtr& TextOpcode::PopFont() { return shared(PopFont_); }
const TextOpcodePtr& TextOpcode::PopSize() { return shared(PopSize_); }
const TextOpcodePtr& TextOpcode::PopCustom() { return shared(PopCustom_); }

}  // namespace rovurivo::graphics::text
