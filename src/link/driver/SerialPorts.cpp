#include "link/driver/SerialPorts.h"

#include "app/ProgramFolder.h"

#include <QFileInfo>
#include <QSerialPortInfo>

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
    port.setPortName(QString::fromStdString(device));
    if (!port.open(QIODevice::ReadWrite)) {
        if (why) *why = reasonOf(port, device);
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
