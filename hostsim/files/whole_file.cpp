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

namespace {

// The file a save lands in: a symbolic link is followed to its target (also one that does not exist yet), so
// the link stays and its target is replaced. Bounded, as the system bounds its own link lookups.
bool followLinks(const std::string &given, std::string *resolved, std::string *error) {
    std::string path = given;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            *resolved = path;
            return true;
        }
        std::vector<char> target(static_cast<size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size())
            return failWith(error, "cannot follow the link \"" + path + "\"");
        std::string next(target.data(), static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        if (next.empty() || next[0] != '/') next = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + next;
        path = next;
    }
    return failWith(error, "\"" + given + "\" is a loop of links");
}

}  // namespace

bool replaceFile(const std::string &givenPath, const std::string &content, std::string *error) {
    if (givenPath.empty()) return failWith(error, "no file name");
    std::string path;
    if (!followLinks(givenPath, &path, error)) return false;
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) return failWith(error, "\"" + path + "\" is a folder");
    // A device, a pipe or a socket is never replaced by a file.
    if (exists && !S_ISREG(target.st_mode)) return failWith(error, "\"" + path + "\" is not a regular file");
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
