#pragma once
// Timed input scripts that play the game headless (the playthrough test and the game
// benchmark read the same files): lines "<frame> <key> down|up", '#' starts a comment; the frame
// counts the pumped frames from the start of the program, each of which moves the clock on by
// kFrameMs. Keys are named as the scripts name them.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

constexpr double kFrameMs = 34;

struct InputEvent {
    long frame = 0;
    std::int32_t key = 0;  // the platform's (SDL's) key code
    bool down = false;
};

// The platform's key code of a key the scripts name; 0 for a name they do not use.
inline std::int32_t keyCode(const std::string& name) {
    static const std::map<std::string, std::int32_t> codes = {
        {"SPACE", 32}, {"ENTER", 13}, {"SHIFT", 0x400000E1}, {"A", 'a'}, {"D", 'd'}, {"W", 'w'}, {"S", 's'},
        {"Q", 'q'},    {"E", 'e'},    {"R", 'r'},
    };
    const auto it = codes.find(name);
    return it == codes.end() ? 0 : it->second;
}

// The script's events in frame order (events of one frame keep the file's order); a line that
// is not "<frame> <key> down|up" or names an unknown key fails naming the file and the line.
inline std::vector<InputEvent> readInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read the input script");
    std::vector<InputEvent> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        InputEvent e;
        std::string key, what, rest;
        if (!(words >> e.frame)) {
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                throw std::runtime_error(path + ":" + std::to_string(number) + ": expected <frame> <key> down|up");
            continue;
        }
        if (!(words >> key >> what) || (what != "down" && what != "up") || (words >> rest) || e.frame < 0)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected <frame> <key> down|up");
        e.key = keyCode(key);
        if (e.key == 0) throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown key " + key);
        e.down = what == "down";
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return out;
}

}  // namespace testsupport
