// The dialogue reader.
#include <unistd.h>

#include "FuzzSupport.hpp"
#include "GameReaders.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startGameReaders();
    // Dialogue files are read from dialogue/ below the working directory.
    if (chdir(fuzz::scratch().c_str()) != 0) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile("dialogue/fuzz.json", data, size);
    try {
        auto handler = std::make_shared<ui::dialogue::DialogueHandler>();
        handler->loadDialogueFromFile("fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
