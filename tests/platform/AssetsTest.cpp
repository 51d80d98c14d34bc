// The asset library: the manifest, lookups by id, and refusals of ids and broken files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.hpp"
#include "platform/assets/FileRead.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/media/Sound.hpp"
#include "support/PeakMemory.hpp"

namespace fs = std::filesystem;
using platform::assets::Assets;
using platform::display::BitmapData;

namespace {

// Runs the static Assets library against a small asset tree that SetUp builds anew in the
// temporary directory for each test. A test calls Assets::init with that root, often after
// rewriting the manifest, then asks for assets by id; refusals are compared as exception text
// through message(). The library's state outlives a test, so TearDown resets it as well as
// removing the files.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("vantor_assets_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a missing folder is
        // no error here.
        fs::remove_all(root);
        fs::create_directories(root / "manifest");
        fs::create_directories(root / "graphics");
        // The half-transparent fill shows whether alpha and colour survive the PNG unchanged, and
        // the one different pixel in the last column and row shows whether positions do.
        BitmapData pic(3, 2, true, 0x80112233);
        pic.setPixel32(2, 1, 0xFFABCDEF);
        ASSERT_TRUE(pic.savePNG((root / "graphics/pic.png").string()));
        // Listed and readable, so lookup and reading succeed and only decoding can fail.
        write("graphics/broken.png", "this is not a picture");
        write("shaders/a.glsl", "void main() {}\n");
        write("sounds/beep.wav", "RIFF");
        // A file beside the root that an escaping id would reach.
        write("../outside.txt", "secret");
        // The last entry has no file behind it, which separates a listed asset that cannot be read
        // from an id that is not listed.
        write("manifest/default.json", R"({"name": "default", "assets": [
            {"id": "graphics/pic.png", "path": "graphics/pic.png"},
            {"id": "graphics/broken.png", "path": "graphics/broken.png"},
            {"id": "shaders/a.glsl", "path": "shaders/a.glsl"},
            {"id": "sounds/beep.wav", "path": "sounds/beep.wav"},
            {"id": "graphics/gone.png", "path": "graphics/gone.png"}]})");
    }
    void TearDown() override {
        Assets::reset();
        fs::remove_all(root);
        // This file lies beside the root, so removing the root does not reach it.
        fs::remove(root.parent_path() / "outside.txt");
    }
    // Creates the parent folders first, as a stream does not, and replaces an existing file, which
    // lets tests swap the manifest.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // Turns a call's outcome into text. Tests compare with "(no exception)" to assert success, and
    // a missing exception fails a comparison with any fault.
    std::string message(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no exception)";
    }
    fs::path root;
};

}  // namespace

TEST_F(AssetsTest, ServesListedAssets) {
    Assets::init(root.string() + "/");
    EXPECT_EQ(Assets::root(), root.string() + "/");
    auto a = Assets::getBitmapData("graphics/pic.png");
    auto b = Assets::getBitmapData("graphics/pic.png");
    EXPECT_NE(a, b);  // a new bitmap on every call
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->getPixel32(0, 0), 0x80112233u);
    EXPECT_EQ(a->getPixel32(2, 1), 0xFFABCDEFu);
    EXPECT_EQ(Assets::getText("shaders/a.glsl"), "void main() {}\n");
    EXPECT_TRUE(Assets::exists("graphics/pic.png", "image"));
    auto s = Assets::getSound("sounds/beep.wav");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->url, "sounds/beep.wav");
}

TEST_F(AssetsTest, RefusalsAndMissingIds) {
    Assets::init(root.string() + "/");
    EXPECT_EQ(message([] { Assets::getBitmapData("graphics/none.png"); }),
              "There is no BitmapData asset with an ID of \"graphics/none.png\"");
    EXPECT_EQ(message([] { Assets::getText("nothing.txt"); }), "There is no String asset with an ID of \"nothing.txt\"");
    // The id is listed, but as a picture: asking for it as another kind gives the same message as
    // an unknown id.
    EXPECT_EQ(message([] { Assets::getSound("graphics/pic.png"); }),
              "There is no Sound asset with an ID of \"graphics/pic.png\"");
    EXPECT_EQ(message([] { Assets::getText("../outside.txt"); }),
              "Refused asset ID \"../outside.txt\": it climbs out of the asset root with \"..\"");
    // Starts in a real folder: the first ".." returns to the root and the second leaves it, so
    // looking only at the start of the id would miss it.
    EXPECT_EQ(message([] { Assets::getText("shaders/../../outside.txt"); }),
              "Refused asset ID \"shaders/../../outside.txt\": it climbs out of the asset root with \"..\"");
    EXPECT_EQ(message([&] { Assets::getText((root.parent_path() / "outside.txt").string()); }),
              "Refused asset ID \"" + (root.parent_path() / "outside.txt").string() + "\": it is an absolute path");
    const std::string corrupt = message([] { Assets::getBitmapData("graphics/broken.png"); });
    // rfind with position 0 is a starts-with test; the reason after the file name is left open.
    EXPECT_EQ(corrupt.rfind("graphics/broken.png: ", 0), 0u) << corrupt;
    const std::string gone = message([] { Assets::getBitmapData("graphics/gone.png"); });
    EXPECT_EQ(gone.rfind("Cannot read asset \"graphics/gone.png\"", 0), 0u) << gone;
    // Unlike the getters, exists answers false for an escaping id instead of throwing.
    EXPECT_FALSE(Assets::exists("../outside.txt"));
}

