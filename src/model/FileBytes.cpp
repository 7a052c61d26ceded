#include "model/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) {
    std::string text = std::strerror(err);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] + 32);
    return text;
}

std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// ------------------------------------------------------------------ reading

// Opens a regular file for reading. Its type is looked at before the open, so
// that a device is never opened at all (opening a serial port alone changes
// its modem lines), and again after it; O_NONBLOCK makes the open of a FIFO
// put there in between return at once instead of waiting for a writer.
ReadStatus openForReading(const fs::path& path, Fd& fd, std::uintmax_t& size, std::string* why) {
    const auto fail = [why](ReadStatus status, std::string reason) {
        if (why) *why = std::move(reason);
        return status;
    };
    const auto failErrno = [&fail](int err) {
        if (err == ENOENT || err == ENOTDIR) return fail(ReadStatus::Missing, "no such file");
        return fail(ReadStatus::IoError, systemReason(err));
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failErrno(errno);
    if (!S_ISREG(st.st_mode)) return fail(ReadStatus::IoError, notRegularReason(st.st_mode));
    Fd f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!f) return failErrno(errno);
    if (::fstat(f.get(), &st) != 0) return fail(ReadStatus::IoError, systemReason(errno));
    if (!S_ISREG(st.st_mode)) return fail(ReadStatus::IoError, notRegularReason(st.st_mode));
    const int flags = ::fcntl(f.get(), F_GETFL);
    if (flags < 0 || ::fcntl(f.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(ReadStatus::IoError, systemReason(errno));
    size = static_cast<std::uintmax_t>(st.st_size);
    fd = std::move(f);
    return ReadStatus::Ok;
}

// Reads until `out` is full or the file ends; the count, or nothing on an error.
std::optional<std::size_t> readFully(int fd, std::span<std::uint8_t> out, std::string* why) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (why) *why = "read error: " + systemReason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace

ReadStatus ReadExact(const fs::path& path, std::span<std::uint8_t> out, std::string* why) {
    Fd fd;
    std::uintmax_t size = 0;
    if (auto status = openForReading(path, fd, size, why); status != ReadStatus::Ok) return status;
    if (size != out.size()) {
        if (why) *why = std::to_string(size) + " bytes long, not " + std::to_string(out.size());
        return ReadStatus::WrongSize;
    }
    const auto got = readFully(fd.get(), out, why);
    if (!got) return ReadStatus::IoError;
    if (*got != out.size()) {
        if (why) *why = "it became shorter while it was read";
        return ReadStatus::IoError;
    }
    return ReadStatus::Ok;
}

std::optional<std::size_t> ReadFilePrefix(const fs::path& path, std::span<std::uint8_t> out,
                                          std::string* why) {
    Fd fd;
    std::uintmax_t size = 0;
    if (openForReading(path, fd, size, why) != ReadStatus::Ok) return std::nullopt;
    return readFully(fd.get(), out, why);
}

ReadStatus ReadWholeFile(const fs::path& path, std::string& out, std::string* why) {
    Fd fd;
    std::uintmax_t size = 0;
    if (auto status = openForReading(path, fd, size, why); status != ReadStatus::Ok) return status;
    // The size is only a hint: read to the end, whatever it says.
    std::string text;
    std::uint8_t chunk[16384];
    for (;;) {
        const auto got = readFully(fd.get(), chunk, why);
        if (!got) return ReadStatus::IoError;
        text.append(reinterpret_cast<const char*>(chunk), *got);
        if (text.size() > kMaxWholeFile) {
            if (why) *why = "it is too large";
            return ReadStatus::WrongSize;
        }
        if (*got < sizeof chunk) break;
    }
    out = std::move(text);
    return ReadStatus::Ok;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::string text;
    if (ReadWholeFile(path, text, nullptr) != ReadStatus::Ok) return std::nullopt;
    return text;
}

bool ReadFileIfAny(const fs::path& path, std::string& out, std::string* why) {
    switch (ReadWholeFile(path, out, why)) {
    case ReadStatus::Ok:
        return true;
    case ReadStatus::Missing:
        out.clear();
        return true;
    case ReadStatus::WrongSize:
    case ReadStatus::IoError:
        break;
    }
    return false;
}

// ------------------------------------------------------------------ writing

namespace {

// The file a save replaces: the path itself or, for a symbolic link, the end
// of its chain of links; with its status when it exists.
struct Target {
    fs::path path;
    bool exists = false;
    struct stat old {};
};

constexpr int kMaxLinkHops = 40; // as the kernel's own limit

std::optional<Target> resolveTarget(const fs::path& path, std::string& why) {
    if (path.empty() || !path.has_filename()) {
        why = "it has no file name";
        return std::nullopt;
    }
    fs::path p = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            const int err = errno;
            if (err != ENOENT) {
                why = systemReason(err);
                return std::nullopt;
            }
            const fs::path dir = folderOf(p);
            struct stat ds {};
            if (::stat(dir.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) {
                why = "the folder " + dir.string() + " does not exist";
                return std::nullopt;
            }
            return Target{p, false, {}};
        }
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            const fs::path to = fs::read_symlink(p, ec);
            if (ec) {
                why = ec.message();
                return std::nullopt;
            }
            p = to.is_absolute() ? to : folderOf(p) / to;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            why = notRegularReason(st.st_mode);
            return std::nullopt;
        }
        return Target{p, true, st};
    }
    why = "too many levels of symbolic links";
    return std::nullopt;
}

// Temporary files are named ".<name>.tmp" and six random letters or digits.
constexpr std::size_t kTempSuffixLength = 6;
constexpr char kTempAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string tempPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".tmp";
}

