// Named-region atlases and their two description readers, on good and broken files.

#include "AtlasTestSupport.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"
#include "rovurivo/graphics/atlas/AtlasText.hpp"
#include "rovurivo/graphics/atlas/TextureAtlas.hpp"

using namespace atlas_test;

namespace {

std::vector<double> rectOf(const std::shared_ptr<AtlasRegion>& r) {
    return {r->get_rect().x, r->get_rect().y, r->get_rect().width, r->get_rect().height};
}

struct Readers : AssetFixture {
    void SetUp() override {
        AssetFixture::SetUp();
        pictures["graphics/sheet.png"] = {64, 32};
        pictures["gfx/ui.png"] = {64, 64};
        pictures["gfx/ui2.png"] = {32, 32};
        pictures["gfx/p.png"] = {16, 16};
        pictures["p.png"] = {16, 16};
    }
    // The fault text of the error that loading `file` raises, which must name the file.
    template <class Load>
    std::string faultOf(Load load, const std::string& file) {
        try {
            load(file);
        } catch (const AtlasFileError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(std::string(e.what()), file + ": " + e.fault());
            return e.fault();
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": not an atlas file error: " << e.what();
            return {};
        }
        ADD_FAILURE() << file << " loaded without an error";
        return {};
    }
};

}  // namespace

