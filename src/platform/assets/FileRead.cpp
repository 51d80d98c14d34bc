// Reading an outside file whole: the size limits by kind, and the checks that refuse anything
// but a regular file within its limit.

#include "platform/assets/FileRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::assets {

std::size_t FileLimits::ofType(const std::string& type) {
    if (type == "image") return kPicture;
    if (type == "sound" || type == "music") return kSound;
    if (type == "font") return kFont;
    if (type == "text") return kText;
    return kOther;
}

namespace {

// An open regular file, closed when it goes.
struct OpenFile {
    int fd = -1;
    std::size_t size = 0;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<std::string> openRegular(const std::string& path, std::size_t maxBytes, OpenFile& file) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::string("the file does not exist");
        return std::string("the file cannot be opened: ") + std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return std::string("it is a directory, not a file");
    if (!S_ISREG(st.st_mode)) return std::string("it is not a regular file");
    // Not blocking, so that a pipe put in the file's place after the check cannot stall the open.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return std::string("the file cannot be opened: ") + std::strerror(errno);
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::string("it is not a regular file");
    if (std::uint64_t(st.st_size) > maxBytes)
        return "the file holds " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
               " allowed";
    file.size = std::size_t(st.st_size);
    return std::nullopt;
}

template <class Buffer>
std::optional<std::string> readInto(const std::string& path, std::size_t maxBytes, Buffer& out) {
    out.clear();
    OpenFile file;
    if (auto why = openRegular(path, maxBytes, file)) return why;
    // The size it had when opened; a file that grows while it is read stops at the limit.
    out.resize(file.size);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > maxBytes) break;
            out.resize(std::min(maxBytes + 1, got + 65536));
        }
        const ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            out.clear();
            return "read error: " + why;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    out.resize(got);
    if (got > maxBytes) {
        out.clear();
        return "the file grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    return readInto(path, maxBytes, out);
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    return readInto(path, maxBytes, out);
}

std::optional<std::string> checkRegularFile(const std::string& path, std::size_t maxBytes) {
    OpenFile file;
    return openRegular(path, maxBytes, file);
}

}  // namespace platform::assets
