// Whole files in and out, with the system's own calls so every error is seen.
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace hostsim::files {

namespace {

bool failWith(std::string *error, const std::string &what) {
    if (error != nullptr) *error = what;
    return false;
}

std::string reason(int err) { return std::strerror(err); }

// Writes all of it, going on after a partial write or an interrupted one.
bool writeAll(int fd, const std::string &content, int *err) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool readRegularFile(const std::string &path, size_t maxBytes, std::string *content, std::string *error) {
    // Not blocking: opening a FIFO without a writer would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failWith(error, "cannot open \"" + path + "\": " + reason(errno));
    struct stat st {};
    std::string what;
    if (::fstat(fd, &st) != 0) {
        what = "cannot read \"" + path + "\": " + reason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        what = "\"" + path + "\" is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        what = "\"" + path + "\" is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        what = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
    }
    std::string text;
    // A file that grows while it is read is cut at the limit and refused like a large one.
    std::vector<char> buffer(1 << 16);
    while (what.empty()) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) what = "cannot read \"" + path + "\": " + reason(errno);
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<size_t>(n));
        if (text.size() > maxBytes) what = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
    }
    ::close(fd);
    if (!what.empty()) return failWith(error, what);
    *content = std::move(text);
    return true;
}

bool replaceFile(const std::string &path, const std::string &content, std::string *error) {
    if (path.empty()) return failWith(error, "no file name");
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) return failWith(error, "\"" + path + "\" is a folder");
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failWith(error, "cannot create a file beside \"" + path + "\": " + reason(errno));
    // The new file gets the old one's permissions, or those of a new file.
    mode_t mode = target.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    bool ok = writeAll(fd, content, &err);
    if (ok && ::fchmod(fd, mode) != 0) ok = false, err = errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        return failWith(error, "cannot write \"" + path + "\": " + reason(err));
    }
    return true;
}

}  // namespace hostsim::files
