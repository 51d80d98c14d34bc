// Bitmap fonts: BMFont XML files (names, offsets, page path, caching) and their faults, glyph
// strips scanned from pixels, and multi-size fonts choosing an atlas per draw size.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "TextSupport.hpp"
#include "rovurivo/graphics/atlas/AtlasAssets.hpp"
#include "rovurivo/graphics/text/BitmapFont.hpp"

using namespace texttest;
namespace reach = rovurivo::graphics::atlas::assets_reach;

namespace {

// Serves as the asset source itself: while scope is alive, the font loader's requests for text and
// pictures arrive at the overrides below. Tests place file contents in texts and pictures, run the
// loader, then inspect the atlas, the font cache and the ids in requested.
struct FontFiles : ::testing::Test, rovurivo::graphics::atlas::AssetReach {
    // Keyed by full asset id; an entry here takes precedence over a fixture file on disk.
    std::map<std::string, std::string> texts;
    std::map<std::string, std::shared_ptr<Texture>> pictures;
    // Picture ids in the order asked for. Requests refused because of noPictures are not recorded,
    // as the throw comes first.
    std::vector<std::string> requested;
    bool noPictures = false;  // every picture request fails
    std::unique_ptr<reach::Scope> scope;

    void SetUp() override {
        // The font cache is static, so an atlas cached by an earlier test could otherwise be
        // returned here without reading this test's files.
        BitmapFontAtlas::_fonts().clear();
        scope = std::make_unique<reach::Scope>(*this);
    }
    void TearDown() override {
        // The scope was built on *this, so it is released while the fixture still exists.
        scope.reset();
        BitmapFontAtlas::_fonts().clear();
    }
    std::string getText(const std::string& id) override {
        if (auto it = texts.find(id); it != texts.end()) return it->second;
        // Drops the first directory of the id: "font/sample.fnt" is read from text/sample.fnt.
        // Without a slash, find gives npos, npos + 1 wraps to 0 and the whole id is used.
        std::ifstream in(std::string(VANTOR_FIXTURE_DIR) + "/text/" + id.substr(id.find('/') + 1), std::ios::binary);
        if (!in) throw std::runtime_error("There is no text asset with id \"" + id + "\"");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::shared_ptr<AtlasData> getAtlasData(const std::string& id) override {
        if (noPictures) throw std::runtime_error("no such picture");
        requested.push_back(id);
        auto it = pictures.find(id);
        // An id without a prepared picture gets a 64 x 16 texture, which is kept so that a
        // repeated request returns the same one. The bounds cases below rely on this size.
        if (it == pictures.end()) it = pictures.emplace(id, Texture::create(64, 16)).first;
        return AtlasData::create(it->second, id);
    }
    // A load that succeeds returns "(no error)", which makes the comparison in the calling test
    // fail with a readable text.
    std::string message(const std::string& file) {
        try {
            BitmapFontAtlas::loadXMLFont(file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
};

// Builds a small font file with one page, id 0, and a line height of 10. The info element can be
// replaced to test other sizes or a missing one.
std::string fnt(const std::string& page, const std::string& chars, const std::string& info = "<info size=\"8\"/>") {
    return "<font>" + info + "<common lineHeight=\"10\"/><pages><page id=\"0\" file=\"" + page +
           "\"/></pages><chars>" + chars + "</chars></font>";
}

}  // namespace

TEST_F(FontFiles, ReadsGlyphNamesOffsetsAndPagePath) {
    auto atlas = BitmapFontAtlas::loadXMLFont("font/sample.fnt");
    // The page picture is looked up in the directory of the font file, hence the "font/" in front.
    ASSERT_EQ(requested, std::vector<std::string>{"font/sample_0.png"});
    EXPECT_EQ(atlas->fontSize, 16);
    EXPECT_EQ(atlas->lineHeight, 18);
    const GlyphData& a = atlas->glyphData.at("A");
    // A later char of the same name replaces the earlier one.
    EXPECT_EQ(a.rect.x, 32);
    EXPECT_EQ(a.xAdvance, 11);
    EXPECT_EQ(a.xOffset, 0);
    EXPECT_EQ(atlas->getRegion("A"), a.region);
    // letter beats id; "12px" reads 12.
    EXPECT_EQ(atlas->glyphData.count("B"), 0u);
    EXPECT_EQ(atlas->glyphData.at("Z").xAdvance, 12);
    EXPECT_EQ(atlas->glyphData.at(" ").xAdvance, 5);
    EXPECT_EQ(atlas->glyphData.count("\""), 1u);
    EXPECT_EQ(atlas->glyphData.count("<"), 1u);
    // Glyphs are keyed by the UTF-8 bytes of the character, here U+20AC.
    const GlyphData& euro = atlas->glyphData.at("\xE2\x82\xAC");
    EXPECT_EQ(euro.rect.width, 8);  // hexadecimal 0x8
    EXPECT_EQ(euro.xOffset, -2);
    // The line height scales with the draw size: 18 * 24 / 16 = 27.
    EXPECT_EQ(atlas->getLineHeight(24), 27);
}

TEST_F(FontFiles, ANegativeSizeFromMatchCharHeightIsItsMagnitude) {
    // The sign was kept: every scale came out -1 and the line height -10.
    texts["font/neg.fnt"] = fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>",
                                "<info size=\"-24\"/>");
    auto atlas = BitmapFontAtlas::loadXMLFont("font/neg.fnt");
    EXPECT_EQ(atlas->fontSize, 24);
    EXPECT_DOUBLE_EQ(atlas->getChar("A", 24)->scale, 1);
    // With the size taken as 24, the result is 10 * 48 / 24 = 20.
    EXPECT_DOUBLE_EQ(atlas->getLineHeight(48), 20);
}

TEST_F(FontFiles, ExactMessagesOfTheFileFaults) {
    // The char has neither an id nor a letter, so there is nothing to name the glyph by.
    texts["font/noid.fnt"] = fnt("p.png", "<char x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>");
    // A lone comment is well formed but leaves the document without a root element.
    texts["font/empty.fnt"] = "<!-- nothing -->";
    EXPECT_EQ(message("font/missing.fnt"), "BitmapFontAtlas: \"font/missing.fnt\" not found!");
    EXPECT_EQ(message("font/empty.fnt"), "BitmapFontAtlas: \"font/empty.fnt\" contains invalid XML!");
    EXPECT_EQ(message("font/noid.fnt"), "\"font/noid.fnt\" is not a valid .fnt file!");
}

TEST_F(FontFiles, BrokenAndHostileFilesNameTheFileAndTheFault) {
    struct Case {
        std::string text, fault;
    };
    // Each fault is a fragment the message must contain. 99999999 fits an int and is refused as a
    // size, while 99999999999 does not fit and fails as a number. The last two cross the 64 x 16
    // page: 60 + 8 = 68 across and 10 + 7 = 17 down.
    const Case cases[] = {
        {"<font><info", "malformed XML"},
        {"<font><common lineHeight=\"1\"/><pages><page file=\"p.png\"/></pages><chars/></font>", "<info>"},
        {fnt("p.png", "", "<info/>"), "\"size\""},
        {"<font><info size=\"8\"/><common lineHeight=\"1\"/><chars/></font>", "<pages>"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" height=\"1\"/>"), "\"width\""},
        {fnt("../../etc/passwd", ""), "leaves the asset root"},
        {fnt("/etc/passwd", ""), "leaves the asset root"},
        {fnt("", ""), "empty"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" width=\"99999999\" height=\"1\"/>"), "impossible"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" width=\"-4\" height=\"1\"/>"), "impossible"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" width=\"1\" height=\"99999999999\"/>"), "out of range"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" page=\"3\"/>"), "page 3"},
        // The page picture is 64 x 16: a glyph past its edge is a lie about the glyph.
        {fnt("p.png", "<char id=\"65\" x=\"60\" y=\"0\" width=\"8\" height=\"4\"/>"), "outside the page picture of 64 x 16"},
        {fnt("p.png", "<char id=\"65\" x=\"0\" y=\"10\" width=\"8\" height=\"7\"/>"), "outside the page picture"},
    };
    for (const auto& c : cases) {
        // Every case reuses one id, so each load has to read the text again and not remember the
        // previous failure.
        texts["font/bad.fnt"] = c.text;
        const std::string m = message("font/bad.fnt");
        EXPECT_NE(m.find("font/bad.fnt"), std::string::npos) << m;
        EXPECT_NE(m.find(c.fault), std::string::npos) << m;
    }
    // A failed load leaves no cache entry: the next request reads the file again.
    EXPECT_THROW(BitmapFontAtlas::getFont("font/bad.fnt"), std::exception);
    EXPECT_EQ(BitmapFontAtlas::_fonts().count("font/bad.fnt"), 0u);
}

