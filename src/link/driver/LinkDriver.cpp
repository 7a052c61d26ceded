/*
 * Runs the ModComm engine against a real serial port and timers. Serial input, timer expiries and
 * Start calls become events posted into queue_, and pump hands them to engine_.handle one at a
 * time, passing each resulting action to perform. perform drives the port, the two timers and the
 * front end; results that the engine must learn about (port opened or failed, answers, passwords)
 * are pushed onto queue_ rather than handled inline, so they reach the engine after the current
 * event's remaining actions. threshold_ is set by each Send and governs when onReadyRead takes the
 * input; onPortError closes a vanished device and sets lost_, and the next Send reopens it.
 */
#include "link/driver/LinkDriver.h"

#include "link/driver/SerialPorts.h"

#include <QFileInfo>

#include <type_traits>

namespace korvel {

namespace {
// Merges several lambdas into one visitor for std::visit.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Deduction guide so Overloaded{...} can be written without template arguments.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

LinkDriver::LinkDriver(ProgramState& state, link::ModCommOptions options, LinkFrontEnd& frontEnd,
                       PortResolver resolvePort, QObject* parent)
    : QObject(parent), engine_(state, std::move(options)), frontEnd_(frontEnd),
      resolvePort_(std::move(resolvePort)) {
    // Each arming fires at most once, after the requested milliseconds.
    waitTimer_.setSingleShot(true);
    waitTimer_.setTimerType(Qt::PreciseTimer);
    waitSaveDataTimer_.setSingleShot(true);
    waitSaveDataTimer_.setTimerType(Qt::PreciseTimer);
    // Timer expiries go through post, so they wait in the queue behind whatever is being handled.
    connect(&waitTimer_, &QTimer::timeout, this, [this] { post(link::ReplyTimerFired{}); });
    connect(&waitSaveDataTimer_, &QTimer::timeout, this,
            [this] { post(link::WriteStartTimerFired{}); });
    connect(&port_, &QSerialPort::readyRead, this, &LinkDriver::onReadyRead);
    // Line errors and modem lines are not the link's business: a missing or
    // broken reply is noticed by the reply timer. Only a port that has gone
    // is closed, so that nothing keeps polling a dead device.
    connect(&port_, &QSerialPort::errorOccurred, this, &LinkDriver::onPortError);
}

LinkDriver::~LinkDriver() {
    if (port_.isOpen()) port_.close();
}

// Only translates the operation into its request event; whether it runs is decided by the engine.
void LinkDriver::Start(link::Operation operation) {
    switch (operation) {
    case link::Operation::Read:
        post(link::ReadRequested{});
        break;
    case link::Operation::Write:
        post(link::WriteRequested{});
        break;
    case link::Operation::RadioInfo:
        post(link::RadioInfoRequested{});
        break;
    }
}

void LinkDriver::post(link::Event event) {
    queue_.push_back(std::move(event));
    // When a pump is already running (for example during a modal question inside perform), this
    // returns at once and the outer loop handles the event.
    pump();
}

// Events are handed over one at a time and never from inside the handling of
// another: a modal question runs the event loop, and what arrives meanwhile
// (serial input, timer ticks) waits in the queue until the answer is in.
void LinkDriver::pump() {
    if (pumping_) return;
    pumping_ = true;
    while (!queue_.empty()) {
        // Taken out of the queue before handling, because perform may append to queue_ or erase
        // queued events.
        const link::Event event = std::move(queue_.front());
        queue_.pop_front();
        if (trace_) trace_("event  " + traceLines_(event));
        for (const link::Action& action : engine_.handle(event)) {
            if (trace_) trace_("action " + traceLines_(action));
            perform(action);
        }
    }
    pumping_ = false;
}

// Removes every queued event that matches, not only the first.
void LinkDriver::dropQueued(bool (*match)(const link::Event&)) {
    std::erase_if(queue_, match);
}

void LinkDriver::perform(const link::Action& action) {
    std::visit(
        Overloaded{
            [this](const link::OpenPort&) {
                std::string why;
                // The resolver is asked at every opening; without one the device and the reason
                // both stay empty and the opening fails.
                const std::string device = resolvePort_ ? resolvePort_(&why) : std::string();
                // On success the device is kept for reopening after a loss, and the threshold goes
                // back to one byte.
                if (!device.empty() && OpenRadioPort(port_, device, &why)) {
                    device_ = device;
                    lost_ = false;
                    threshold_ = 1;
                    queue_.push_back(link::PortOpened{});
                    return;
                }
                // The front end hears the failure first; the engine receives it through the queued
                // PortFailed with the same reason.
                frontEnd_.PortFailed(device, why);
                queue_.push_back(link::PortFailed{why});
            },
            [this](const link::ClosePort&) {
                if (port_.isOpen()) port_.close();
                lost_ = false;
            },
            [this](const link::Send& send) {
                // Whatever is still on its way in belongs to an earlier packet.
                dropQueued([](const link::Event& e) {
                    return std::holds_alternative<link::BytesArrived>(e);
                });
                // Zero or a negative expect means any single byte is enough; expect 8 makes
                // onReadyRead wait until 8 bytes are available.
                threshold_ = send.expect > 0 ? send.expect : 1;
                // A failed reopen leaves the port closed, so nothing is written or counted and the
                // reply timer ends the wait.
                if (lost_ && OpenRadioPort(port_, device_)) lost_ = false; // plugged in again
                if (!port_.isOpen()) return;
                // Clearing the input first keeps stale bytes from counting toward the new
                // threshold.
                port_.clear(QSerialPort::Output);
                port_.clear(QSerialPort::Input);
                port_.write(reinterpret_cast<const char*>(send.bytes.data()),
                            static_cast<qint64>(send.bytes.size()));
                port_.flush(); // out now, not when the event loop next runs
                // Stamped on the first packet after construction or ResetTraffic.
                if (traffic_.packetsSent == 0)
                    traffic_.firstSend = std::chrono::steady_clock::now();
                traffic_.bytesSent += send.bytes.size();
                ++traffic_.packetsSent;
            },
            [this](const link::ArmReplyTimer& arm) {
                // A stale expiry still waiting in the queue would otherwise be taken as the
                // timeout of the new wait.
                dropQueued([](const link::Event& e) {
                    return std::holds_alternative<link::ReplyTimerFired>(e);
                });
                waitTimer_.start(arm.milliseconds);
            },
            [this](const link::DisarmReplyTimer&) {
                dropQueued([](const link::Event& e) {
                    return std::holds_alternative<link::ReplyTimerFired>(e);
                });
                waitTimer_.stop();
            },
            [this](const link::ArmWriteStartTimer& arm) {
                dropQueued([](const link::Event& e) {
                    return std::holds_alternative<link::WriteStartTimerFired>(e);
                });
                waitSaveDataTimer_.start(arm.milliseconds);
            },
            [this](const link::Ask& ask) { queue_.push_back(link::Answered{frontEnd_.Ask(ask)}); },
            [this](const link::ShowMessage& message) { frontEnd_.ShowMessage(message); },
            [this](const link::ShowPasswordDialog&) {
                // The front end returns nothing on Cancel, and that is what the engine receives.
                queue_.push_back(link::PasswordEntered{frontEnd_.EnterPassword()});
            },
            [this](const link::ShowProgress& p) { frontEnd_.ShowProgress(p.operation); },
            [this](const link::SetProgress& p) { frontEnd_.SetProgress(p.percent); },
            [this](const link::HideProgress&) { frontEnd_.HideProgress(); },
            [this](const link::CloseChildWindows&) { frontEnd_.CloseChildWindows(); },
            [this](const link::CommitPendingEdits&) { frontEnd_.CommitPendingEdits(); },
            [this](const link::DocumentReplaced&) { frontEnd_.DocumentReplaced(); },
            [this](const link::ShowRadioInfo&) { frontEnd_.ShowRadioInfo(); },
            [this](const link::SwitchVersion& v) { frontEnd_.SwitchVersion(v.firmware); },
            [this](const link::Finished& f) {
                // The port is closed before the front end and then the signal learn the outcome.
                if (port_.isOpen()) port_.close();
                lost_ = false;
                frontEnd_.Finished(f.operation, f.success);
                emit finished(f.operation, f.success);
            },
        },
        action);
}

void LinkDriver::onPortError(QSerialPort::SerialPortError error) {
    // Errors on a closed port are ignored, as are the close and the lost flag that follow.
    if (!port_.isOpen()) return;
    // A device that has hung up keeps the port readable with nothing to
    // read; whether it is gone shows in the device node.
    const bool gone =
        error == QSerialPort::ResourceError ||
        (error == QSerialPort::ReadError && !QFileInfo::exists(QString::fromStdString(device_)));
    // Any error other than a resource error, or a read error on a device node that still exists,
    // leaves the port open.
    if (!gone) return;
    const std::string reason = error == QSerialPort::ResourceError
                                   ? port_.errorString().toStdString()
                                   : "the device " + device_ + " is gone";
    port_.close();
    // lost_ makes the next Send try to reopen device_.
    lost_ = true;
    frontEnd_.PortLost(reason);
}

void LinkDriver::onReadyRead() {
    // Fewer bytes than the threshold stay in the port; readyRead comes again as more arrive, and
    // then everything available is read, which may exceed the threshold.
    if (port_.bytesAvailable() < static_cast<qint64>(threshold_)) return;
    const QByteArray data = port_.readAll();
    link::ByteVector bytes(data.begin(), data.end());
    traffic_.bytesReceived += bytes.size();
    traffic_.lastReceive = std::chrono::steady_clock::now();
    post(link::BytesArrived{std::move(bytes)});
}

} // namespace korvel
