#pragma once
// The position of a call in the source: `SourcePosition::current()` as a default argument gives
// the file and line where the call is written. Both compilers provide the builtins it uses.

#include <cstdint>

namespace rovurivo::utils {

class SourcePosition {
public:
    constexpr SourcePosition() noexcept = default;
    static constexpr SourcePosition current(const char* file = __builtin_FILE(),
                                            std::uint32_t line = __builtin_LINE()) noexcept {
        SourcePosition p;
        p._file = file;
        p._line = line;
        return p;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr std::uint32_t line() const noexcept { return _line; }

private:
    const char* _file = "";
    std::uint32_t _line = 0;
};

}  // namespace rovurivo::utils
