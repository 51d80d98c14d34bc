// The layout of a BitmapText: one pass over the marked-up text that turns it into the layout
// program (one NewLine per line, followed by the line's text blocks, pictures and state
// changes), breaking lines at newlines, break tags, alignment changes and word wrap, and
// measuring the result.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <optional>
#include <stdexcept>

#include "num/Numbers.hpp"
#include "rovurivo/Screen.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/text/BitmapText.hpp"
#include "rovurivo/utils/Utf8String.hpp"

namespace rovurivo::graphics::text {

using utils::Utf8String;

namespace {

// The tag pattern: group 1 the text between the brackets, 2 an opening tag's name, 3 its
// attribute part, 4 the attribute's name, 5 its value, 6 a closing tag's name with its "/".
constexpr const char* kFormatTagPattern = R"re(<(([A-Za-z_-]+)( ([a-zA-Z-_]+)="([^"]*)")?/?|(/[A-Za-z_-]+))>)re";

class TagPattern {
public:
    TagPattern() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kFormatTagPattern), PCRE2_ZERO_TERMINATED, 0, &error,
                              &offset, nullptr);
        if (!_code) throw std::logic_error("the text tag pattern does not compile");
        _match = pcre2_match_data_create_from_pattern(_code, nullptr);
    }
    ~TagPattern() {
        pcre2_match_data_free(_match);
        pcre2_code_free(_code);
    }
    TagPattern(const TagPattern&) = delete;
    TagPattern& operator=(const TagPattern&) = delete;

    // Finds the first tag in s at or after byte offset `from`; false when there is none. The
    // pattern looks neither behind nor at the start, so this is the first tag of s.substr(from).
    bool match(const std::string& s, std::size_t from = 0) {
        _subject = &s;
        const int rc = pcre2_match(_code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), from, 0, _match, nullptr);
        return rc > 0;
    }
    // The text of group n of the last match; none when the group took no part.
    std::optional<std::string> matched(int n) const {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(_match);
        if (static_cast<std::uint32_t>(n) >= pcre2_get_ovector_count(_match)) return std::nullopt;
        if (ov[2 * n] == PCRE2_UNSET) return std::nullopt;
        return _subject->substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
    }
    // Byte offsets of the start and the end of the last match.
    std::size_t matchStart() const { return pcre2_get_ovector_pointer(_match)[0]; }
    std::size_t matchEnd() const { return pcre2_get_ovector_pointer(_match)[1]; }

private:
    pcre2_code* _code = nullptr;
    pcre2_match_data* _match = nullptr;
    const std::string* _subject = nullptr;
};

TagPattern& formatTagRe() {
    static TagPattern re;
    return re;
}

// Working lists shared by every layout, emptied at its start.
struct Scratch {
    std::vector<IBitmapFontPtr> fontStack;
    std::vector<std::int32_t> sizeStack;
    std::vector<double> scaleStack;
    std::vector<std::int32_t> colorStack;
    std::vector<double> alphaStack;
    std::vector<TextOpcodePtr> word;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

double ratioOf(std::int32_t size, std::int32_t base) {
    // A text of size 0 has no size to be a ratio of: such a size tag leaves the glyphs as they are.
    return base == 0 ? 1.0 : static_cast<double>(size) / static_cast<double>(base);
}

class Layout {
public:
    explicit Layout(BitmapText& t) : t(t), s(scratch()) {}

    void run() {
        ZAZ::clear(t.opCodes);
        ZAZ::clear(s.fontStack);
        ZAZ::clear(s.sizeStack);
        ZAZ::clear(s.scaleStack);
        ZAZ::clear(s.colorStack);
        ZAZ::clear(s.alphaStack);
        ZAZ::clear(s.word);
        s.fontStack.push_back(t._font);
        s.sizeStack.push_back(t.size);
        s.scaleStack.push_back(1.0);
        s.colorStack.push_back(t.color);
        s.alphaStack.push_back(t.alpha);

        fsx = ZAZ::screen ? ZAZ::screen->get_scaleX() : 1.0;
        fsy = ZAZ::screen ? ZAZ::screen->get_scaleY() : 1.0;
        sx = t.size * t.scale * t.scaleX;
        sy = t.size * t.scale * t.scaleY;
        currentFont = t._font;
        lineHeight = fontLineHeight(currentFont);
        lineSpacing = t.lineSpacing * t.scale * t.scaleY;
        t.charCount = 0;
        t.opCodes.push_back(nullptr);
        newLineIndex = 0;

        // The markup is read once from front to back: `at` is where the unread part begins.
        const std::string text = t.get_text();
        std::size_t at = 0;
        auto& re = formatTagRe();
        while (true) {
            const bool matched = re.match(text, at);
            const std::size_t end = matched ? re.matchStart() : text.size();
            characters(text, at, end);
            if (!matched) break;
            const auto g1 = re.matched(1), g2 = re.matched(2), g4 = re.matched(4), g5 = re.matched(5);
            const std::string tag = g2 ? *g2 : *g1;
            const std::size_t rest = re.matchEnd();
            if (g4) {
                const auto it = BitmapText::dynamicTags().find(tag);
                if (it == BitmapText::dynamicTags().end())
                    throw std::runtime_error("Unrecognized dynamic tag: <" + tag + ">");
                flushCurrentWord();
                // The function's list may be shared and refilled by the next call: copy it.
                const TagOpcodes ops = it->second(g5 ? *g5 : std::string());
                for (const auto& op : ops) applyTagOpCode(op);
            } else {
                const auto it = BitmapText::formatTags().find(tag);
                if (it == BitmapText::formatTags().end())
                    throw std::runtime_error("Unrecognized format tag: <" + tag + ">");
                flushCurrentWord();
                const TagOpcodes ops = it->second;
                for (const auto& op : ops) applyTagOpCode(op);
            }
            at = rest;
        }

        placeWord();
        closeTextBlock();
        t.opCodes[newLineIndex] = TextOpcode::NewLine(cursorX, thisLineHeight, currentAlign);
        t.textWidth = textWidth;
        if (t.autoWidth) t.width = textWidth;
        t.textHeight = num::toInt(cursorY + (cursorX > 0 ? thisLineHeight : 0.0));
        t._dirty = false;
    }

private:
    double fontLineHeight(const IBitmapFontPtr& font) const {
        if (!font || fsy == 0) return 0.0;
        return font->getLineHeight(sy * fsy) / fsy;
    }