TEST_F(FontFiles, PagePathOfAFileWithoutDirectoryStaysInTheRoot) {
    // With no directory in the name, the page id must be the bare file name, without a leading
    // slash.
    texts["plain.fnt"] = fnt("plain_0.png", "");
    BitmapFontAtlas::loadXMLFont("plain.fnt");
    EXPECT_EQ(requested, std::vector<std::string>{"plain_0.png"});
}

TEST_F(FontFiles, CacheKeysOnTheFileNameAlone) {
    auto first = BitmapFontAtlas::getFont("font/sample.fnt");
    // The second argument differs from the first call's, yet the same atlas comes back and no
    // second picture is requested.
    EXPECT_EQ(BitmapFontAtlas::getFont("font/sample.fnt", 2), first);
    EXPECT_EQ(requested.size(), 1u);
    // Without a cache entry under this name, both calls answer with null instead of throwing.
    EXPECT_EQ(BitmapFontAtlas::getFont("font/other.fnt", 3), nullptr);
    EXPECT_EQ(BitmapFontAtlas::getFont("font/other.fnt", 1), nullptr);
}

TEST_F(FontFiles, GlyphStripCellsAndColourKeys) {
    // Separator 0x00FF00FF (transparent magenta) at the top-left; rows of cells 10 and 14 high.
    auto tex = Texture::create(40, 40, true, 0x00FF00FF);
    // Fills a cell with the background colour and sets one white pixel at its bottom left as the
    // glyph. For the first cell that pixel is (1, 1 + 10 - 1) = (1, 10), which is checked at the
    // end.
    const auto cell = [&](int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) tex->setPixel32(x + i, y + j, 0xFF202020);
        tex->setPixel32(x, y + h - 1, 0xFFFFFFFF);
    };
    cell(1, 1, 5, 10);
    cell(7, 1, 6, 14);
    cell(34, 1, 6, 10);  // reaches the right edge
    // The row above starts at y 1, its tallest cell is 14 high and one separator row follows: 1 +
    // 14 + 1 = 16.
    cell(1, 16, 4, 4);   // next row starts 15 below the first row's top
    cell(10, 16, 4, 4);  // beyond the letters: ignored
    pictures["strip.png"] = tex;
    XnaFontOptions options;
    // Letters go to cells from left to right, then row by row. Four letters for five cells make
    // "d" the first cell of the second row and leave the fifth without a name.
    options.letters = "abcd";
    auto atlas = BitmapFontAtlas::getFont("strip.png", BitmapFontFormat::XNA, &options);
    ASSERT_TRUE(atlas);
    // The options are passed by pointer and written to: the background colour, not set above,
    // comes back as the one found in the cells.
    EXPECT_EQ(options.glyphBGColor, 0xFF202020u);
    EXPECT_EQ(atlas->glyphData.size(), 4u);
    EXPECT_EQ(atlas->glyphData.at("a").rect.width, 5);
    EXPECT_EQ(atlas->glyphData.at("b").rect.height, 14);
    EXPECT_EQ(atlas->glyphData.at("c").rect.width, 6);
    EXPECT_EQ(atlas->glyphData.at("d").rect.y, 16);
    EXPECT_EQ(atlas->glyphData.at("d").xAdvance, 4);
    // The tallest cell, "b" with 14, sets both the font size and the line height.
    EXPECT_EQ(atlas->fontSize, 14);
    EXPECT_EQ(atlas->lineHeight, 14);
    // Background and (transparent) separator pixels became transparent black; the glyph stays.
    EXPECT_EQ(tex->getPixel32(2, 2), 0u);
    EXPECT_EQ(tex->getPixel32(0, 0), 0u);
    EXPECT_EQ(tex->getPixel32(1, 10), 0xFFFFFFFFu);
}