TEST_F(AssetsTest, BrokenManifestsNameTheFileAndFault) {
    const std::string file = root.string() + "/manifest/default.json";
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each fault is a fragment searched for in the message. 1e400 is beyond the range of a double,
    // whose largest value is about 1.8e308, and the null text stands for the deep manifest built
    // below.
    const Case cases[] = {
        {"{\"assets\": [", "Malformed asset manifest"},
        {"[1, 2]", "the top level is not an object"},
        {"{\"assets\": 5}", "\"assets\" is missing or not a list"},
        {"{\"assets\": [{\"path\": \"a.txt\"}]}", "asset entry 0 has no text \"id\""},
        {"{\"assets\": [{\"id\": \"x\", \"path\": \"../../etc/passwd\"}]}", "refused: it climbs out"},
        {"{\"assets\": [{\"id\": \"x\", \"path\": \"/etc/passwd\"}]}", "refused: it is an absolute path"},
        {"{\"assets\": [{\"id\": \"x\", \"path\": \"a.txt\"}, {\"id\": \"x\", \"path\": \"b.txt\"}]}",
         "asset entry 1 repeats the id \"x\""},
        {"{\"assets\": [], \"size\": 1e400}", "number overflow"},
        {nullptr, "nested deeper than 64 levels"},
    };
    // Far past the limit of 64 levels, and deep enough that a parser recursing once per level
    // without a limit could exhaust the stack.
    const std::string deep = "{\"assets\": [], \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const auto& c : cases) {
        write("manifest/default.json", c.text ? std::string(c.text) : deep);
        const std::string m = message([&] { Assets::init(root.string() + "/"); });
        EXPECT_NE(m.find(file), std::string::npos) << m;
        EXPECT_NE(m.find(c.fault), std::string::npos) << m;
    }
    // Nearly 16 MiB of small objects, or of numbers, took some 600 MB (300 MB) while parsing;
    // the values are counted first now. Just within the bound the manifest parses.
    std::string many;
    // 5,500,000 entries of 3 bytes are 16.5 million bytes, and the 8,000,000 numbers of 2 bytes
    // below are 16 million; 16 MiB is 16,777,216.
    for (std::size_t i = 0; i < 5'500'000; ++i) many += "{},";
    std::string numbers;
    for (std::size_t i = 0; i < 8'000'000; ++i) numbers += "0,";
    for (const std::string& text : {"{\"assets\": [" + many + "{}]}", "{\"assets\": [], \"x\": [" + numbers + "0]}"}) {
        write("manifest/default.json", text);
        // Created after the manifest is written, so that the large strings built by the test
        // itself are already in place.
        const testsupport::PeakMemory peak;
        EXPECT_EQ(message([&] { Assets::init(root.string() + "/"); }),
                  "Malformed asset manifest " + file + ": it holds more than 262144 values");
        EXPECT_LT(peak.growth(), std::size_t(96) << 20);
    }
    // The root, "assets" and its list are three values; a key is none.
    write("manifest/default.json", "{\"assets\": [], \"x\": [" + numbers.substr(0, 2 * (262144 - 4)) + "0]}");
    // The cut keeps 262140 numbers and the closing 0 makes 262141; with the root object and the
    // two lists that is exactly 262144 values.
    EXPECT_EQ(message([&] { Assets::init(root.string() + "/"); }), "(no exception)");
    // One number more gives 262145 values, the first count to be refused.
    write("manifest/default.json", "{\"assets\": [], \"x\": [" + numbers.substr(0, 2 * (262144 - 3)) + "0]}");
    EXPECT_NE(message([&] { Assets::init(root.string() + "/"); }).find("more than 262144 values"), std::string::npos);
    fs::remove(file);
    EXPECT_EQ(message([&] { Assets::init(root.string() + "/"); }),
              "Cannot read the asset manifest " + file + ": the file does not exist");
}