    // The character loop over the segment text[from, to), walked once by byte offset: each code
    // point is decoded once, so the layout grows linearly with the text.
    void characters(const std::string& text, std::size_t from, std::size_t to) {
        if (from >= to) return;
        // The segment is checked whole first, so a broken sequence fails before anything of the
        // segment is measured.
        for (std::size_t at = from; at < to; at += stepWithin(text, at, to)) {
        }
        std::size_t at = from;
        while (at < to) {
            const std::size_t step = stepWithin(text, at, to);
            std::string ch = Utf8String::fromCharCode(Utf8String::decodeAt(text, at));
            at += step;
            wordHeight = std::max(wordHeight, currentScale * lineHeight * currentSizeRatio);
            if (ch == "\n") {
                placeWord();
                breakLine();
            } else if (ch == " ") {
                measureChar(ch, true);
                placeWord();
            } else if (ch == "-") {
                bool hyphen = !currentWord.empty();
                if (hyphen && at < to) {
                    const std::int32_t next = Utf8String::decodeAt(text, at);
                    if (next == ' ' || next == '-') hyphen = false;
                }
                measureChar(ch, false);
                if (hyphen) placeWord();
            } else {
                if (ch == "\t") ch = " ";
                measureChar(ch, false);
            }
        }
    }

    // The byte length of the code point at `at`, which must end within the segment.
    static std::size_t stepWithin(const std::string& text, std::size_t at, std::size_t to) {
        const std::size_t n = Utf8String::stepAt(text, at);
        if (n > to - at) throw std::runtime_error("Invalid UTF8");
        return n;
    }

    void measureChar(const std::string& ch, bool space) {
        const double maxFullScale = sx * fsx;
        GlyphData* gd = currentFont ? currentFont->getChar(ch, currentScale * maxFullScale * currentSizeRatio) : nullptr;
        const double charWidth = gd && fsx != 0 ? static_cast<double>(gd->xAdvance) * gd->scale / fsx : 0.0;
        currentWord += ch;
        const double charLength = t.charSpacing * currentScale * currentSizeRatio + charWidth;
        if (space)
            currentWordTrailingWhitespace += charLength;
        else
            currentWordTrailingWhitespace = 0;
        wordLength += charLength;
        t.charCount += 1;
    }

    void flushCurrentWord() {
        if (currentWord.empty()) return;
        s.word.push_back(TextOpcode::TextBlock(currentWord));
        wordTrailingWhitespace = currentWordTrailingWhitespace;
        currentWord.clear();
        currentWordTrailingWhitespace = 0;
    }

    void placeWord() {
        flushCurrentWord();
        if (s.word.empty()) return;
        if (t.wrap && cursorX > 0 && cursorX - wordTrailingWhitespace + wordLength > static_cast<double>(t.width))
            breakLine();
        cursorX += wordLength;
        if (cursorX > textWidth) textWidth = num::toInt(cursorX);
        for (const auto& op : s.word) appendOpCode(op);
        thisLineHeight = std::max(thisLineHeight, wordHeight);
        ZAZ::clear(s.word);
        wordLength = 0;
        wordHeight = 0;
        trailingWhitespace = wordTrailingWhitespace;
        wordTrailingWhitespace = 0;
    }

    // Consecutive text blocks merge into one. The merged text grows in `blockText` and becomes
    // the program's block when anything else follows, so a long line is copied once, not once
    // per word.
    void appendOpCode(const TextOpcodePtr& op) {
        if (op->kind() == TextOpcode::TextBlock_ && !t.opCodes.empty() && t.opCodes.back() &&
            t.opCodes.back()->kind() == TextOpcode::TextBlock_) {
            if (!blockOpen) {
                blockText = t.opCodes.back()->text;
                blockOpen = true;
            }
            blockText += op->text;
        } else {
            closeTextBlock();
            t.opCodes.push_back(op);
        }
    }

