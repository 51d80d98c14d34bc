// The behaviour-script interpreter against Lua 5.4 on the same small programs: a loop sum,
// recursive Fibonacci, field reads and method calls on a host object, string building, and
// programs neither side is tuned to: n-body, a sieve, a quicksort, closures, and splitting and
// joining text by hand.
// Each program is written once for each language in that language's plain idiom. The
// interpreter's side parses once and times only the run; Lua's side is a driver script that
// loads the program and times its runs with os.clock, run just before the interpreter's runs
// of the same program. Both measure the processor time of the run (so other work on the
// machine does not count) and keep the fastest of R runs.
//
// Lua is the Debian lua5.4 program, found on PATH or given with --lua; where it is missing the
// interpreter's times are printed alone. Both sides print each program's result, and a
// difference is reported, so that the two did the same work.
//
//   bench_script [--runs R] [--percent P] [--lua PATH] [--only NAME]
//     --runs R      runs of each program, the fastest counts (default 5)
//     --percent P   each program's size in percent of the default (the smoke test uses a small one)
//     --only NAME   that program alone (for a profile)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamic/Object.hpp"
#include "dynamic/Registry.hpp"
#include "dynamic/StringMap.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"

namespace {

// The host object the scripts read and call: a position and a hit counter.
class Target : public dynamic::Object {
public:
    double x = 1.5;
    std::int32_t hits = 0;
    std::int32_t hit(std::int32_t n) { return hits += n; }
};

const dynamic::ClassInfo* targetClass() {
    static const dynamic::ClassInfo* cls = [] {
        dynamic::Registry::global()
            .klass<Target>("bench.Target")
            .field("x", &Target::x)
            .readonlyField("hits", &Target::hits)
            .method("hit", &Target::hit);
        return dynamic::Registry::global().findClass("bench.Target");
    }();
    return cls;
}

struct Program {
    const char* name;
    long size;            // N at scale 1
    const char* hscript;  // reads N and host; its value is the result
    const char* lua;      // a function body reading N and host; returns the result
};

// Results are integers or short texts in both languages, so that they print alike.
const Program kPrograms[] = {
    {"loop_sum", 3000000,
     "var s = 0;\nfor (i in 0...N) s = (s + i) % 1000003;\ns;",
     "local s = 0\nfor i = 0, N - 1 do s = (s + i) % 1000003 end\nreturn s"},
    {"fibonacci", 25,
     "function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\nfib(N);",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\nreturn fib(N)"},
    {"host_object", 1000000,
     "var t = 0.0;\nfor (i in 0...N) { t += host.x; host.hit(1); }\nMath.floor(t) + host.hits;",
     "local t = 0.0\nfor i = 0, N - 1 do t = t + host.x; host:hit(1) end\nreturn math.floor(t) + host.hits"},
    {"string_build", 20000,
     "var s = '';\nfor (i in 0...N) s += 'x' + i;\ns.length;",
     "local s = ''\nfor i = 0, N - 1 do s = s .. 'x' .. i end\nreturn #s"},
    // Five bodies under gravity: records of Floats, square roots. The result is the final
    // energy in units of 1e-9, rounded.
    {"nbody", 100000,
     "var PI = 3.141592653589793;\nvar SM = 4 * PI * PI;\nvar DY = 365.24;\n"
     "var bodies = [\n"
     " {x: 0.0, y: 0.0, z: 0.0, vx: 0.0, vy: 0.0, vz: 0.0, m: SM},\n"
     " {x: 4.84143144246472090, y: -1.16032004402742839, z: -0.103622044471123109, vx: 0.00166007664274403694 * DY,"
     " vy: 0.00769901118419740425 * DY, vz: -0.0000690460016972063023 * DY, m: 0.000954791938424326609 * SM},\n"
     " {x: 8.34336671824457987, y: 4.12479856412430479, z: -0.403523417114321381, vx: -0.00276742510726862411 * DY,"
     " vy: 0.00499852801234917238 * DY, vz: 0.0000230417297573763929 * DY, m: 0.000285885980666130812 * SM},\n"
     " {x: 12.8943695621391310, y: -15.1111514016986312, z: -0.223307578892655734, vx: 0.00296460137564761618 * DY,"
     " vy: 0.00237847173959480950 * DY, vz: -0.0000296589568540237556 * DY, m: 0.0000436624404335156298 * SM},\n"
     " {x: 15.3796971148509165, y: -25.9193146099879641, z: 0.179258772950371181, vx: 0.00268067772490389322 * DY,"
     " vy: 0.00162824170038242295 * DY, vz: -0.0000951592254519715870 * DY, m: 0.0000515138902046611451 * SM}];\n"
     "function advance(dt) {\n"
     "  var n = bodies.length;\n"
     "  for (i in 0...n) {\n"
     "    var b = bodies[i];\n"
     "    for (j in (i + 1)...n) {\n"
     "      var c = bodies[j];\n"
     "      var dx = b.x - c.x; var dy = b.y - c.y; var dz = b.z - c.z;\n"
     "      var d2 = dx * dx + dy * dy + dz * dz;\n"
     "      var mag = dt / (d2 * Math.sqrt(d2));\n"
     "      var bm = b.m * mag; var cm = c.m * mag;\n"
     "      b.vx -= dx * cm; b.vy -= dy * cm; b.vz -= dz * cm;\n"
     "      c.vx += dx * bm; c.vy += dy * bm; c.vz += dz * bm;\n"
     "    }\n"
     "  }\n"
     "  for (b in bodies) { b.x += dt * b.vx; b.y += dt * b.vy; b.z += dt * b.vz; }\n"
     "}\n"
     "function energy() {\n"
     "  var e = 0.0; var n = bodies.length;\n"
     "  for (i in 0...n) {\n"
     "    var b = bodies[i];\n"
     "    e += 0.5 * b.m * (b.vx * b.vx + b.vy * b.vy + b.vz * b.vz);\n"
     "    for (j in (i + 1)...n) {\n"
     "      var c = bodies[j];\n"
     "      var dx = b.x - c.x; var dy = b.y - c.y; var dz = b.z - c.z;\n"
     "      e -= b.m * c.m / Math.sqrt(dx * dx + dy * dy + dz * dz);\n"
     "    }\n"
     "  }\n"
     "  return e;\n"
     "}\n"
     "var px = 0.0; var py = 0.0; var pz = 0.0;\n"
     "for (b in bodies) { px += b.vx * b.m; py += b.vy * b.m; pz += b.vz * b.m; }\n"
     "bodies[0].vx = -px / SM; bodies[0].vy = -py / SM; bodies[0].vz = -pz / SM;\n"
     "for (k in 0...N) advance(0.01);\n"
     "Math.round(energy() * 1000000000);",
     "local PI = 3.141592653589793\nlocal SM = 4 * PI * PI\nlocal DY = 365.24\n"
     "local bodies = {\n"
     " {x = 0.0, y = 0.0, z = 0.0, vx = 0.0, vy = 0.0, vz = 0.0, m = SM},\n"
     " {x = 4.84143144246472090, y = -1.16032004402742839, z = -0.103622044471123109, vx = 0.00166007664274403694 * DY,"
     " vy = 0.00769901118419740425 * DY, vz = -0.0000690460016972063023 * DY, m = 0.000954791938424326609 * SM},\n"
     " {x = 8.34336671824457987, y = 4.12479856412430479, z = -0.403523417114321381, vx = -0.00276742510726862411 * DY,"
     " vy = 0.00499852801234917238 * DY, vz = 0.0000230417297573763929 * DY, m = 0.000285885980666130812 * SM},\n"
     " {x = 12.8943695621391310, y = -15.1111514016986312, z = -0.223307578892655734, vx = 0.00296460137564761618 * DY,"
     " vy = 0.00237847173959480950 * DY, vz = -0.0000296589568540237556 * DY, m = 0.0000436624404335156298 * SM},\n"
     " {x = 15.3796971148509165, y = -25.9193146099879641, z = 0.179258772950371181, vx = 0.00268067772490389322 * DY,"
     " vy = 0.00162824170038242295 * DY, vz = -0.0000951592254519715870 * DY, m = 0.0000515138902046611451 * SM}}\n"
     "local function advance(dt)\n"
     "  local n = #bodies\n"
     "  for i = 1, n do\n"
     "    local b = bodies[i]\n"
     "    for j = i + 1, n do\n"
     "      local c = bodies[j]\n"
     "      local dx, dy, dz = b.x - c.x, b.y - c.y, b.z - c.z\n"
     "      local d2 = dx * dx + dy * dy + dz * dz\n"
     "      local mag = dt / (d2 * math.sqrt(d2))\n"
     "      local bm, cm = b.m * mag, c.m * mag\n"
     "      b.vx = b.vx - dx * cm; b.vy = b.vy - dy * cm; b.vz = b.vz - dz * cm\n"
     "      c.vx = c.vx + dx * bm; c.vy = c.vy + dy * bm; c.vz = c.vz + dz * bm\n"
     "    end\n"
     "  end\n"
     "  for _, b in ipairs(bodies) do b.x = b.x + dt * b.vx; b.y = b.y + dt * b.vy; b.z = b.z + dt * b.vz end\n"
     "end\n"
     "local function energy()\n"
     "  local e, n = 0.0, #bodies\n"
     "  for i = 1, n do\n"
     "    local b = bodies[i]\n"
     "    e = e + 0.5 * b.m * (b.vx * b.vx + b.vy * b.vy + b.vz * b.vz)\n"
     "    for j = i + 1, n do\n"
     "      local c = bodies[j]\n"
     "      local dx, dy, dz = b.x - c.x, b.y - c.y, b.z - c.z\n"
     "      e = e - b.m * c.m / math.sqrt(dx * dx + dy * dy + dz * dz)\n"
     "    end\n"
     "  end\n"
     "  return e\n"
     "end\n"
     "local px, py, pz = 0.0, 0.0, 0.0\n"
     "for _, b in ipairs(bodies) do px = px + b.vx * b.m; py = py + b.vy * b.m; pz = pz + b.vz * b.m end\n"
     "bodies[1].vx = -px / SM; bodies[1].vy = -py / SM; bodies[1].vz = -pz / SM\n"
     "for k = 1, N do advance(0.01) end\n"
     "return math.floor(energy() * 1000000000 + 0.5)"},
    // The sieve of Eratosthenes: the primes below N.
    {"sieve", 2000000,
     "var flags = [];\nflags[N - 1] = true;\nfor (i in 0...N) flags[i] = true;\nvar count = 0;\n"
     "for (i in 2...N) {\n  if (flags[i]) {\n    count++;\n    var j = i + i;\n"
     "    while (j < N) { flags[j] = false; j += i; }\n  }\n}\ncount;",
     "local flags = {}\nfor i = 1, N do flags[i] = true end\nlocal count = 0\n"
     "for i = 2, N - 1 do\n  if flags[i + 1] then\n    count = count + 1\n    local j = i + i\n"
     "    while j < N do flags[j + 1] = false; j = j + i end\n  end\nend\nreturn count"},
    // A recursive quicksort of N pseudo-random numbers; the result samples the sorted list.
    {"quicksort", 200000,
     "var a = [];\nvar x = 42.0;\nfor (i in 0...N) { x = (x * 16807.0) % 2147483647.0; a.push(x); }\n"
     "function sort(a, lo, hi) {\n"
     "  while (lo < hi) {\n"
     "    var p = a[(lo + hi) >> 1]; var i = lo; var j = hi;\n"
     "    while (i <= j) {\n"
     "      while (a[i] < p) i++;\n"
     "      while (a[j] > p) j--;\n"
     "      if (i <= j) { var t = a[i]; a[i] = a[j]; a[j] = t; i++; j--; }\n"
     "    }\n"
     "    if (j - lo < hi - i) { sort(a, lo, j); lo = i; } else { sort(a, i, hi); hi = j; }\n"
     "  }\n"
     "}\n"
     "sort(a, 0, N - 1);\nvar ok = 1;\nfor (i in 1...N) if (a[i - 1] > a[i]) ok = 0;\n"
     "ok * (Math.floor(a[N >> 1] / 1000) + Math.floor(a[N - 1] / 1000));",
     "local a = {}\nlocal x = 42.0\nfor i = 1, N do x = (x * 16807.0) % 2147483647.0; a[i] = x end\n"
     "local function sort(a, lo, hi)\n"
     "  while lo < hi do\n"
     "    local p = a[(lo + hi) // 2]; local i, j = lo, hi\n"
     "    while i <= j do\n"
     "      while a[i] < p do i = i + 1 end\n"
     "      while a[j] > p do j = j - 1 end\n"
     "      if i <= j then a[i], a[j] = a[j], a[i]; i = i + 1; j = j - 1 end\n"
     "    end\n"
     "    if j - lo < hi - i then sort(a, lo, j); lo = i else sort(a, i, hi); hi = j end\n"
     "  end\n"
     "end\n"
     "sort(a, 1, N)\nlocal ok = 1\nfor i = 2, N do if a[i - 1] > a[i] then ok = 0 end end\n"
     "return ok * (math.floor(a[(N >> 1) + 1] / 1000) + math.floor(a[N] / 1000))"},
    // Functions made and called: an adder per turn, closing over its argument.
    {"closures", 1000000,
     "function adder(k) { return function(v) { return v + k; }; }\nvar s = 0;\n"
     "for (i in 0...N) { var f = adder(i % 100); s = (s + f(i)) % 1000003; }\ns;",
     "local function adder(k) return function(v) return v + k end end\nlocal s = 0\n"
     "for i = 0, N - 1 do local f = adder(i % 100); s = (s + f(i)) % 1000003 end\nreturn s"},
    // A text of N words split at its spaces and joined with commas, by hand.
    {"split_join", 20000,
     "function run(n) {\n"
     "  var text = '';\n  for (i in 0...n) { if (i > 0) text += ' '; text += 'w' + i; }\n"
     "  var parts = []; var start = 0;\n"
     "  while (true) {\n"
     "    var k = text.indexOf(' ', start);\n"
     "    if (k < 0) { parts.push(text.substr(start)); break; }\n"
     "    parts.push(text.substr(start, k - start)); start = k + 1;\n"
     "  }\n"
     "  var out = '';\n  for (i in 0...parts.length) { if (i > 0) out += ','; out += parts[i]; }\n"
     "  return parts.length + ':' + out.length;\n"
     "}\nrun(N);",
     "local function run(n)\n"
     "  local text = ''\n  for i = 0, n - 1 do if i > 0 then text = text .. ' ' end text = text .. 'w' .. i end\n"
     "  local parts, start = {}, 1\n"
     "  while true do\n"
     "    local k = string.find(text, ' ', start, true)\n"
     "    if not k then parts[#parts + 1] = string.sub(text, start); break end\n"
     "    parts[#parts + 1] = string.sub(text, start, k - 1); start = k + 1\n"
     "  end\n"
     "  local out = ''\n  for i = 1, #parts do if i > 1 then out = out .. ',' end out = out .. parts[i] end\n"
     "  return #parts .. ':' .. #out\n"
     "end\nreturn run(N)"},
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long parseCount(const std::string& flag, const char* text, long min, long max) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        throw std::invalid_argument(flag + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not \"" + text + "\"");
    return v;
}

struct Options {
    long runs = 5;
    long percent = 100;
    std::string lua;
    std::string only;  // one program by name (for a profile); empty: all
};

bool chosen(const Program& p, const Options& o) { return o.only.empty() || o.only == p.name; }

long sizeOf(const Program& p, const Options& o) {
    if (std::strcmp(p.name, "fibonacci") == 0) {
        // Fibonacci's work grows by 1.6x per step of N: the scale moves N by whole steps.
        long n = p.size;
        for (long s = o.percent; s < 100 && n > 5; s *= 2) n -= 2;
        return n;
    }
    return std::max(1L, p.size * o.percent / 100);
}

struct Timing {
    double ms = 0;
    std::string result;
};

Timing runInterpreter(const Program& p, long n, long runs) {
    hscript::Parser parser;
    const auto program = parser.parse(p.hscript, p.name);
    Timing best;
    best.ms = 1e300;
    for (long r = 0; r < runs; ++r) {
        hscript::Interp interp;
        auto host = std::make_shared<Target>();
        interp.variables->set("N", dynamic::Dynamic(static_cast<std::int32_t>(n)));
        interp.variables->set("host", dynamic::Dynamic(host));
        interp.variables->set("Math", dynamic::Dynamic(hscript::mathClass()));
        const double t0 = cpuMs();
        const dynamic::Dynamic v = interp.execute(program);
        const double t = cpuMs() - t0;
        if (t < best.ms) best.ms = t;
        best.result = v.toString();
    }
    return best;
}

// "" when no program of that name is on PATH.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const auto candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// Quotes a text as a Lua long string.
std::string luaLong(const std::string& text) { return "[==[\n" + text + "]==]"; }

// Runs every program under Lua in one process; results by program name.
std::map<std::string, Timing> runLua(const std::string& lua, const Options& o) {
    std::string driver =
        "local function run(name, n, runs, body)\n"
        "  local f = assert(load('local N, host = ...\\n' .. body, name))\n"
        "  local best, result = math.huge, nil\n"
        "  for r = 1, runs do\n"
        "    local host = {x = 1.5, hits = 0}\n"
        "    function host:hit(k) self.hits = self.hits + k; return self.hits end\n"
        "    local t0 = os.clock()\n"
        "    result = f(n, host)\n"
        "    local t = (os.clock() - t0) * 1000\n"
        "    if t < best then best = t end\n"
        "  end\n"
        "  if math.type(result) == 'float' and result == math.floor(result) then result = math.tointeger(result) end\n"
        "  print(name .. ' ' .. string.format('%.6f', best) .. ' ' .. tostring(result))\n"
        "end\n";
    for (const Program& p : kPrograms)
        if (chosen(p, o))
            driver += "run('" + std::string(p.name) + "', " + std::to_string(sizeOf(p, o)) + ", " + std::to_string(o.runs) +
                  ", " + luaLong(p.lua) + ")\n";

    char scriptPath[] = "/tmp/bench_script_XXXXXX";
    const int fd = mkstemp(scriptPath);
    if (fd < 0) throw std::runtime_error(std::string("cannot make a temporary file: ") + std::strerror(errno));
    const bool written = write(fd, driver.data(), driver.size()) == static_cast<ssize_t>(driver.size());
    close(fd);
    if (!written) {
        unlink(scriptPath);
        throw std::runtime_error("cannot write the Lua driver script");
    }
    int out[2];
    if (pipe(out) != 0) {
        unlink(scriptPath);
        throw std::runtime_error("cannot make a pipe");
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(lua.c_str(), lua.c_str(), scriptPath, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t got;
    while ((got = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    unlink(scriptPath);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(lua + " failed on the driver script");

    std::map<std::string, Timing> results;
    std::istringstream lines(text);
    std::string name;
    Timing t;
    while (lines >> name >> t.ms >> t.result) results[name] = t;
    return results;
}

int run(const Options& o) {
    targetClass();
    hscript::registerClasses(dynamic::Registry::global());
    const std::string lua = o.lua.empty() ? findOnPath("lua5.4") : o.lua;
    std::printf("script runs=%ld (fastest run, processor ms)%s\n", o.runs, lua.empty() ? "; lua5.4 is not on PATH" : "");
    std::printf("%-14s %10s %12s %12s %10s\n", "program", "N", "hscript_ms", "lua5.4_ms", "ratio");
    int mismatches = 0;
    std::string luaFailed;
    for (const Program& p : kPrograms) {
        if (!chosen(p, o)) continue;
        const long n = sizeOf(p, o);
        // Each program's Lua runs just before the interpreter's, so that the two sides see
        // about the same load on a shared machine.
        std::map<std::string, Timing> luaResults;
        if (!lua.empty() && luaFailed.empty()) {
            Options one = o;
            one.only = p.name;
            try {
                luaResults = runLua(lua, one);
            } catch (const std::exception& e) {
                luaFailed = e.what();
                std::printf("Lua left out: %s\n", luaFailed.c_str());
            }
        }
        const Timing h = runInterpreter(p, n, o.runs);
        auto it = luaResults.find(p.name);
        if (it == luaResults.end()) {
            std::printf("%-14s %10ld %12.3f %12s %10s\n", p.name, n, h.ms, "-", "-");
            continue;
        }
        const Timing& l = it->second;
        std::printf("%-14s %10ld %12.3f %12.3f %9.2fx\n", p.name, n, h.ms, l.ms, l.ms > 0 ? h.ms / l.ms : 0.0);
        if (h.result != l.result) {
            std::printf("  %s: results differ: hscript %s, lua %s\n", p.name, h.result.c_str(), l.result.c_str());
            ++mismatches;
        }
    }
    std::fflush(stdout);
    return mismatches ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            auto value = [&]() -> const char* {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--runs")
                o.runs = parseCount(a, value(), 1, 1000);
            else if (a == "--percent")
                o.percent = parseCount(a, value(), 1, 1000);
            else if (a == "--lua")
                o.lua = value();
            else if (a == "--only")
                o.only = value();
            else if (a == "--help" || a == "-h") {
                std::printf("usage: bench_script [--runs R] [--percent P] [--lua PATH] [--only NAME]\n"
                            "  --runs R      runs of each program; the fastest counts (default 5)\n"
                            "  --percent P   each program's size in percent of the default (default 100)\n"
                            "  --lua PATH    the Lua 5.4 program (default: lua5.4 on PATH)\n"
                            "  --only NAME   that program alone (for a profile)\n");
                return 0;
            } else
                throw std::invalid_argument("unknown option \"" + a + "\"");
        }
        return run(o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "bench_script: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_script: %s\n", e.what());
        return 1;
    }
}
