// The link engine ModComm running over a real serial port and real timers.
//
// The driver owns the port (QSerialPort) and the two one-shot timers of the
// main window, `WaitTimer` (reply timeout) and `WaitSaveDataTimer` (start of a
// write). It hands the engine what happens on them and carries out the
// engine's actions; everything a user sees or answers (questions, messages,
// the password window, the progress window, the windows of the document) goes
// to a LinkFrontEnd that the GUI and the CLI each implement.
#pragma once

#include "link/ModComm.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace korvel {

// What a front end does for the link. Questions and the password window may
// be modal (the driver keeps the link going behind them); everything else
// should return at once.
class LinkFrontEnd {
public:
    virtual ~LinkFrontEnd() = default;
    // A question with its buttons; the answer is one of those buttons.
    virtual Answer Ask(const link::Ask& question) = 0;
    // A message with an OK button.
    virtual void ShowMessage(const link::ShowMessage& message) = 0;
    // FrmPassWord after a failed password check: the text on OK, nothing on Cancel.
    virtual std::optional<std::string> EnterPassword() = 0;
    // The port could not be opened: the device tried (empty when the port is
    // not present) and the system's reason. The engine's own message follows.
    virtual void PortFailed(const std::string& /*device*/, const std::string& /*reason*/) {}
    // The open port went away (an adapter unplugged, a virtual radio ended).
    // The driver closes it; the operation runs into its reply timeout, and
    // the next packet (after a retry) opens the device again if it is back.
    virtual void PortLost(const std::string& /*reason*/) {}

    virtual void ShowProgress(link::Operation) {}
    virtual void SetProgress(int /*percent*/) {}
    virtual void HideProgress() {}

    virtual void CloseChildWindows() {}
    virtual void CommitPendingEdits() {}
    // A read succeeded: the working configuration holds the radio's content.
    virtual void DocumentReplaced() {}
    // A radio-information read succeeded: ProgramState::Info holds it.
    virtual void ShowRadioInfo() {}
    // The user chose to switch to the program version of this firmware.
    virtual void SwitchVersion(const std::string& /*firmware*/) {}
    // Every requested operation ends here exactly once.
    virtual void Finished(link::Operation, bool /*success*/) {}
};

// Bytes and packets that went over the line, for benchmarks and diagnostics.
struct LinkTraffic {
    std::size_t bytesSent = 0;
    std::size_t bytesReceived = 0; // bytes handed to the engine (what the radio sent)
    std::size_t packetsSent = 0;
    // The first packet out and the last bytes in: the span of the exchange.
    std::chrono::steady_clock::time_point firstSend{};
    std::chrono::steady_clock::time_point lastReceive{};
};

class LinkDriver : public QObject {
    Q_OBJECT
public:
    // The device to open for the configured port, asked at each opening (the
    // port may change between operations); empty with `why` set when there is
    // none.
    using PortResolver = std::function<std::string(std::string* why)>;

    LinkDriver(ProgramState& state, link::ModCommOptions options, LinkFrontEnd& frontEnd,
               PortResolver resolvePort, QObject* parent = nullptr);
    ~LinkDriver() override;

    // Starts an operation; ignored (by the engine) while another one runs.
    void Start(link::Operation operation);
    bool Idle() const { return engine_.idle(); }
    // A new document (ModComm::ResetBookkeeping).
    void ResetBookkeeping() { engine_.ResetBookkeeping(); }
    const link::ModComm& Engine() const { return engine_; }

    LinkTraffic Traffic() const { return traffic_; }
    void ResetTraffic() { traffic_ = {}; }
    // Every event and action as one line (never a password), for --verbose.
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

signals:
    void finished(korvel::link::Operation operation, bool success);

private:
    void post(link::Event event);
    void pump();
    void perform(const link::Action& action);
    void onReadyRead();
    void onPortError(QSerialPort::SerialPortError error);
    void dropQueued(bool (*match)(const link::Event&));

    link::ModComm engine_;
    LinkFrontEnd& frontEnd_;
    PortResolver resolvePort_;
    QSerialPort port_;
    std::string device_;       // what port_ opened
    bool lost_ = false;        // port_ was closed because the device went away
    QTimer waitTimer_;         // WaitTimer: the reply timeout
    QTimer waitSaveDataTimer_; // WaitSaveDataTimer: the start of a write
    std::deque<link::Event> queue_;
    bool pumping_ = false;
    // The receive threshold: the length of the reply the last packet expects.
    // Bytes wait in the port until that many are there, as with a serial
    // control whose threshold raises the data-received notification.
    std::size_t threshold_ = 1;
    LinkTraffic traffic_;
    std::function<void(const std::string&)> trace_;
    link::TraceLines traceLines_;
};

} // namespace korvel
