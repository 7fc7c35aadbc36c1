#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

ReplacingFile::~ReplacingFile() {
    abandon();
}

bool ReplacingFile::fail(const char* what, std::string* error) {
    const int failure = errno;
    abandon();
    errno = failure;
    if (error) *error = std::string(what) + ": " + std::strerror(failure);
    return false;
}

bool ReplacingFile::open(const std::string& path, std::string* error) {
    abandon();
    if (path.empty()) {
        errno = ENOENT;
        return fail("no file name", error);
    }
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string pattern = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    fd_ = fd;
    path_ = path;
    tempPath_ = temp.data();

    // The new file keeps the permissions of the one it replaces, or gets the usual ones.
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return true;
}

bool ReplacingFile::write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        errno = EBADF;
        return fail("cannot write the file", error);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write the file", error);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::commit(std::string* error) {
    if (fd_ < 0) {
        errno = EBADF;
        return fail("cannot write the file", error);
    }
    if (::fsync(fd_) != 0) return fail("cannot write the file", error);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail("cannot write the file", error);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return fail("cannot replace the file", error);
    tempPath_.clear();
    return true;
}

void ReplacingFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

}  // namespace platform
