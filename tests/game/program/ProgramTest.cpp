// The whole program: the real executable started headless from its run tree, as a player would.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

TEST(Program, TheRealProgramStartsHeadlessAndExitsWithZero) {
    const std::string dir = VANTOR_ASSET_DIR;
    const std::string cmd = "cd '" + dir + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VANTOR_EXIT_AFTER_MS=1500 ./ProjectVantor > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Program, AMissingManifestEndsTheProgramWithAnErrorNamingIt) {
    // The program alone in an empty directory: its asset root has no manifest.
    const std::string dir = ::testing::TempDir() + "vantor_no_assets_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(VANTOR_ASSET_DIR) + "ProjectVantor", dir + "/ProjectVantor");
    const std::string out = dir + "/out.txt";
    const std::string cmd = "cd '" + dir + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VANTOR_EXIT_AFTER_MS=3000 ./ProjectVantor > out.txt 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("Error : ", 0), 0u) << text;
    EXPECT_NE(text.find(dir + "/manifest/default.json"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A copy of the run tree in which files can be taken away: the program, its asset root and
// working directory, and the scripts three levels above it.
class ProgramFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root() = ::testing::TempDir() + "vantor_program_files_" + std::to_string(::getpid());
        std::filesystem::remove_all(root());
        std::filesystem::create_directories(root() + "/export/game");
        std::filesystem::create_directories(root() + "/assets");
        const auto options = std::filesystem::copy_options::recursive;
        std::filesystem::copy(std::string(VANTOR_RUN_DIR) + "/export/game/bin", root() + "/export/game/bin", options);
        std::filesystem::copy(std::string(VANTOR_RUN_DIR) + "/assets/hscript", root() + "/assets/hscript", options);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root()); }
    static std::string& root() {
        static std::string r;
        return r;
    }
    static std::string bin() { return root() + "/export/game/bin/"; }

    // Runs the program headless for a moment; its output and exit code.
    static std::pair<int, std::string> run() {
        const std::string cmd = "cd '" + bin() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VANTOR_EXIT_AFTER_MS=1500 ./ProjectVantor > out.txt 2>/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(bin() + "out.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
};

// Each file the game needs, taken away in turn: the program names it in one error and ends
// with code 1 before the loading screen or the title show; the files are put back after.
TEST_F(ProgramFiles, EachRequiredFileMissingIsNamedBeforeTheTitle) {
    const std::string files[] = {
        "export/game/bin/graphics/vantor/running.png",  // the player
        "export/game/bin/shaders/EdgeShadow_vert.glsl",
        "export/game/bin/levels/prototype1.json",
        "assets/hscript/bat-red.hx",  // an enemy of the level
        "assets/hscript/crawler-green-sprite.hx",
        "assets/hscript/Toolbelt.hx",
        "export/game/bin/font/plimtest.fnt",  // the UI font
        "export/game/bin/font/plimtest_0.png",
        "export/game/bin/graphics/ui/box.png",
        "export/game/bin/conf/test_background.json",
    };
    for (const auto& rel : files) {
        const std::string path = root() + "/" + rel;
        std::filesystem::rename(path, path + ".away");
        const auto [code, out] = run();
        std::filesystem::rename(path + ".away", path);
        EXPECT_EQ(code, 1) << rel << ": " << out;
        EXPECT_EQ(out.rfind("Error : The game cannot start: 1 file is missing or unreadable\n", 0), 0u) << out;
        const std::string name = rel.substr(rel.find_last_of('/') + 1);
        EXPECT_NE(out.find(name), std::string::npos) << rel << ": " << out;
        EXPECT_NE(out.find("the file does not exist"), std::string::npos) << rel << ": " << out;
    }
    // Two faults at once, each named; a directory in a picture's place is not a file.
    const std::string shader = bin() + "shaders/Obstruction_frag.glsl";
    const std::string box = bin() + "graphics/ui/box.png";
    std::filesystem::rename(shader, shader + ".away");
    std::filesystem::rename(box, box + ".away");
    std::filesystem::create_directory(box);
    const auto [code, out] = run();
    std::filesystem::remove(box);
    std::filesystem::rename(shader + ".away", shader);
    std::filesystem::rename(box + ".away", box);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("2 files are missing or unreadable"), std::string::npos) << out;
    EXPECT_NE(out.find("asset \"shaders/Obstruction_frag.glsl\" (" + shader + "): the file does not exist"),
              std::string::npos) << out;
    EXPECT_NE(out.find("asset \"graphics/ui/box.png\" (" + box + "): it is a directory, not a file"), std::string::npos)
        << out;
}

// A level of far more objects than a level may hold is refused by the start-up's check before
// it is parsed (parsing a 16 MiB file of them took over 600 MB), naming the file and the fault.
TEST_F(ProgramFiles, ALevelOfTooManyEntriesIsRefusedBeforeItIsParsed) {
    const std::string level = bin() + "levels/prototype1.json";
    std::filesystem::rename(level, level + ".away");
    {
        std::ofstream out(level, std::ios::binary);
        out << "{\"width\":12,\"height\":100,\"layers\":1,\"data\":[{\"layer\":0,\"map\":[";
        for (int i = 0; i < 140000; ++i) out << (i ? "," : "") << "{\"x\":1,\"y\":1}";
        out << "]}]}";
    }
    const auto [code, out] = run();
    std::filesystem::remove(level);
    std::filesystem::rename(level + ".away", level);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("levels/prototype1.json: not valid JSON: it holds more than 131136 objects and arrays"),
              std::string::npos)
        << out;
}

// The loading screen's picture has a fallback, the plain loading screen: without it the game
// says so once and plays on.
TEST_F(ProgramFiles, WithoutTheLoadingPictureThePlainLoadingScreenShows) {
    const std::string picture = bin() + "graphics/preloader/rovurivo.png";
    std::filesystem::rename(picture, picture + ".away");
    const auto [code, out] = run();
    std::filesystem::rename(picture + ".away", picture);
    EXPECT_EQ(code, 0) << out;
    const std::string notice = "The loading screen's picture cannot be read, so the plain loading screen is shown: asset "
                               "\"graphics/preloader/rovurivo.png\"";
    ASSERT_NE(out.find(notice), std::string::npos) << out;
    EXPECT_EQ(out.find(notice, out.find(notice) + 1), std::string::npos) << out;
}

// A loading picture that is there but does not decode is said once as well, with the fault.
TEST_F(ProgramFiles, ALoadingPictureThatDoesNotDecodeIsSaidOnce) {
    const std::string picture = bin() + "graphics/preloader/rovurivo.png";
    std::string png;
    {
        std::ifstream in(picture, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(png.size(), 400u);
    const std::pair<std::string, std::string> cases[] = {
        {png.substr(0, 300), "the PNG is cut short"},
        {"plain text, not a picture\n", "not a readable picture"},
    };
    std::filesystem::rename(picture, picture + ".away");
    for (const auto& [content, fault] : cases) {
        std::ofstream(picture, std::ios::binary) << content;
        const auto [code, out] = run();
        EXPECT_EQ(code, 0) << out;
        const std::string notice = "The loading screen's picture cannot be read, so the plain loading screen is "
                                   "shown: asset \"graphics/preloader/rovurivo.png\" (" + picture + "): ";
        const auto at = out.find(notice);
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_NE(out.find(fault, at), std::string::npos) << out;
        EXPECT_EQ(out.find(notice, at + 1), std::string::npos) << out;
    }
    std::filesystem::remove(picture);
    std::filesystem::rename(picture + ".away", picture);
}

}  // namespace
