#pragma once
// The engine's log facility. Every entry point discards what it is given: nothing is printed,
// stored or counted. Callers still build their messages; the caller's position is filled in at
// the call site.

#include <optional>
#include "rovurivo/utils/SourcePosition.hpp"

#include "rovurivo/utils/LogLevel.hpp"

namespace rovurivo::utils {

class Log {
public:
    template <class M>
    static void write(const M& s, std::optional<LogLevel> level = std::nullopt,
                      const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
    template <class M>
    static void debug(const M& s, const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
    template <class M>
    static void info(const M& s, const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
    template <class M>
    static void warning(const M& s, const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
    template <class M>
    static void error(const M& s, const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
    template <class M>
    static void critical(const M& s, const rovurivo::utils::SourcePosition& pos = rovurivo::utils::SourcePosition::current()) {}
};

}  // namespace rovurivo::utils
