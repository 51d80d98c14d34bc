// The log levels' texts and the line formatter, and their members by name.

#include "rovurivo/utils/LogLevel.hpp"

#include <ctime>

#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "num/Numbers.hpp"

namespace rovurivo::utils {

namespace {
// Builds a log line from a severity, a message and a source position, and offers the same by name.
// The format method only gathers the clock and the platform name; formatWith does the assembling.
// The file name column's width is the shared static `longest`, which formatWith both reads and
// raises, so a line's layout depends on the lines formatted before it.
std::string padLeft(std::string s, std::size_t width) {
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// With a four-digit year the text takes 19 characters, well inside the buffer. strftime returns 0
// when the text does not fit, which gives an empty string here.
std::string localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(buf, n);
}

// Fixed at compile time. The spelling "Windows" matters, because formatWith compares against it to
// turn colour off.
const char* systemName() {
#ifdef _WIN32
    return "Windows";
#elif defined(__APPLE__)
    return "Mac";
#else
    return "Linux";
#endif
}
}  // namespace

std::string LogLevel::toString(LogLevel level) {
    switch (level.value) {
        case 20: return "INF";
        case 30: return "WRN";
        case 40: return "ERR";
        case 50: return "!!!";
        default: return "DBG";
    }
}

std::string LogLevel::colorCode(LogLevel level) {
    switch (level.value) {
        case 20: return "\x1b[38;5;12m";
        case 30: return "\x1b[38;5;3m";
        case 40: return "\x1b[38;5;1m";
        case 50: return "\x1b[38;5;5m";
        default: return "\x1b[38;5;6m";
    }
}

std::string LogLevel::format(LogLevel level, const std::string& s, bool color, const PosInfos& pos) {
    return formatWith(level, s, color, pos, localDateTime(), systemName());
}

std::string LogLevel::formatWith(LogLevel level, const std::string& s, bool color, const PosInfos& pos,
                                 const std::string& date, const std::string& system) {
    // Uses the width from before this line's own name is counted. With `longest` at 20, a
    // 25-character name is printed whole and raises the width to 25, so a following 8-character
    // name gets 17 spaces. A negative `longest`, which can be set by name, counts as 0 instead of
    // wrapping to a huge size.
    const std::string p = padLeft(pos.fileName, static_cast<std::size_t>(longest < 0 ? 0 : longest)) + ":" +
                          padLeft(num::toString(pos.lineNumber), 4) + ":";
    const std::string l = toString(level);
    const bool colorize = color && system != "Windows";
    if (static_cast<std::int64_t>(pos.fileName.size()) > longest)
        longest = static_cast<std::int32_t>(pos.fileName.size() > INT32_MAX ? INT32_MAX : pos.fileName.size());
    if (!colorize) return date + " " + p + "  " + l + ": " + s;
    return colorCode(level) + date + " " + p + "  " + s + "\x1b[m";
}

void LogLevel::registerClass(dynamic::Registry& registry) {
    using dynamic::Args;
    using dynamic::Dynamic;
    // Static because the registry is given the addresses of these values, which must stay valid
    // after this call returns.
    static const LogLevel values[] = {Debug, Info, Warning, Error, Critical};
    auto b = registry.statics("rovurivo.utils.LogLevel");
    b.staticReadonly("Debug", &values[0].value)
        .staticReadonly("Info", &values[1].value)
        .staticReadonly("Warning", &values[2].value)
        .staticReadonly("Error", &values[3].value)
        .staticReadonly("Critical", &values[4].value)
        .staticField("longest", &longest)
        .staticMethod("toString", [](Args args) -> Dynamic {
            return Dynamic(toString(LogLevel(dynamic::arg(args, 0).toInt())));
        })
        .staticMethod("format", [](Args args) -> Dynamic {
            const Dynamic& pos = dynamic::arg(args, 3);
            // Checked before the fields are read and the message is converted, so a null position
            // fails with this message.
            if (pos.isNull()) throw dynamic::Error("LogLevel.format: the source position is missing");
            const Dynamic& color = dynamic::arg(args, 2);
            const Dynamic& message = dynamic::arg(args, 1);
            PosInfos where(dynamic::get(pos, "fileName").toString(),
                           dynamic::get(pos, "lineNumber").toInt());
            // A null colour argument means coloured.
            return Dynamic(format(LogLevel(dynamic::arg(args, 0).toInt()), message.toString(),
                                  color.isNull() ? true : color.toBool(), where));
        });
}

}  // namespace rovurivo::utils
