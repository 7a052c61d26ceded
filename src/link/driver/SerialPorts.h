// The serial ports of this machine as COM numbers, and opening one with the
// line settings of the radio link (9600 baud, 8 data bits, no parity, 1 stop
// bit, no flow control).
#pragma once

#include "link/ComPorts.h"

#include <QSerialPort>

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

// The ports present: the system's serial devices with the fixed numbering,
// plus the entries of the folder "ports" of the settings folder of the
// program's folder `home` (ProgramFolder.h).
PortList ListPortsPresent(const std::filesystem::path& home);

// The device to open for a port given as "COM<n>" (looked up in the ports
// present) or as a device path (used as it is). Empty when a COM number is not
// present; `why` then says so.
std::string DeviceForPortName(const std::string& portName, const std::filesystem::path& home,
                              std::string* why = nullptr);

// The device of the configured port number `comPort` (0: no port is set).
std::string DeviceForPort(int comPort, const std::filesystem::path& home,
                          std::string* why = nullptr);

// The reason OpenRadioPort gives when this user may not open the device.
inline constexpr std::string_view kPortNoPermission =
    "permission denied; add your user to the dialout group";

// Opens `device` with the line settings of the radio link. While it is open the
// port holds an exclusive lock on the device, so a second program that opens
// it under any of its names is refused ("it is in use by another program").
// On failure the port stays closed and `why` holds the system's reason in
// words a dealer can act on.
bool OpenRadioPort(QSerialPort& port, const std::string& device, std::string* why = nullptr);

} // namespace korvel
