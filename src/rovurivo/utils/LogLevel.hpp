#pragma once
// The five log severities, their short texts and a line formatter with optional terminal
// colours. A level is a 32-bit integer: any value other than the five named ones reads and
// formats like Debug.

#include <cstdint>
#include "rovurivo/utils/SourcePosition.hpp"
#include <string>

namespace dynamic {
class Registry;
}

namespace rovurivo::utils {

// A caller's source position.
struct PosInfos {
    std::string fileName;
    std::int32_t lineNumber = 0;

    PosInfos() = default;
    PosInfos(std::string file, std::int32_t line) : fileName(std::move(file)), lineNumber(line) {}
    PosInfos(const rovurivo::utils::SourcePosition& loc)
        : fileName(loc.file_name()), lineNumber(static_cast<std::int32_t>(loc.line())) {}
};

struct LogLevel {
    std::int32_t value = 10;

    constexpr LogLevel() = default;
    constexpr explicit LogLevel(std::int32_t v) : value(v) {}
    constexpr bool operator==(const LogLevel&) const = default;

    static const LogLevel Debug;
    static const LogLevel Info;
    static const LogLevel Warning;
    static const LogLevel Error;
    static const LogLevel Critical;

    // The width file names are filled to by format; it only grows. 20 at start-up.
    static inline std::int32_t longest = 20;

    // "DBG", "INF", "WRN", "ERR" or "!!!".
    static std::string toString(LogLevel level);
    // One log line for message s: date, file name filled to `longest`, line number filled to
    // 4, then the level text and s; a coloured line (when asked for and the system is not
    // "Windows") is wrapped in the level's colour code and the reset code and carries no level
    // text. A longer file name raises `longest` for the lines after this one.
    static std::string format(LogLevel level, const std::string& s, bool color, const PosInfos& pos);
    // The same with the date text and system name given (the two outside inputs of a line).
    static std::string formatWith(LogLevel level, const std::string& s, bool color, const PosInfos& pos,
                                  const std::string& date, const std::string& systemName);
    // The terminal colour code of a level.
    static std::string colorCode(LogLevel level);

    // Back to the start-up state.
    static void reset() { longest = 20; }

    // Makes "rovurivo.utils.LogLevel" reachable by name: the five values (read only),
    // `longest`, `toString` and `format` (its position a record with fileName and lineNumber).
    static void registerClass(dynamic::Registry& registry);
};

inline constexpr LogLevel LogLevel::Debug{10};
inline constexpr LogLevel LogLevel::Info{20};
inline constexpr LogLevel LogLevel::Warning{30};
inline constexpr LogLevel LogLevel::Error{40};
inline constexpr LogLevel LogLevel::Critical{50};

}  // namespace rovurivo::utils
