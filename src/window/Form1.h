#pragma once
// The one window of the program. It owns every control and every form
// variable; its handlers are defined in the folder of the subsystem they serve.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "base/Message.h"
#include "link/Frame.h"
#include "link/TxPort.h"

struct ControlSpec;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class PortWatch;

// Everything the window takes from its surroundings, so that tests can stand in.
struct Form1Context {
    QString workDir;                  // where both files live; empty: current directory
    TxPort::Resolver resolver;        // port number -> device; empty: the default rule
    std::function<QDateTime()> clock; // the PC's local clock
    std::function<void(const QString& text, const QString& title)> warn; // warning box
    std::function<void()> beep;
    std::function<void()> quit; // ends the program
};

class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(Form1Context context = {}, QWidget* parent = nullptr);
    ~Form1() override;

    // Form variables (public so tests can observe them).
    QString KdoStr;
    QString TxStr;
    quint8 ComNr = 0;
    qint16 ZaehlSchritt = 0;
    QString ZeitStr;
    std::array<quint8, 2> FarbIdx{};
    std::array<quint8, 6> StellenIdx{};
    std::array<QString, 2> FarbNamen;
    std::array<quint8, 5> ImpZeiten{};

    // Controls. Arrays are indexed as in the window (A_FIDat and A_FITx use 1..6).
    std::array<QGroupBox*, 12> sections{};
    QComboBox* COM_Port = nullptr;
    QLineEdit* Lampe1 = nullptr;
    QPushButton* StartKdo = nullptr;
    QPushButton* StopKdo = nullptr;
    QCheckBox* RS5 = nullptr;
    QPushButton* EndKdo = nullptr;
    QFrame* Line4 = nullptr;
    QLabel* Hilfe = nullptr;
    QLabel* TxKontrolle = nullptr;
    QPushButton* iStart = nullptr;
    QPushButton* i200 = nullptr;
    QPushButton* i1000 = nullptr;
    QPushButton* Ta = nullptr;
    QPushButton* LDR = nullptr;
    QPushButton* A_Datum = nullptr;
    QPushButton* A_Zeit = nullptr;
    QTimer* Timer1 = nullptr;
    ::TxPort* TxPort = nullptr;

    QLineEdit* Z_Dat = nullptr;
    QPushButton* Z_Plus = nullptr;
    QPushButton* Z_Reset = nullptr;
    QPushButton* Z_Anz = nullptr;

    QLineEdit* S_Zeit = nullptr;
    QPushButton* S_Set = nullptr;
    QPushButton* S_Reset = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    QLineEdit* T_Zeit = nullptr;
    QPushButton* T_Set = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* T_Stop = nullptr;
    QPushButton* T_Start = nullptr;

    std::array<QLineEdit*, 2> D_Dat{};
    std::array<QPushButton*, 2> D_Send{};

    std::array<QPushButton*, 10> A_Hell{};
    std::array<QLabel*, 4> F_LF{};
    std::array<QPushButton*, 2> A_Fdwn{};
    std::array<QPushButton*, 2> A_FSet{};
    std::array<QPushButton*, 2> A_Fup{};
    std::array<QLineEdit*, 7> A_FIDat{};  // 1..6
    std::array<QPushButton*, 7> A_FITx{}; // 1..6

    std::array<QLineEdit*, 6> A_FIdxDat{};
    std::array<QPushButton*, 6> A_FIdxdwn{};
    std::array<QPushButton*, 6> A_FIdxup{};
    std::array<QPushButton*, 1> A_FIdxSet{};

    QLineEdit* A_Dat = nullptr;
    QPushButton* A_Set = nullptr;
    QPushButton* A_Aus = nullptr;
    QPushButton* A_Anz = nullptr;

    QLineEdit* U_Dat = nullptr;
    QPushButton* U_Set = nullptr;
    QPushButton* U_PCU = nullptr;
    QPushButton* U_PCD = nullptr;
    QPushButton* U_00 = nullptr;

    QLineEdit* R_Dat = nullptr;
    QPushButton* R_Muster = nullptr;
    QPushButton* R_Kurz = nullptr;
    QPushButton* R_Roll = nullptr;
    QPushButton* R_Zuf = nullptr;
    QPushButton* R_Stop = nullptr;

    std::array<QLineEdit*, 10> TxDat{};
    std::array<QPushButton*, 10> Send{};
    QPushButton* SetTa = nullptr;

    std::array<QLineEdit*, 5> ms{};
    std::array<QPushButton*, 5> msDown{};
    std::array<QPushButton*, 5> msUp{};
    std::array<QLabel*, 5> K_Lbl{};
    QPushButton* Preset = nullptr;
    QPushButton* I_Set = nullptr;

    // Status line (Hilfe) and echo line (TxKontrolle).
    void FehlerMeldung(const QString& text);
    void setHilfeText(const QString& text);
    void setHilfeFarbe(const QColor& colour);
    QColor hilfeFarbe() const;
    void showStatus(const QString& text, StatusColour colour);
    // A problem: its short text in red, the whole explanation as the status
    // line's tool tip and on standard error.
    void reportProblem(const Message& message);
    // Where the files are, for the status line's tool tip.
    QString filesNote() const;

    // The one step by which anything goes out: a frame is written to the port
    // (when it needs one and it is open) and shown on the two lines. True when
    // its bytes were handed to the port.
    bool apply(const Frame& frame);

    // Encoder and the files.
    void TxKdo(const QString& kdo);
    void ImpAnzeigen();
    void ImpLesen();
    void IniLesen();
    // Each writes its file and gives why it failed, or an empty text.
    QString ImpSpeichern();
    QString IniSpeichern();

    // Event handlers.
    void Form_Load();
    void StartKdo_Click();
    void StopKdo_Click();
    void RS5_Click();
    void TxPort_Failed(const QString& text, const QString& details, PortFailure kind);
    void EndKdo_Click();

    void Z_Reset_Click();
    void Z_Anz_Click();
    void Z_Plus_Click();
    void Z_Dat_Change();
    void Command2_Click();
    void Command1_Click();
    void S_Reset_Click();
    void S_Set_Click();
    void T_Start_Click();
    void T_Stop_Click();
    void T_Set_Click();
    void Command3_Click();

    void A_Set_Click();
    void A_Anz_Click();
    void A_Aus_Click();

    void U_00_Click();
    void U_Set_Click();
    void U_PCU_Click();
    void Timer1_Timer();
    void U_PCD_Click();

    void A_Zeit_Click();
    void A_Datum_Click();
    void A_Hell_Click(int index);
    void A_Fup_Click(int index);
    void A_Fdwn_Click(int index);
    void A_FSet_Click(int index);
    void A_FITx_Click(int index);
    void A_FIdxup_Click(int index);
    void A_FIdxdwn_Click(int index);
    void A_FIdxSet_Click(int index);

    void D_Send_Click(int index);
    void R_Kurz_Click();
    void R_Roll_Click();
    void R_Zuf_Click();
    void R_Stop_Click();
    void R_Muster_Click();
    void LDR_Click();
    void Send_Click(int index);
    void SetTa_Click();

    void Preset_Click();
    void msUp_Click(int index);
    void msDown_Click(int index);
    void I_Set_Click();

    void i1000_Click();
    void I200_Click();
    void IStart_Click();
    void Ta_Mousedown();
    void Ta_Mouseup();

    // What the window took from its surroundings, with defaults filled in.
    const Form1Context& context() const { return ctx; }
    QString filePath(const QString& name) const; // name in the working directory

    // On a screen too low for every section the sections scroll (a bar at the right
    // edge, only then); elsewhere the window only shows more or less of them.
    bool sectionsScroll() const;
    // Scrolls the sections so that the control is in view (nothing while they do not scroll).
    void ensureVisible(const QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void showPortOff();
    // The adapter that was lost is back: open it again and show the port on.
    void reopenReturnedPort();
    void buildControls(); // from the control table, each control wired to its handler
    void wire(const ControlSpec& row, QObject* sender);
    // Each box that Enter sends presses its button, as a click does.
    void wireEnter(const ControlSpec& row, QWidget* box);
    // Shows or hides the bar as the screen and the window's height ask.
    void fitSections();
    void scrollSectionsTo(int offset);
    Form1Context ctx;
    PortWatch* portWatch = nullptr;
    int sectionsHeight = 0;               // pixels, down to the lowest section's edge
    QScrollBar* sectionBar = nullptr;     // made the first time the sections must scroll
    int sectionOffset = 0;                // pixels the sections are scrolled up by
    QMetaObject::Connection focusFollows; // scrolls a control reached with Tab into view
};
