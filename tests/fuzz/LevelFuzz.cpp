// The level reader: the whole read, validation and build of the level's layers and objects.
#include "FuzzSupport.hpp"
#include "GameReaders.hpp"
#include "game/gameContext/Level.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startGameReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::writeFile("levels/fuzz.json", data, size);
    try {
        auto level = gameContext::Level::create();
        level->init(file);
    } catch (const std::exception&) {
    }
    return 0;
}
