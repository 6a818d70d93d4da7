// Stand-in for the Windows C runtime's file names: modules open files with the system's backslash names
// ("config\\UMmutmp.cfg"); their links route fopen and remove here, where the backslashes become folder
// separators, the case staying as spelled.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>


namespace {

std::string windowsName(const char *name) {
    std::string n(name, strnlen(name, 4096));
    for (char &c : n)
        if (c == '\\') c = '/';
    return n;
}

// The open flags of a C mode ("r", "wb", "a+", ...); false for a mode the runtime does not know.
bool openFlags(const char *mode, int *flags) {
    int access = 0;
    switch (mode[0]) {
        case 'r': access = 0; break;
        case 'w': access = O_CREAT | O_TRUNC; break;
        case 'a': access = O_CREAT | O_APPEND; break;
        default: return false;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    *flags = access | (update ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    return true;
}

}  // namespace

// Only a regular file opens: a pipe, a device or a folder of that name fails at once (it is opened without
// waiting, then looked at), so a stray FIFO in the root folder never holds the frame.
extern "C" __attribute__((visibility("default"))) FILE *__wrap_fopen(const char *name, const char *mode) {
    int flags = 0;
    if (name == nullptr || mode == nullptr || !openFlags(mode, &flags)) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = ::open(windowsName(name).c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *file = ::fdopen(fd, mode);
    if (file == nullptr) ::close(fd);
    return file;
}

extern "C" __attribute__((visibility("default"))) int __wrap_remove(const char *name) {
    if (name == nullptr) return -1;
    return std::remove(windowsName(name).c_str());
}
