/*
 * Saves a file by writing a temporary one beside it and renaming that over the target. Opening
 * resolves links, checks the target and creates the temporary file; any number of writes may
 * follow, and the commit flushes, renames and clears old leftovers. The descriptor and the
 * temporary path carry the state: a negative descriptor means nothing is open, a non-empty path
 * means a file still to be removed. A failed write or commit abandons the save, so later writes on
 * the same object fail with EBADF until it is opened again.
 */
#include "platform/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxLinks = 40;
constexpr std::size_t kTemplateLetters = 6;  // the XXXXXX that mkostemp fills

struct Parts {
    std::string folder;  // with its trailing slash, "" for the current folder
    std::string name;
};

Parts split(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Whether the existing target may be written: the user's own permission, and for the superuser,
// who may write anything, at least one write bit (a file no one may write is protected).
bool targetWritable(const std::string& path, const struct stat& info) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // Access checks can pass for the superuser even on mode 0444, so the bits are tested here:
    // 0444 & 0222 is 0 and the file is refused.
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool isTemplateLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string fileErrorText(int errnum) {
    switch (errnum) {
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EACCES:
        case EPERM: return "没有写入权限";
        case EROFS: return "文件所在的磁盘是只读的";
        case ENOENT: return "找不到文件或文件夹";
        case ENOTDIR: return "路径中有一部分不是文件夹";
        case EISDIR: return "这是一个文件夹，不是文件";
        case ENAMETOOLONG: return "文件名太长";
        case ELOOP: return "符号链接太多";
        case EFBIG: return "文件太大";
        case EIO: return "读写磁盘时出错";
        case EBUSY:
        case ETXTBSY: return "文件正在被使用";
        default: return "系统错误（错误号 " + std::to_string(errnum) + "）";
    }
}

std::string followLinks(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        // A failed lstat also ends the walk, so a link to a file that does not exist yet yields
        // that file's path and it can be created.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        // One byte more than the reported length makes a full buffer the sign of a text that may
        // be cut off; a reported size of 0 gets room for 255.
        std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), text.data(), text.size());
        if (n < 0) return current;
        if (static_cast<std::size_t>(n) >= text.size()) {  // the link grew meanwhile: read again
            --links;
            continue;
        }
        const std::string next(text.data(), static_cast<std::size_t>(n));
        // A relative text replaces the link's last part: "/d/a" pointing to "../b" gives
        // "/d/../b".
        current = !next.empty() && next.front() == '/' ? next : split(current).folder + next;
    }
    errno = ELOOP;
    return {};
}

ReplacingFile::~ReplacingFile() {
    abandon();
}

bool ReplacingFile::fail(std::string* error) {
    // Closing and unlinking in abandon may change errno, so the cause is kept across it.
    const int failure = errno;
    abandon();
    errno = failure;
    if (error) *error = fileErrorText(failure);
    return false;
}

bool ReplacingFile::open(const std::string& path, std::string* error) {
    abandon();
    if (path.empty()) {
        errno = ENOENT;
        return fail(error);
    }
    const std::string target = followLinks(path);
    if (target.empty()) return fail(error);

    // The new file keeps the permissions of the one it replaces, or gets the usual ones.
    struct stat old {};
    mode_t mode;
    if (::stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            errno = EISDIR;
            return fail(error);
        }
        if (!targetWritable(target, old)) {
            if (error) *error = errno == EROFS ? fileErrorText(EROFS) : "文件是只读的（写保护）";
            return false;
        }
        mode = old.st_mode & 07777;
    } else {
        // umask tells the mask only while setting a new one, so it is set to 0 and put back at
        // once; a mask of 022 gives 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const Parts parts = split(target);
    // Staying in the target's folder keeps both names on one file system, as rename needs;
    // "/d/a.txt" gives "/d/.a.txt.XXXXXX".
    const std::string pattern = parts.folder + "." + parts.name + "." + std::string(kTemplateLetters, 'X');
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error);
    fd_ = fd;
    path_ = target;
    tempPath_ = temp.data();
    ::fchmod(fd_, mode);
    return true;
}

bool ReplacingFile::write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        errno = EBADF;
        return fail(error);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The system may take fewer bytes than asked, so the loop goes on from `done`.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(error);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::commit(std::string* error) {
    if (fd_ < 0) {
        errno = EBADF;
        return fail(error);
    }
    // Flushed before the rename, so that the target's name does not come to stand for data that
    // has not reached the disk.
    if (::fsync(fd_) != 0) return fail(error);
    const int fd = fd_;
    // Cleared before the close, since fail would otherwise close the same number a second time.
    fd_ = -1;
    if (::close(fd) != 0) return fail(error);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return fail(error);
    tempPath_.clear();
    removeLeftovers();
    return true;
}

void ReplacingFile::removeLeftovers() const {
    const Parts parts = split(path_);
    const std::string prefix = "." + parts.name + ".";
    DIR* folder = ::opendir(parts.folder.empty() ? "." : parts.folder.c_str());
    if (!folder) return;
    const time_t now = ::time(nullptr);
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // For "a.txt" the prefix ".a.txt." has 7 characters, so a matching name has exactly 13.
        if (name.size() != prefix.size() + kTemplateLetters || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool pattern = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i)
            pattern = pattern && isTemplateLetter(name[i]);
        if (pattern) leftovers.push_back(parts.folder + name);
    }
    ::closedir(folder);
    for (const std::string& path : leftovers) {
        struct stat info {};
        // Only regular files no one has written to for a while: a save running in another
        // program at this moment keeps its temporary file.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime <= kLeftoverAgeSeconds) continue;
        ::unlink(path.c_str());
    }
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
