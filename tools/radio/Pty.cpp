/*
 * Opens the pseudo-terminal the virtual radio talks through and keeps a symbolic link to its slave
 * device. Pty::Open runs its steps in a fixed order: open the master, grant and unlock it, name
 * and open the slave, set the slave raw at 9600 baud, and make the master non-blocking. The first
 * step that fails returns false with the reason, and the destructor closes whatever descriptors
 * were already open. DeviceLink::Create swaps a new link in by rename, and Remove, which the
 * destructor also calls, deletes it only while it still leads to the recorded target.
 */
#include "Pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace korvel::radio {
namespace fs = std::filesystem;

namespace {
// Reads errno, so it must be called straight after the failing call, before anything else can
// change errno.
std::string sysError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
} // namespace

Pty::~Pty() {
    if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
    if (master_ >= 0) ::close(master_);
}

bool Pty::Open(std::string* why) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return (*why = sysError("cannot open a pseudo-terminal"), false);
    // The slave cannot be opened until both calls succeed.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return (*why = sysError("cannot unlock the pseudo-terminal"), false);
    // The name may sit in static storage, so it is copied into slavePath_ at once.
    const char* name = ::ptsname(master_);
    if (!name) return (*why = sysError("cannot name the pseudo-terminal"), false);
    slavePath_ = name;
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeeper_ < 0) return (*why = sysError(("cannot open " + slavePath_).c_str()), false);
    termios tio{};
    if (::tcgetattr(slaveKeeper_, &tio) != 0)
        return (*why = sysError("cannot read the line settings"), false);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(slaveKeeper_, TCSANOW, &tio) != 0)
        return (*why = sysError("cannot set the line to raw mode"), false);
    // A non-blocking master lets reads and writes return EAGAIN instead of stalling the line loop
    // that waits on it with ppoll.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return (*why = sysError("cannot make the pseudo-terminal non-blocking"), false);
    return true;
}

DeviceLink::~DeviceLink() {
    Remove();
}

bool DeviceLink::Create(const std::string& linkPath, const std::string& target, std::string* why) {
    const fs::path link(linkPath);
    std::error_code ec;
    const auto status = fs::symlink_status(link, ec);
    // A missing path or an existing symbolic link may be replaced; a regular file or folder stops
    // here.
    if (fs::exists(status) && !fs::is_symlink(status)) {
        *why = linkPath + " exists and is not a symbolic link; not replacing it";
        return false;
    }
    // A failure here is not reported itself; it shows up as the create_symlink error below.
    if (link.has_parent_path()) fs::create_directories(link.parent_path(), ec);
    // A new link under a temporary name, renamed over the old one, so that a
    // tool looking at the port never finds it missing or half made.
    const fs::path tmp = link.parent_path() / ("." + link.filename().string() + ".new" +
                                               std::to_string(std::random_device{}() & 0xFFFFFF));
    fs::create_symlink(target, tmp, ec);
    if (ec) {
        *why = "cannot create the link " + linkPath + ": " + ec.message();
        return false;
    }
    fs::rename(tmp, link, ec);
    if (ec) {
        // The temporary link is removed so a failed rename leaves no stray entry beside the port.
        fs::remove(tmp, ec);
        *why = "cannot create the link " + linkPath + ": " + ec.message();
        return false;
    }
    // Set only on success, so Remove does nothing after a failed Create.
    link_ = linkPath;
    target_ = target;
    return true;
}

void DeviceLink::Remove() {
    if (link_.empty()) return;
    std::error_code ec;
    // Another radio may have taken the name over since; leave its link alone.
    if (fs::read_symlink(link_, ec) == fs::path(target_) && !ec) fs::remove(link_, ec);
    // Cleared so the destructor's later call to Remove does nothing.
    link_.clear();
}

} // namespace korvel::radio
