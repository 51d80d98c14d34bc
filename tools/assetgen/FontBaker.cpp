// Bakes the game's bitmap fonts from a TrueType file: rasterises the printable ASCII glyphs
// onto one page, writes the page and its XML description, and copies the TrueType font.

#include "FontBaker.hpp"

#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/display/BitmapData.hpp"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTrueTypeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The width is fixed; the page's height follows from how many rows the glyphs fill.
constexpr int kPageWidth = 512;
// Empty pixels kept between neighbouring glyphs and along the page's edges.
constexpr int kPadding = 1;

std::vector<unsigned char> readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the TrueType font " + file + ": the file cannot be opened");
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// One character's place on the page (x, y, w, h), its placement in a line of text, and its
// coverage: w * h bytes, row by row, empty for a glyph without pixels such as the space.
struct Glyph {
    int codepoint;
    int x = 0, y = 0, w = 0, h = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> coverage;
};

}  // namespace

// Works in two passes: the first measures, rasterises and places every glyph, which settles the
// page height; the second paints the page. The XML is then written from the same placements.
void bakeFont(const std::string& ttfFile, const std::string& root, const FontSpec& wanted) {
    // Must outlive `info`, which points into these bytes instead of copying them.
    const std::vector<unsigned char> ttf = readAll(ttfFile);
    stbtt_fontinfo info;
    // The empty test comes first so that stb_truetype never reads from an empty buffer.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        throw std::runtime_error("Cannot read the TrueType font " + ttfFile + ": not a TrueType font");
    // Scales font units so that ascent minus descent spans pixelSize pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(wanted.pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const int baseline = static_cast<int>(std::lround(ascent * scale));
    // Descent is negative below the baseline, so subtracting it adds. With ascent 1900, descent
    // -500, no gap and scale 0.01, the baseline is 19 and the line height 24.
    const int lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale));

    std::vector<Glyph> glyphs;
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    // Space to tilde, 95 characters. The space draws nothing but is kept for its advance.
    for (int cp = 0x20; cp <= 0x7E; ++cp) {
        Glyph g;
        g.codepoint = cp;
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &lsb);
        g.xadvance = static_cast<int>(std::lround(advance * scale));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
        g.w = std::max(0, x1 - x0);
        g.h = std::max(0, y1 - y0);
        g.xoffset = x0;
        // y0 is measured from the baseline, negative above it; adding the baseline makes the
        // offset count from the top of the line. Baseline 19 and y0 -14 give 5.
        g.yoffset = baseline + y0;
        if (g.w > 0 && g.h > 0) {
            g.coverage.assign(static_cast<std::size_t>(g.w) * g.h, 0);
            stbtt_MakeCodepointBitmap(&info, g.coverage.data(), g.w, g.h, g.w, scale, scale, cp);
        }
        // Starts a new row when the glyph and its right padding do not fit. At penX 500 a glyph 11
        // wide ends exactly at 512 and stays; one 12 wide wraps. The row advances by its tallest
        // glyph, so rows cannot overlap.
        if (penX + g.w + kPadding > kPageWidth) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.w + kPadding;
        rowHeight = std::max(rowHeight, g.h);
        glyphs.push_back(std::move(g));
    }
    // penY is still the top of the last row, so that row's height is added here.
    const int pageHeight = penY + rowHeight + kPadding;

    auto page = platform::display::BitmapData::create(kPageWidth, pageHeight, true, 0x00000000);
    for (const auto& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                // Coverage becomes the alpha of a white pixel, 128 giving 0x80FFFFFF; uncovered
                // pixels keep the page's transparent fill.
                const std::uint32_t a = g.coverage[static_cast<std::size_t>(y) * g.w + x];
                if (a) page->setPixel32(g.x + x, g.y + y, (a << 24) | 0xFFFFFFu);
            }

    // The stem may hold a folder: "font/monofonto" gives font/monofonto.fnt and
    // font/monofonto_0.png under root.
    const fs::path fnt = fs::path(root) / (wanted.stem + ".fnt");
    const fs::path png = fs::path(root) / (wanted.stem + "_0.png");
    fs::create_directories(fnt.parent_path());
    if (!page->savePNG(png.string())) throw std::runtime_error("Cannot write the font page " + png.string());

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << fs::path(wanted.stem).filename().string() << "\" size=\"" << wanted.pixelSize
        << "\"/>\n";
    xml << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << baseline << "\" scaleW=\"" << kPageWidth
        << "\" scaleH=\"" << pageHeight << "\" pages=\"1\"/>\n";
    // The page is named without its folder, since it lies beside the .fnt file.
    xml << "  <pages>\n    <page id=\"0\" file=\"" << png.filename().string() << "\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const auto& g : glyphs) {
        xml << "    <char id=\"" << g.codepoint << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.w
            << "\" height=\"" << g.h << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset
            << "\" xadvance=\"" << g.xadvance << "\" page=\"0\"/>\n";
    }
    xml << "  </chars>\n</font>\n";
    std::ofstream out(fnt, std::ios::binary);
    out << xml.str();
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!out) throw std::runtime_error("Cannot write the font file " + fnt.string());
}

void bakeFonts(const std::string& root) {
    bakeFont(kTrueTypeFont, root, {"font/monofonto", 16});
    bakeFont(kTrueTypeFont, root, {"font/plimtest", 32});
    const fs::path copy = fs::path(root) / "font" / "monofonto.ttf";
    std::error_code ec;
    // Runs after the bakes, which create the font folder; copy_file does not create it. The error
    // code form lets the failure be rethrown with the font's path.
    fs::copy_file(kTrueTypeFont, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("Cannot copy the TrueType font " + std::string(kTrueTypeFont) + ": " + ec.message());
}

}  // namespace assetgen