bool isTempOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes the temporary files of an earlier save of `target` that never came
// to its rename (the program was killed, the power went). A save in progress
// holds a lock on its temporary file, so one that is only slow is left alone.
void removeStaleTemps(const fs::path& target) {
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isTempOf(p.filename().string(), prefix)) continue;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        Fd f(::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!f || ::flock(f.get(), LOCK_EX | LOCK_NB) != 0) continue;
        ::unlink(p.c_str());
    }
}

// A new temporary file beside `target`, locked against removeStaleTemps.
Fd createTemp(const fs::path& target, mode_t mode, fs::path& tmp, std::string& why) {
    static thread_local std::mt19937 pick{std::random_device{}()};
    const fs::path dir = folderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = tempPrefix(target);
        for (std::size_t i = 0; i < kTempSuffixLength; ++i)
            name += kTempAlphabet[pick() % (sizeof kTempAlphabet - 1)];
        const fs::path p = dir / name;
        Fd f(::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (f) {
            ::flock(f.get(), LOCK_EX | LOCK_NB);
            tmp = p;
            return f;
        }
        if (errno != EEXIST) break;
    }
    why = "cannot create a file in " + dir.string() + ": " + systemReason(errno);
    return Fd();
}

bool writeAll(int fd, ConstBytes bytes, std::string& why) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "write failed: " + systemReason(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A folder's entries (a new name, a rename) reach the disk only with the folder.
void syncFolder(const fs::path& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d) ::fsync(d.get());
}

// The new content of one file, written and flushed to its temporary file.
struct Prepared {
    Target target;
    fs::path tmp;
    Fd fd; // held open until the end: its lock marks the save as in progress
    std::optional<std::string> oldContent;
};

// Writes `bytes` into a fresh temporary file beside the target with the
// target's permissions (and owner, where the system lets us), flushed.
bool prepare(Prepared& p, ConstBytes bytes, std::string& why) {
    removeStaleTemps(p.target.path);
    // Created with the old permissions (less whatever the umask takes away),
    // so the new content is never readable by more users than the old one.
    const mode_t oldMode = p.target.old.st_mode & 0777;
    const mode_t mode = p.target.exists ? oldMode : 0666;
    p.fd = createTemp(p.target.path, mode, p.tmp, why);
    if (!p.fd) return false;
    if (!writeAll(p.fd.get(), bytes, why)) return false;
    if (p.target.exists) {
        if (p.target.old.st_uid != ::geteuid() || p.target.old.st_gid != ::getegid()) {
            // Only an administrator may give a file away; anyone else keeps the file as theirs.
            [[maybe_unused]] const int ignored =
                ::fchown(p.fd.get(), p.target.old.st_uid, p.target.old.st_gid);
        }
        if (::fchmod(p.fd.get(), oldMode) != 0) {
            why = "cannot keep the file's permissions: " + systemReason(errno);
            return false;
        }
    }
    if (::fsync(p.fd.get()) != 0) {
        why = "write failed: " + systemReason(errno);
        return false;
    }
    return true;
}

