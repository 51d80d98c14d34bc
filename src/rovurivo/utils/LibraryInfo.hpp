#pragma once
// The engine's package metadata. Nothing in the engine or the game reads it.

#include <memory>
#include <string>
#include <vector>

#include "dynamic/Record.hpp"

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

class LibraryInfo {
    static dynamic::RecordPtr makeInstall() {
        return std::make_shared<dynamic::Record>(std::initializer_list<dynamic::Record::Field>{{"requires", ""}});
    }

public:
    static constexpr const char* name = "rovurivo";
    static inline std::vector<std::string> tags{"engine", "2d", "desktop", "opengl"};
    static constexpr const char* description = "A general 2D game engine, in modern C++.";
    static inline std::vector<std::string> contributors{"rovurivo-dev", "vantor-team", "contrib"};
    static constexpr const char* releasenote = "See CHANGELOG.md";
    static constexpr const char* version = "4.0.1";
    static constexpr const char* url = "https://rovurivo.io";
    // A record of one member whose value is the empty text.
    static inline dynamic::RecordPtr install = makeInstall();

    // Back to the start-up values.
    static void reset() {
        tags = {"engine", "2d", "desktop", "opengl"};
        contributors = {"rovurivo-dev", "vantor-team", "contrib"};
        install = makeInstall();
    }

    // Makes "rovurivo.utils.LibraryInfo" reachable by name: only tags, contributors and
    // install, each readable and replaceable.
    static void registerClass(dynamic::Registry& registry);
};

}  // namespace rovurivo::utils
