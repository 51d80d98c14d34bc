// The whole program: the real executable started headless from its run tree, as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    const std::string dir = ::testing::TempDir() + "vantor_no_assets";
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