TEST(TextureAtlas, DefineAndLookUpRegions) {
    auto data = AtlasData::create(makeTexture(64, 64));
    auto atlas = TextureAtlas::create(data);
    EXPECT_FALSE(atlas->_pages.has_value());
    try {
        atlas->getRegion("x");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Region has not been defined yet \"x\".");
    }
    Rectangle scratch(1, 2, 3, 4);
    auto first = atlas->defineRegion("a", scratch, std::string("ignored page"));
    scratch.setTo(9, 9, 9, 9);  // the atlas kept its own copy
    auto second = atlas->defineRegion("a", Rectangle(5, 6, 7, 8));
    EXPECT_EQ(atlas->getRegion("a"), second);
    EXPECT_EQ(rectOf(first), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(first->_parent, data);

    // A multi-page atlas places each region on its named page, and refuses an unknown page
    // instead of making a region that could never be drawn.
    auto pages = TextureAtlas::create();
    ASSERT_TRUE(pages->_pages.has_value());
    (*pages->_pages)["p1"] = data;
    EXPECT_EQ(pages->defineRegion("r", Rectangle(0, 0, 1, 1), std::string("p1"))->_parent, data);
    EXPECT_EQ(pages->get_width(), 0);
    try {
        pages->defineRegion("r", Rectangle(), std::string("p2"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Page has not been defined yet \"p2\".");
    }
    EXPECT_THROW(pages->defineRegion("r", Rectangle()), std::runtime_error);
}

TEST_F(Readers, XmlSpriteSheet) {
    auto atlas = TextureAtlas::loadTexturePacker("sheet.xml");
    EXPECT_EQ(atlas->get_width(), 64);
    EXPECT_EQ(atlas->get_height(), 32);
    EXPECT_EQ(atlas->_regions.size(), 4u);  // the nested element is no region
    EXPECT_EQ(rectOf(atlas->getRegion("hero")), (std::vector<double>{0, 0, 16, 24}));
    // 0x10 is hexadecimal, 010 is ten, "w" wins over "width", 8px reads 8.
    EXPECT_EQ(rectOf(atlas->getRegion("coin")), (std::vector<double>{16, 10, 12, 8}));
    // A turned sprite keeps its rectangle as written and is marked rotated; only "y" marks it.
    EXPECT_EQ(rectOf(atlas->getRegion("arrow")), (std::vector<double>{32, 0, 24, 8}));
    EXPECT_TRUE(atlas->getRegion("arrow")->rotated);
    EXPECT_FALSE(atlas->getRegion("flat")->rotated);
    EXPECT_EQ(atlas->getRegion("flat")->get_x(), -3);
    EXPECT_FALSE(atlas->hasRegion("nested"));
    // The image path is used as written, not beside the description; a second description of
    // the same image shares its AtlasData.
    EXPECT_EQ(requested.front(), "graphics/sheet.png");
    texts["other/sheet2.xml"] = "<a imagePath='graphics/sheet.png'><b n='' x='1' y='1' w='1' h='1'/></a>";
    auto other = TextureAtlas::loadTexturePacker("other/sheet2.xml");
    EXPECT_EQ(other->_data, atlas->_data);
    EXPECT_EQ(other->getRegion("")->_parent, atlas->_data);
}

TEST_F(Readers, BrokenXmlNamesTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;  // the start of the expected fault text
    };
    const Case cases[] = {
        {"<TextureAtlas imagePath='p.png'><sprite n='a'", "malformed XML: "},
        {"", "malformed XML: "},
        {"<?xml version='1.0'?><!-- nothing -->", "malformed XML: "},
        {"<TextureAtlas><sprite n='a' w='1' h='1'/></TextureAtlas>", "the root element has no \"imagePath\""},
        {"<t imagePath='p.png'><s x='1' w='1' h='1'/></t>", "Unable to find the region's name."},
        {"<t imagePath='p.png'><s n='a' w='1' h='1'/><s n='b' w='1'/></t>",
         "region \"b\" has no \"h\" or \"height\" attribute"},
        {"<t imagePath='p.png'><s n='a' h='1'/></t>", "region \"a\" has no \"w\" or \"width\" attribute"},
        {"<t imagePath='missing.png'/>", "cannot load the picture \"missing.png\": "},
        {"<t imagePath='../outside.png'/>", "the picture \"../outside.png\" leaves the asset root"},
        {"<t imagePath='/etc/outside.png'/>", "the picture \"/etc/outside.png\" leaves the asset root"},
        {"<t imagePath='p.png'><s n='a' x='99999999999' w='1' h='1'/></t>",
         "attribute \"x\" of region \"a\" \"99999999999\" is out of range"},
        {"<t imagePath='p.png'><s n='a' w='-5' h='1'/></t>", "region \"a\" has an impossible size -5 x 1"},
        {"<t imagePath='p.png'><s n='a' w='1' height='100000'/></t>",
         "region \"a\" has an impossible size 1 x 100000"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "broken/" + std::to_string(n++) + ".xml";
        texts[file] = c.text;
        const std::string fault = faultOf(TextureAtlas::loadTexturePacker, file);
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.text << "\n gave: " << fault;
    }
    EXPECT_EQ(faultOf(TextureAtlas::loadTexturePacker, "no/such.xml").rfind("cannot read the file: ", 0), 0u);
}

TEST_F(Readers, PackerText) {
    auto atlas = TextureAtlas::loadGdxTexturePacker("gfx/ui.atlas");
    ASSERT_TRUE(atlas->_pages.has_value());
    // A line of blanks ends the first page, so the second page is a page of its own (with
    // its name trimmed) and not regions of the first.
    EXPECT_EQ(atlas->_pages->size(), 2u);
    EXPECT_EQ(atlas->_pages->at("ui.png"), loaded.at("gfx/ui.png"));
    EXPECT_EQ(atlas->_pages->at("ui2.png"), loaded.at("gfx/ui2.png"));
    EXPECT_EQ(atlas->_regions.size(), 3u);
    const auto button = atlas->getRegion("gfx/button.png");
    EXPECT_EQ(rectOf(button), (std::vector<double>{2, 3, 16, 8}));
    EXPECT_EQ(button->_parent, loaded.at("gfx/ui.png"));
    // rotate: true exchanges the size; 0x10 is hexadecimal.
    EXPECT_EQ(rectOf(atlas->getRegion("gfx/icon.png")), (std::vector<double>{16, -4, 20, 10}));
    EXPECT_FALSE(atlas->getRegion("gfx/icon.png")->rotated);
    const auto panel = atlas->getRegion("gfx/panel.png");
    EXPECT_EQ(rectOf(panel), (std::vector<double>{1, 1, 30, 30}));
    EXPECT_EQ(panel->_parent, loaded.at("gfx/ui2.png"));
}

TEST_F(Readers, PackerTextEdgeCases) {
    struct Case {
        const char* text;
        std::size_t pages;
        std::vector<std::pair<std::string, std::vector<double>>> regions;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"\n \t\n\n", 0, {}},
        {"p.png", 1, {}},
        {"p.png\nsize: 4, 4\nfilter: Linear", 1, {}},
        // The last key line ends the text, with or without a line break.
        {"p.png\na\n  xy: 1, 2\n  size: 3, 4", 1, {{"gfx/a.png", {1, 2, 3, 4}}}},
        {"p.png\r\na \r\n  xy: 7, 8\r\n  size: 3, 4\r\n", 1, {{"gfx/a .png", {7, 8, 3, 4}}}},
        // A later region of the same name wins; the keys the reader does not use are known.
        {"p.png\nb\n  xy: 1,1\n  size: 1,1\nb\n  rotate: false\n  xy: 2,2\n  size: 2,2\n  orig: 2, 2\n"
         "  offset: 0, 0\n  index: -1\n  split: 1, 1, 1, 1\n  pad: 0, 0, 0, 0\n\n",
         1,
         {{"gfx/b.png", {2, 2, 2, 2}}}},
        {"p.png\na\n  xy: a, 5\n  size: 3, 4\n  rotate: True\n", 1, {{"gfx/a.png", {0, 5, 3, 4}}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "gfx/edge" + std::to_string(n++) + ".atlas";
        texts[file] = c.text;
        auto atlas = TextureAtlas::loadGdxTexturePacker(file);
        EXPECT_EQ(atlas->_pages->size(), c.pages) << file;
        EXPECT_EQ(atlas->_regions.size(), c.regions.size()) << file;
        for (const auto& [name, rect] : c.regions) {
            ASSERT_TRUE(atlas->hasRegion(name)) << file << " " << name;
            EXPECT_EQ(rectOf(atlas->getRegion(name)), rect) << file << " " << name;
        }
    }
    const auto kv = GdxTexturePacker::getValue(" offset : 1:2");
    EXPECT_EQ(kv.name, "offset");
    EXPECT_EQ(kv.value, std::optional<std::string>("1"));
    EXPECT_FALSE(GdxTexturePacker::getValue("name").value.has_value());
    EXPECT_EQ(GdxTexturePacker::getTuple(std::nullopt), std::vector<std::string>{""});
}

TEST_F(Readers, BrokenPackerTextNamesTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"p.png\nsize: 4,4\nbutton", "the file ends after the name of region \"button\""},
        {"p.png\nbutton\n  xy: 1, 2\n", "region \"button\" has no \"size\""},
        // A region with a missing value or a key of another format was loaded at 0, 0, 0, 0.
        {"p.png\na\nb\n  xy: 1,1\n  size: 1,1\n\n", "region \"a\" has no \"xy\""},
        {"p.png\na\n  xy: 7\n  size: 3, 4\n", "key \"xy\" of region \"a\" needs two numbers, not \"7\""},
        {"p.png\na\n  xy:\n  size: 3, 4\n", "key \"xy\" of region \"a\" needs two numbers, not \"\""},
        {"p.png\na\n  bounds: 0, 0, 4, 4\n\n", "region \"a\" has the unknown key \"bounds\""},
        {"p.png\na\n  bounds: 0, 0, 4, 4", "region \"a\" has the unknown key \"bounds\""},
        {"nothere.png\n", "cannot load the picture \"gfx/nothere.png\": "},
        {"../../etc/p.png\n", "the picture \"../etc/p.png\" leaves the asset root"},
        {"..\\..\\p.png\n", "the picture \"../p.png\" leaves the asset root"},
        {"p.png\n../../x\n  xy: 0, 0\n  size: 1, 1\n", "the region name \"../x.png\" leaves the asset root"},
        {"p.png\nbig\n  xy: 0, 0\n  size: 70000, 1\n", "region \"big\" has an impossible size 70000 x 1"},
        {"p.png\nfar\n  xy: 99999999999, 0\n  size: 1, 1\n",
         "key \"xy\" of region \"far\" \"99999999999\" is out of range"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "gfx/broken" + std::to_string(n++) + ".atlas";
        texts[file] = c.text;
        const std::string fault = faultOf(TextureAtlas::loadGdxTexturePacker, file);
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.text << "\n gave: " << fault;
    }
}

TEST(TextureAtlas, ReadsThroughTheAssetLibrary) {
    // Without a test's own reach the readers ask the platform's asset library, whose failure for
    // an id it does not hold comes back naming the description file.
    for (auto load : {TextureAtlas::loadTexturePacker, TextureAtlas::loadGdxTexturePacker}) {
        try {
            load("atlas/not-there.xml");
            FAIL();
        } catch (const AtlasFileError& e) {
            EXPECT_EQ(e.file(), "atlas/not-there.xml");
            EXPECT_EQ(e.fault().rfind("cannot read the file: ", 0), 0u) << e.fault();
        }
    }
}
