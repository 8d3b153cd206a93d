#pragma once
// What the port numbers lead to on this machine: the device behind each name, its
// stable name under /dev/serial/by-id, the adapter as the system describes it,
// and whether it can be opened now. One survey for the window's port list, the
// --ports of the command-line programs and the window's reconnect.

#include <QString>
#include <QStringList>
#include <vector>

// Where udev gives every USB serial adapter a name that does not change with the
// order in which adapters were plugged in.
inline const QString SerialByIdFolder = QStringLiteral("/dev/serial/by-id");

// What the system knows of its serial devices, read once for a survey: the
// adapters Qt finds (their description and maker come from udev or /sys) and the
// links of the by-id folder.
class SerialDevices {
  public:
    explicit SerialDevices(const QString& byIdFolder = SerialByIdFolder);

    // The names in the by-id folder that lead to the real device.
    QStringList byIdNames(const QString& realDevice) const;
    // "description, maker", as far as known; empty otherwise.
    QString adapterName(const QString& realDevice) const;
    // A character device counts, except a ttyS<n> without a UART behind it (most of
    // the 32 a PC has), which the system does not report as a serial port.
    bool isDevice(const QString& realDevice) const;
    // The real paths of every adapter the system reports.
    QStringList adapters() const;
    const QString& byIdFolder() const { return folder; }

  private:
    struct Adapter {
        QString device, description, manufacturer;
    };
    QString folder;
    std::vector<Adapter> found;
    std::vector<std::pair<QString, QString>> byId; // real device, name in the folder
};

// Where one name of a port leads.
struct PortTarget {
    QString name;             // as the port names it: a COM<n> entry, a /dev path
    QString linkTarget;       // what a link there points to, as written; empty: no link
    QString device;           // the real device at the end; empty when it leads nowhere
    bool foreignLink = false; // a link on the way must not be followed
    bool present = false;     // a device is there now
    QStringList byId;         // the device's names in the by-id folder
    QString adapter;          // "description, maker", empty when unknown
};

// Follows the name as opening it would (the rule for other users' links included).
PortTarget examinePort(const QString& name, const SerialDevices& devices);

// Whether a port can be opened now, as "Ein" would find it.
enum class PortState { Free, Busy, NoAccess, Missing, ForeignLink, Failed };
// The word for it in the listing: frei, belegt, verweigert, fehlt, fremd, fehler.
QString portStateWord(PortState state);
// Opens the port for a moment through the program's own port (number 0: a device
// named directly), so the answer is the one "Ein" gets.
PortState probePort(int portNumber, const QString& name);

// One line of the listing.
struct PortReport {
    int number = 0; // 0: a device that no port number reaches
    PortState state = PortState::Missing;
    PortTarget target;
};

// Every port 1..32 that has a COM<n> entry in the folder or whose device by the
// default rule is there, then the adapters the system reports that none of them
// reaches; each opened for a moment to tell its state.
std::vector<PortReport> surveyPorts(const QString& folder, const SerialDevices& devices);
// "COM03<TAB>frei<TAB>/dev/ttyUSB2<TAB>usb-FTDI_…-port0<TAB>FT232R USB UART, FTDI",
// "-" for what is unknown; the port is "-" for a device without a number.
QString portReportLine(const PortReport& report);
// The listing of --ports for the folder of the files, on this machine.
QStringList portListing(const QString& folder);