    void closeTextBlock() {
        if (!blockOpen) return;
        t.opCodes.back() = TextOpcode::TextBlock(std::move(blockText));
        blockText.clear();
        blockOpen = false;
    }

    void breakLine() {
        closeTextBlock();
        t.opCodes[newLineIndex] = TextOpcode::NewLine(cursorX - trailingWhitespace, thisLineHeight, currentAlign);
        trailingWhitespace = 0;
        cursorX = 0;
        cursorY += thisLineHeight + (cursorY != 0 ? lineSpacing : 0.0);
        thisLineHeight = currentScale * lineHeight * currentSizeRatio;
        t.opCodes.push_back(nullptr);
        newLineIndex = t.opCodes.size() - 1;
        t.charCount += 1;
    }

    void applyTagOpCode(const TextOpcodePtr& op) {
        switch (op->kind()) {
            case TextOpcode::SetColor_:
                s.colorStack.push_back(op->color);
                s.word.push_back(op);
                break;
            case TextOpcode::SetAlpha_:
                s.alphaStack.push_back(op->alpha);
                s.word.push_back(op);
                break;
            case TextOpcode::SetScale_:
                currentScale = op->scale;
                s.scaleStack.push_back(op->scale);
                s.word.push_back(op);
                break;
            case TextOpcode::SetFont_:
                s.fontStack.push_back(op->font);
                currentFont = op->font;
                lineHeight = fontLineHeight(currentFont);
                s.word.push_back(op);
                break;
            case TextOpcode::SetSize_:
                s.sizeStack.push_back(op->size);
                currentSizeRatio = ratioOf(op->size, t.size);
                s.word.push_back(op);
                break;
            case TextOpcode::NewLine_:
                placeWord();
                breakLine();
                break;
            case TextOpcode::Image_: {
                s.word.push_back(op);
                const auto& img = *op->image;
                const double imageWidth =
                    (img.get_width() * img.scale * img.scaleX * t.scale * t.scaleX + t.charSpacing) * currentScale;
                currentWordTrailingWhitespace = 0;
                wordLength += 2 * op->padding + imageWidth;
                wordHeight = std::max(wordHeight, img.get_height() * currentScale * img.scale * img.scaleY * t.scale *
                                                      t.scaleY);
                t.charCount += 1;
                break;
            }
            case TextOpcode::Align_:
                placeWord();
                if (cursorX > 0) breakLine();
                if (op->alignType.value != AlignType::Left.value && !t.autoWidth) textWidth = t.width;
                currentAlign = op->alignType;
                break;
            case TextOpcode::PopColor_:
                if (s.colorStack.size() > 1) s.colorStack.pop_back();
                s.word.push_back(TextOpcode::SetColor(s.colorStack.back()));
                break;
            case TextOpcode::PopAlpha_:
                if (s.alphaStack.size() > 1) s.alphaStack.pop_back();
                s.word.push_back(TextOpcode::SetAlpha(s.alphaStack.back()));
                break;
            case TextOpcode::PopScale_:
                if (s.scaleStack.size() > 1) s.scaleStack.pop_back();
                currentScale = s.scaleStack.back();
                s.word.push_back(TextOpcode::SetScale(currentScale));
                break;
            case TextOpcode::PopFont_:
                if (s.fontStack.size() > 1) s.fontStack.pop_back();
                currentFont = s.fontStack.back();
                lineHeight = fontLineHeight(currentFont);
                s.word.push_back(TextOpcode::SetFont(currentFont));
                break;
            case TextOpcode::PopSize_:
                if (s.sizeStack.size() > 1) s.sizeStack.pop_back();
                currentSizeRatio = ratioOf(s.sizeStack.back(), t.size);
                s.word.push_back(TextOpcode::SetSize(s.sizeStack.back()));
                break;
            case TextOpcode::TextBlock_:
            case TextOpcode::Custom_:
            case TextOpcode::PopCustom_:
                s.word.push_back(op);
                break;
        }
    }

    BitmapText& t;
    Scratch& s;
    double fsx = 1, fsy = 1, sx = 0, sy = 0;
    double lineHeight = 0, lineSpacing = 0, thisLineHeight = 0;
    double cursorX = 0, cursorY = 0, trailingWhitespace = 0;
    std::string currentWord;
    std::string blockText;  // the text of the open merged block at the end of the program
    bool blockOpen = false;
    double currentWordTrailingWhitespace = 0, wordLength = 0, wordTrailingWhitespace = 0, wordHeight = 0;
    double currentScale = 1.0;
    IBitmapFontPtr currentFont;
    double currentSizeRatio = 1.0;
    AlignType currentAlign = AlignType::Left;
    std::int32_t textWidth = 0;
    std::size_t newLineIndex = 0;
};

}  // namespace

void BitmapText::parseText() {
    try {
        Layout(*this).run();
    } catch (...) {
        // An abandoned layout leaves no half-built program behind; the text stays dirty.
        opCodes.clear();
        throw;
    }
}

}  // namespace rovurivo::graphics::text