TEST_F(AssetsTest, TheRootIsUsedAsItStands) {
    // Without a trailing separator the manifest path runs straight on from the root.
    const std::string bare = root.string() + "/manifest/";
    // The root is the fixture's manifest folder here, so the library's manifest is this nested
    // file, while the path of "x" leads to the manifest SetUp wrote one level up.
    write("manifest/manifest/default.json", R"({"assets": [{"id": "x", "path": "default.json"}]})");
    Assets::init(bare);
    EXPECT_EQ(Assets::libraryPath("default"), bare + "manifest/default.json");
    EXPECT_EQ(Assets::getText("x").substr(0, 1), "{");  // read from bare + "default.json"
    EXPECT_THROW(Assets::loadLibrary("nothing"), std::runtime_error);
}

TEST_F(AssetsTest, LoadBitmapDataCompletesOnTheNextDelivery) {
    Assets::init(root.string() + "/");
    // Both loads start without throwing, even the one of the broken picture. Handlers attached
    // afterwards still get their result, because nothing is reported before deliverLoads.
    auto ok = Assets::loadBitmapData("graphics/pic.png");
    auto bad = Assets::loadBitmapData("graphics/broken.png");
    std::shared_ptr<BitmapData> got;
    std::string error;
    bool badCompleted = false;
    ok->onComplete([&](std::shared_ptr<BitmapData> b) { got = b; });
    bad->onComplete([&](std::shared_ptr<BitmapData>) { badCompleted = true; });
    bad->onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(got, nullptr);  // not during the call
    Assets::deliverLoads();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixel32(2, 1), 0xFFABCDEFu);
    // A failed load calls only its error handler, never the completion handler too.
    EXPECT_FALSE(badCompleted);
    EXPECT_NE(error.find("graphics/broken.png"), std::string::npos);
}

// Whatever stands in an asset's place, the read is refused before it is read to its end, with
// the asset and the reason named, and without taking memory (a link to an endless device once
// read until the heap ran out).
TEST_F(AssetsTest, OnlyRegularFilesWithinTheirKindsLimitAreRead) {
    fs::create_directories(root / "graphics/dir.png");
    fs::create_symlink("/dev/zero", root / "graphics/zero.png");
    fs::create_symlink("/dev/zero", root / "shaders/zero.glsl");
    fs::create_symlink(root / "graphics/pic.png", root / "graphics/link.png");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(::mkfifo((root / "shaders/pipe.glsl").c_str(), 0600), 0);
    {
        // A sparse file one byte past the limit of pictures: it takes no disk and no memory.
        std::ofstream(root / "graphics/large.png", std::ios::binary).close();
        fs::resize_file(root / "graphics/large.png", platform::assets::FileLimits::kPicture + 1);
    }
    // These entries give no path; the id then serves as the path, as the file names in the
    // expected messages show.
    write("manifest/default.json", R"({"assets": [
        {"id": "graphics/dir.png"}, {"id": "graphics/zero.png"}, {"id": "shaders/zero.glsl"},
        {"id": "graphics/link.png"}, {"id": "shaders/pipe.glsl"}, {"id": "graphics/large.png"}]})");
    Assets::init(root.string() + "/");
    struct Case {
        const char* id;
        // Selects getBitmapData or getText, so the refusals are checked through both getters.
        bool picture;
        const char* fault;
    };
    const Case cases[] = {
        {"graphics/dir.png", true, "it is a directory, not a file"},
        {"graphics/zero.png", true, "it is not a regular file"},
        {"shaders/zero.glsl", false, "it is not a regular file"},
        {"shaders/pipe.glsl", false, "it is not a regular file"},
        {"graphics/large.png", true, "the file holds 67108865 bytes, more than the 67108864 allowed"},
    };
    for (const auto& c : cases) {
        const testsupport::PeakMemory peak;
        const std::string m = message([&] {
            if (c.picture) Assets::getBitmapData(c.id);
            else Assets::getText(c.id);
        });
        // The message must open with the id and the full path, before the reason.
        EXPECT_EQ(m.rfind(std::string("Cannot read asset \"") + c.id + "\" (" + root.string() + "/" + c.id + "): ", 0), 0u) << m;
        EXPECT_NE(m.find(c.fault), std::string::npos) << m;
        // The large file exceeds 64 MiB, so loading it before checking its size would break this 8
        // MiB bound.
        EXPECT_LT(peak.growth(), std::size_t(8) << 20) << c.id;
    }
    // A link to a regular file is read as the file.
    EXPECT_EQ(Assets::getBitmapData("graphics/link.png")->getPixel32(2, 1), 0xFFABCDEFu);
}
