// The radio's end of a pseudo-terminal: the master side that the virtual radio
// reads and writes, and the slave device that a programming tool opens as its
// serial port.
#pragma once

#include <string>

namespace korvel::radio {

class Pty {
public:
    Pty() = default;
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Opens a new pseudo-terminal with the slave in raw mode. On failure
    // returns false and `why` says what failed.
    bool Open(std::string* why);
    int MasterFd() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }

private:
    int master_ = -1;
    // The radio keeps one slave descriptor open for its whole life: the line
    // settings stay raw between clients, and the master never sees a hang-up
    // when a client closes the port.
    int slaveKeeper_ = -1;
    std::string slavePath_;
};

// A symbolic link to the slave device (for example the program's
// ports/COM9), replaced atomically when one is already there and removed at
// exit only while it still leads to this radio.
class DeviceLink {
public:
    DeviceLink() = default;
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    bool Create(const std::string& linkPath, const std::string& target, std::string* why);
    void Remove();

private:
    std::string link_;
    std::string target_;
};

} // namespace korvel::radio