void removeTemp(Prepared& p) {
    if (!p.tmp.empty()) ::unlink(p.tmp.c_str());
    p.tmp.clear();
    p.fd.reset();
}

// Puts back the file a rename replaced: its old content under its old
// permissions, or no file when there was none.
void putBack(const Prepared& p, std::string& why) {
    if (!p.target.exists) {
        ::unlink(p.target.path.c_str());
        return;
    }
    Prepared again{p.target, {}, Fd(), std::nullopt};
    const auto& text = *p.oldContent;
    const ConstBytes old(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string reason;
    if (prepare(again, old, reason) && ::rename(again.tmp.c_str(), p.target.path.c_str()) == 0) {
        again.tmp.clear();
        return;
    }
    removeTemp(again);
    why += "; " + p.target.path.string() + " could not be put back: " + reason;
}

bool sameFile(const Target& a, const Target& b) {
    if (a.exists && b.exists) return a.old.st_dev == b.old.st_dev && a.old.st_ino == b.old.st_ino;
    std::error_code ea, eb;
    return fs::weakly_canonical(a.path, ea) == fs::weakly_canonical(b.path, eb) && !ea && !eb;
}

} // namespace

std::optional<std::string> WhyNotWritable(const fs::path& path) {
    std::string why;
    const auto target = resolveTarget(path, why);
    if (!target) return why;
    // The new file is made in the target's folder, which must take one (a
    // read-only file system refuses even root).
    const fs::path dir = folderOf(target->path);
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot write in " + dir.string() + ": " + systemReason(errno);
    return std::nullopt;
}

std::optional<WriteFailure> WriteFilesTogether(std::span<const FileWrite> files) {
    std::vector<Prepared> prepared(files.size());
    const auto failAt = [&](std::size_t i, std::string reason) {
        for (auto& p : prepared)
            removeTemp(p);
        return WriteFailure{i, std::move(reason)};
    };

    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string why;
        auto target = resolveTarget(files[i].path, why);
        if (!target) return failAt(i, why);
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(*target, prepared[j].target))
                return failAt(i, "it is the same file as " + files[j].path.string());
        prepared[i].target = std::move(*target);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string why;
        Prepared& p = prepared[i];
        // Every file but the last may have to be put back, so its old content
        // is read before anything is replaced.
        if (p.target.exists && i + 1 < files.size()) {
            std::string old;
            if (ReadWholeFile(p.target.path, old, &why) != ReadStatus::Ok)
                return failAt(i, "cannot keep a copy of it: " + why);
            p.oldContent = std::move(old);
        }
        if (!prepare(p, files[i].bytes, why)) return failAt(i, why);
    }

    for (const auto& p : prepared)
        syncFolder(folderOf(p.target.path));
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        Prepared& p = prepared[i];
        if (::rename(p.tmp.c_str(), p.target.path.c_str()) != 0) {
            std::string why = "cannot replace the file: " + systemReason(errno);
            for (std::size_t j = i; j-- > 0;)
                putBack(prepared[j], why);
            return failAt(i, why);
        }
        p.tmp.clear();
    }
    for (const auto& p : prepared)
        syncFolder(folderOf(p.target.path));
    return std::nullopt;
}

bool WriteFileAtomically(const fs::path& path, ConstBytes bytes, std::string* why) {
    const FileWrite file{path, bytes};
    const auto failure = WriteFilesTogether(std::span(&file, 1));
    if (failure && why) *why = failure->reason;
    return !failure;
}

} // namespace korvel
