#pragma once
// The serial port as the program uses it: open, configure, write frames, close.
// Nothing is ever read. Errors of the device end in a closed port and a German
// report through failed(), never in an exception or a blocking call.

#include <QByteArray>
#include <QObject>
#include <QSerialPort> // its error kinds name why a device did not open
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <termios.h>

#include "base/Message.h"

// What the report of a lost device says of its return: the port is opened again
// by itself once the adapter is back (the window, the bridge), or the command line
// is to be run again.
enum class Retry { ByItself, RunAgain };

// Why the port failed, for a program that acts on it; the texts say it to the user.
enum class PortFailure {
    Missing,     // no such device
    Busy,        // another program holds it
    NoAccess,    // the user may not use it
    ForeignLink, // a link on the way must not be followed
    OpenFailed,  // any other reason it did not open
    Lost,        // it was open and went away, or took no more bytes
};

class QSocketNotifier;

class TxPort : public QObject {
    Q_OBJECT
  public:
    using Resolver = std::function<QString(int portNumber)>;

    // The rule by which port n names a device, relative to the working directory.
    static QString defaultDevice(int portNumber, const QString& workDir);

    explicit TxPort(Resolver resolver, QObject* parent = nullptr);
    ~TxPort() override;

    bool PortOpen() const;
    void setPortOpen(bool open);
    qint16 CommPort() const { return commPort; }
    void setCommPort(qint16 number);
    QString Settings() const { return settings; }
    void setSettings(const QString& text);
    qint16 InputLen() const { return inputLen; }
    void setInputLen(qint16 length) { inputLen = length; }
    bool RTSEnable() const { return rts.value_or(false); }
    void setRTSEnable(bool on);
    bool DTREnable() const { return dtr.value_or(false); }
    void setDTREnable(bool on);
    // Each character goes out as one byte equal to its code (0..255); one call, one write.
    void setOutput(const QString& frame);
    void write(const QByteArray& frame);

    QString device() const; // the device that CommPort names now
    // A device that went away while open (unplugged, its pseudo-terminal ended)
    // hangs up: the port is then closed and the loss reported, as after a failed
    // write. True while the port is open and the device still there.
    bool checkDevice();
    // How the report of a lost device ends (opened again by itself by default).
    void setRetry(Retry how) { retry = how; }

    // Waits until every queued byte has been handed to the device, at most the
    // wire time of what is queued (10 bits a byte at the line's rate) plus a little,
    // and never longer than capMs. Gives the number of bytes still queued.
    qint64 drain(int capMs);
    qint64 queuedBytes() const;
    // Bytes the device's driver still holds (not yet on the line), as far as it tells.
    qint64 bytesInDevice() const;
    // Drops what waits here and in the driver; gives how many bytes that was.
    qint64 discardQueued();
    // How long the given number of bytes takes on the line at its rate.
    qint64 wireTimeMs(qint64 bytes) const;

  signals:
    // The port did not open or was lost: a short German text for the status
    // line, the whole explanation, and the kind of failure.
    void failed(const QString& text, const QString& details, PortFailure kind);

  private:
    bool isOpen() const { return fd >= 0; }
    // Opens and configures the device; on failure the kind of Qt's serial port
    // errors and the errno, and nothing is left open.
    QSerialPort::SerialPortError openDevice(const QString& name, int& error);
    void closeDevice();
    void applyLines();
    void writePending();
    void onWriteError(int error);
    bool deviceReady(short events) const;

    Resolver resolve;
    // The device, opened with termios directly, and the lock file that tells other
    // programs it is busy, as Qt's serial port writes it.
    int fd = -1;
    int lockFd = -1;
    QByteArray lockPath;
    QString openedName; // what CommPort named when it opened: a lost device goes by it
    std::optional<termios> before; // restored on close
    qint32 baud = 9600;
    QByteArray pending; // handed to the port, not yet taken by the device
    std::unique_ptr<QSocketNotifier> writable;
    qint16 commPort = 1;
    QString settings = QStringLiteral("9600,N,8,1");
    qint16 inputLen = 0;
    std::optional<bool> rts;
    std::optional<bool> dtr;
    Retry retry = Retry::ByItself;
};

// Who may use a device, as far as the program can tell.
struct DeviceAccess {
    bool accessible = false; // we may read and write it (so a refusal means busy)
    QString owner;           // its owner and group, empty when unknown
    QString group;
    bool groupMayReadWrite = false; // joining the group would help
};
DeviceAccess deviceAccessOf(const QString& device);

// The reports of a port that failed; free so that they can be tested for errors
// that a test running as root cannot provoke. Port 0 is a device named directly,
// without a number: the reports name it by its path.
Message openErrorMessage(int portNumber, const QString& device, QSerialPort::SerialPortError error,
                         const QString& systemText, const DeviceAccess& access);
Message lostConnectionMessage(int portNumber, const QString& device, const QString& reason,
                              Retry retry = Retry::ByItself);
// The reason of a loss that the device itself reported by hanging up.
inline const QString DeviceGoneReason =
    QStringLiteral(QT_TRANSLATE_NOOP("PortText", "Gerät entfernt"));
// The adapter that was lost is back and the port open again by itself.
Message reconnectedMessage(int portNumber, const QString& device);
// A link on the way to the device that must not be followed (another user's, in a
// folder that is sticky and writable by all).
Message foreignLinkMessage(int portNumber, const QString& device);
// What a program that ends says of bytes the device did not take in time.
QString unsentAtEndText(int portNumber, qint64 bytes, const QString& device = {});
// What a program that was stopped says of the bytes it dropped.
QString unsentAfterStopText(int portNumber, qint64 bytes, const QString& device = {});

// How long "Ende" waits for queued frames at most.
inline constexpr int EndDrainCapMs = 1000;
