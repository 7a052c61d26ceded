/*
 * Records radio operations in a CSV log, one row per radio outcome, and opens the file afresh for
 * each row. Open first checks that the log can be appended to. It then reads and hashes the data
 * file once, so every later row repeats the same absolute path and SHA-256. Append writes the
 * header when the file is empty, then the row, in a single write followed by fsync. Both go
 * through openForAppend, which refuses anything but a regular file.
 */
#include "RadioLog.h"

#include "model/FileBytes.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::cli {
namespace {

std::string now() {
    const std::time_t t = std::time(nullptr);
    char text[32] = {};
    const std::tm* local = std::localtime(&t);
    // When the local time cannot be had or formatted, the date cell is left empty rather than
    // failing the row.
    if (!local || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local) == 0) return {};
    return text;
}

// Opens the log to append to it; -1 with the reason in `why` on failure. Only
// a regular file will do: a FIFO or a device in its place could block or
// swallow the rows.
int openForAppend(const std::string& path, std::string* why) {
    constexpr const char* kNotRegular = "it is not a regular file";
    struct stat st {};
    int fd = -1;
    const char* problem = nullptr;
    // A path that does not exist yet passes this stat test and is created by open below.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        problem = kNotRegular;
    } else {
        // O_NONBLOCK keeps opening a FIFO with no reader from hanging, and O_NOCTTY keeps a
        // terminal from becoming the controlling one.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                    0644);
        // fstat looks again at what was actually opened, since the path could have changed between
        // the stat above and the open.
        if (fd < 0 || ::fstat(fd, &st) != 0)
            problem = std::strerror(errno);
        else if (!S_ISREG(st.st_mode))
            problem = kNotRegular;
    }
    if (!problem) return fd;
    if (why) *why = "cannot append to " + path + ": " + problem;
    // On failure after a successful open, the descriptor is closed so it does not leak.
    if (fd >= 0) ::close(fd);
    return -1;
}

} // namespace

const CsvCells& RadioLog::Header() {
    static const CsvCells header{"date and time", "operation", "port",    "model", "band",
                                 "serial number", "file",      "SHA-256", "result"};
    return header;
}

std::optional<RadioLog> RadioLog::Open(const std::string& path, std::string operation,
                                       const std::string& dataFile, std::string* why) {
    const int fd = openForAppend(path, why);
    // The log is opened only to prove it can be appended to and is closed at once; each Append
    // reopens it.
    if (fd < 0) return std::nullopt;
    ::close(fd);
    RadioLog log;
    log.path_ = path;
    log.operation_ = std::move(operation);
    if (!dataFile.empty()) {
        std::string bytes, reason;
        if (ReadWholeFile(dataFile, bytes, &reason) != ReadStatus::Ok) {
            if (why) *why = "cannot read " + dataFile + ": " + reason;
            return std::nullopt;
        }
        // The absolute, normalised path makes every row name the same file whatever the working
        // folder.
        log.file_ = std::filesystem::absolute(dataFile).lexically_normal().string();
        log.sha256_ =
            QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
    }
    return log;
}

bool RadioLog::Append(const RadioOutcome& radio, std::string* why) const {
    const int fd = openForAppend(path_, why);
    if (fd < 0) return false;
    struct stat st {};
    std::string text;
    // The header goes in only when the file has zero length, so a new or emptied log gets it once;
    // if fstat fails, no header is written.
    if (::fstat(fd, &st) == 0 && st.st_size == 0) text = CsvRow(Header());
    text += CsvRow({now(), operation_, radio.port, radio.model, radio.band, radio.serialNumber,
                    file_, sha256_, radio.result});
    // One write of the whole row, then to the disk: a crash keeps whole rows.
    const ssize_t written = ::write(fd, text.data(), text.size());
    // A short write counts as a failure, as does a failed fsync; the reason comes from errno of
    // whichever call failed.
    const bool ok = written == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (!ok && why) *why = "cannot append to " + path_ + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

} // namespace korvel::cli
