// The level-graphics (conf) reader, over a small fixed level.
#include "FuzzSupport.hpp"
#include "GameReaders.hpp"
#include "game/gameContext/Level.hpp"
#include "game/gameContext/VtLevelGraphics.hpp"

namespace {
// Built once in LLVMFuzzerInitialize and then handed to the reader for each input, so only the
// conf text varies between runs.
std::shared_ptr<gameContext::Level> g_level;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startGameReaders();
    gameContext::VtLevelGraphics::initStatics();
    const std::string level =
        R"({"width":10,"height":20,"layers":1,"data":[{"layer":0,"map":[{"x":1,"y":1,"isSolid":true}]}]})";
    g_level = gameContext::Level::create();
    g_level->init(fuzz::writeFile("levels/small.json", reinterpret_cast<const std::uint8_t*>(level.data()), level.size()));
    // Has to match the conf/ folder below scratch that LLVMFuzzerTestOneInput writes to, because
    // the reader is given only the bare name fuzz.json.
    gameContext::VtLevelGraphics::CONF_ROOT = fuzz::scratch().string() + "/conf/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile("conf/fuzz.json", data, size);
    try {
        gameContext::VtLevelGraphics graphics(g_level, "fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
