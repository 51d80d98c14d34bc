#pragma once
// Failures of the behaviour-script language. Both kinds derive from dynamic::Error, so a host
// that catches by-name access failures catches script failures too.
//
// SyntaxError: "<script>:<line>:<column>: <what was expected, and what was found>".
// RuntimeError: "<script>:<line>: <the fault>".

#include <string>

#include "dynamic/Dynamic.hpp"

namespace hscript {

class ScriptError : public dynamic::Error {
public:
    ScriptError(std::string script, int line, std::string reason, std::string text)
        : dynamic::Error(std::move(text)), _script(std::move(script)), _line(line),
          _reason(std::move(reason)) {}
    const std::string& script() const noexcept { return _script; }
    int line() const noexcept { return _line; }
    // The fault without the location prefix.
    const std::string& reason() const noexcept { return _reason; }

private:
    std::string _script;
    int _line;
    std::string _reason;
};

class SyntaxError : public ScriptError {
public:
    SyntaxError(const std::string& script, int line, int column, const std::string& reason)
        : ScriptError(script, line, reason,
                      script + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason),
          _column(column) {}
    int column() const noexcept { return _column; }

private:
    int _column;
};

class RuntimeError : public ScriptError {
public:
    RuntimeError(const std::string& script, int line, const std::string& reason)
        : ScriptError(script, line, reason, script + ":" + std::to_string(line) + ": " + reason) {}
};

}  // namespace hscript