TEST_F(FontFiles, GlyphStripWithoutPicture) {
    noPictures = true;
    try {
        BitmapFontAtlas::loadXNAFont("none.png");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid XNA font asset \"none.png\": no Texture found.");
    }
}

TEST(BitmapFontSizes, ChoosesTheFirstLargerAtlas) {
    auto font = BitmapFont::create("multi");
    auto s16a = makeFont(16, 18), s32 = makeFont(32, 36), s24 = makeFont(24, 27), s16b = makeFont(16, 18);
    // Added out of order on purpose: the list must end up ascending by size, and the two atlases
    // of size 16 must keep the order in which they were added.
    for (const auto& a : {s32, s16a, s24, s16b}) font->addSize(a);
    ASSERT_EQ(font->atlases.size(), 4u);
    EXPECT_EQ(font->atlases[0], s16a);
    EXPECT_EQ(font->atlases[1], s16b);
    EXPECT_EQ(font->atlases[2], s24);
    EXPECT_EQ(font->atlases[3], s32);

    auto two = BitmapFont::create("two");
    two->addSize(makeFont(16, 18));
    two->addSize(makeFont(32, 36));
    struct Case {
        double size, scale, lineHeight;
    };
    // The atlas used is the first one strictly larger than the draw size, or the largest if there
    // is none. Size 12 takes the 16 atlas: 12 / 16 = 0.75 and 18 * 0.75 = 13.5. Size 16 skips its
    // exact match and takes 32: 16 / 32 = 0.5 and 36 * 0.5 = 18. Size 40 falls back to 32, with a
    // scale of 1.25.
    for (const Case c : {Case{12, 0.75, 13.5}, Case{16, 0.5, 18}, Case{20, 0.625, 22.5}, Case{32, 1, 36},
                         Case{40, 1.25, 45}, Case{0, 0, 0}}) {
        GlyphData* g = two->getChar("a", c.size);
        ASSERT_TRUE(g);
        EXPECT_DOUBLE_EQ(g->scale, c.scale) << c.size;
        EXPECT_DOUBLE_EQ(two->getLineHeight(c.size), c.lineHeight) << c.size;
    }
    // Same record at two sizes; the scale is the last one's. A missing glyph gives the blank.
    auto one = makeFont(16, 18);
    // getChar writes the scale into the shared glyph record, so a caller must use it before asking
    // for the same glyph at another size.
    EXPECT_EQ(one->getChar("b", 8), one->getChar("b", 24));
    EXPECT_DOUBLE_EQ(one->getChar("b", 24)->scale, 1.5);
    EXPECT_EQ(two->getChar("?", 8)->glyph, " ");
}

TEST(BitmapFontSizes, FontsWithoutGlyphsOrSizeAnswerWithoutCrashing) {
    auto empty = BitmapFont::create("none");
    EXPECT_EQ(empty->getChar("a", 10), nullptr);
    EXPECT_EQ(empty->getLineHeight(10), 0);
    // This atlas holds "a" but no blank to fall back on, so a missing glyph gives null.
    auto noBlank = makeFont(10, 12, "a");
    EXPECT_EQ(noBlank->getChar("z", 10), nullptr);
    // A font size of 0 would make the scale a division by zero; the answer is 0 instead of
    // infinity.
    auto zero = makeFont(0, 12);
    EXPECT_EQ(zero->getChar("a", 10)->scale, 0);
    EXPECT_EQ(zero->getLineHeight(10), 0);
    EXPECT_EQ(BitmapFontType::fromString("never-registered.fnt"), nullptr);
}
