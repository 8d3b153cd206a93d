#pragma once
// The serial port as the program uses it: open, configure, write frames, close.
// Nothing is ever read. Errors of the device end in a closed port and a German
// report through failed(), never in an exception or a blocking call.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <termios.h>

#include "link/PortText.h"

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
    // The port opened, but one line is worth saying (another user's stale lock file,
    // which this user may not remove). Said on standard error while nothing takes it.
    void noted(const QString& line);

  private:
    bool isOpen() const { return fd >= 0; }
    // Opens, takes and configures the device; on failure the errno, and nothing is
    // left open. Another user's stale lock file that it found is given back.
    int openDevice(const QString& name, std::optional<StaleLock>& stale);
    void closeDevice();
    void applyLines();
    void note(const QString& line);
    void writePending();
    void onWriteError(int error);
    bool deviceReady(short events) const;

    Resolver resolve;
    // The device, opened with termios directly and held by flock and TIOCEXCL.
    int fd = -1;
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

// The line as "baud,parity,data bits,stop bits" gives it ("9600,N,8,1"); what is
// missing or unreadable stays 9600, N, 8, 1.
struct PortSettings {
    qint32 baud = 9600;
    tcflag_t parity = 0; // of PARENB, PARODD, CMSPAR
    tcflag_t dataBits = CS8;
    bool twoStopBits = false;
    bool possible = true; // a rate and stop bits the C library knows
};
PortSettings parseSettings(const QString& text);
// Raw, no modem control, no flow control, nothing read, and the given settings.
void setLine(termios& t, const PortSettings& s);

// How long "Ende" waits for queued frames at most.
inline constexpr int EndDrainCapMs = 1000;
