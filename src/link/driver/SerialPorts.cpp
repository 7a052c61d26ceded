#include "link/driver/SerialPorts.h"

#include "app/ProgramFolder.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <sys/file.h>

namespace korvel {

PortList ListPortsPresent(const std::filesystem::path& home) {
    std::vector<SystemPort> system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        if (!info.manufacturer().isEmpty() && !description.contains(info.manufacturer()))
            description += (description.isEmpty() ? "" : ", ") + info.manufacturer();
        if (description.isEmpty()) description = QStringLiteral("serial port");
        system.push_back({info.systemLocation().toStdString(), description.toStdString()});
    }
    return BuildPortList(system, ReadPortsFolder(SettingsPath(home, SettingsItem::Ports)));
}

std::string DeviceForPortName(const std::string& portName, const std::filesystem::path& home,
                              std::string* why) {
    if (const auto number = ParseComName(portName)) {
        const PortList ports = ListPortsPresent(home);
        if (const SerialPortEntry* p = FindPort(ports, *number)) return p->Device;
        if (why) *why = portName + " is not present on this machine (korvel-cli ports lists them)";
        return {};
    }
    if (!portName.empty() && portName.front() == '/') return portName;
    if (why) *why = "'" + portName + "' is neither COM<n> nor a device path such as /dev/ttyUSB0";
    return {};
}

std::string DeviceForPort(int comPort, const std::filesystem::path& home, std::string* why) {
    if (comPort < kFirstComNumber || comPort > kLastComNumber) {
        if (why) *why = "no port is set";
        return {};
    }
    return DeviceForPortName(ComName(comPort), home, why);
}

namespace {

std::string reasonOf(const QSerialPort& port, const std::string& device) {
    const QFileInfo file(QString::fromStdString(device));
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return "no such device";
    case QSerialPort::PermissionError:
        if (file.exists() && !file.isWritable()) return std::string(kPortNoPermission);
        return "it is in use by another program";
    case QSerialPort::OpenError:
        return "it is already open";
    default:
        break;
    }
    if (!file.exists()) return "no such device";
    return port.errorString().toStdString();
}

} // namespace

bool OpenRadioPort(QSerialPort& port, const std::string& device, std::string* why) {
    if (port.isOpen()) port.close();
    if (device.empty()) {
        if (why) *why = "no port is set";
        return false;
    }
    // One device has many names (a link in ports/ and /dev/pts/N,
    // /dev/serial/by-id/… and /dev/ttyUSB0): the port is opened by the
    // device's own name, so that Qt's lock file is the same for all of them.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(device, ec);
    port.setPortName(QString::fromStdString(ec ? device : real.string()));
    if (!port.open(QIODevice::ReadWrite)) {
        if (why) *why = reasonOf(port, device);
        return false;
    }
    // Qt also sets TIOCEXCL, which does not hold against a program running
    // as root. A lock on the device node holds against every name and every
    // user for as long as the port is open.
    if (::flock(static_cast<int>(port.handle()), LOCK_EX | LOCK_NB) != 0) {
        if (why) *why = "it is in use by another program";
        port.close();
        return false;
    }
    const bool set =
        port.setBaudRate(QSerialPort::Baud9600) && port.setDataBits(QSerialPort::Data8) &&
        port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop) &&
        port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        if (why) *why = "cannot set 9600 baud 8N1: " + port.errorString().toStdString();
        port.close();
        return false;
    }
    return true;
}

} // namespace korvel
