// Start-up and "Ende" through the real window, on a temporary working directory.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "functions/CommandRules.h"
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"
#include "support/FormFixture.h"
#include "window/WidgetLook.h"

namespace {

// Checks what the window reads, shows and writes back over a whole run. The tests put settings and
// pulse bytes into the fixture's directory, build a form with makeForm, and compare boxes, status
// line and port state; clicking EndKdo then stores the files, whose bytes are compared with the
// expected text. A new makeForm on the same directory acts as the next start, so the files must be
// in place before it is called. Some tests swap a file for a directory, pipe, terminal or link, so
// that reading or storing it fails.
const QByteArray
    PresetPulseFile(" 60 , 50 , 30 , 50 , 80 \r\nStart, Basis, Ziffer, Weiter, Ende [ms]\r\n");

// Builds the settings file of a form whose texts are all still initial: the port line exactly as
// passed, blanks included, then eighteen lines in the order of InitialTexts. An empty text still
// takes a line, because its position is what ties a text to its box.
QByteArray settingsExample(const char* port) {
    return QByteArray(port) + "\r\n31\r\n\r\n\r\n\r\n\r\n8215\r\n\r\n\r\n\r\n\r\n000000\r\n"
                              "999999\r\n999\r\n888\r\n777\r\n666\r\n555\r\n444\r\n";
}

class Lifecycle : public FormFixture {
  protected:
    // Replaces both files with the given bytes (none: no file) and starts again.
    void startWith(std::optional<QByteArray> settings, std::optional<QByteArray> pulses,
                   const QString& settingsName = QStringLiteral("tavello.ini"),
                   const QString& pulseName = QStringLiteral("Tavello.imp")) {
        // The old form goes first, so that no window is still alive while its files are being
        // replaced.
        form.reset();
        // QDir::Files without QDir::System leaves out pipes and device files, which files() does
        // list.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile::remove(file(name));
        }
        put(settingsName, settings);
        put(pulseName, pulses);
        makeForm();
    }
    // No value means that no file is made, while an empty QByteArray makes an empty file. A failed
    // ASSERT_TRUE returns from put only: the test is marked as failed, but startWith still goes on
    // to makeForm.
    void put(const QString& name, const std::optional<QByteArray>& bytes) {
        if (!bytes) {
            return;
        }
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
    QByteArray contents(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // QDir::System brings in pipes and devices, so stray entries of that kind show up too. The
    // expected lists rely on upper case sorting before lower case: Tavello.imp, pipe, tavello.ini.
    QStringList files() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList pulseBoxes() const {
        QStringList out;
        for (QLineEdit* box : form->ms) {
            out << box->text();
        }
        return out;
    }
    // The boxes in the order of the file.
    QLineEdit* settingsBox(int k) const {
        if (k < 10) {
            return form->TxDat[static_cast<std::size_t>(k)];
        }
        if (k < 12) {
            return form->D_Dat[static_cast<std::size_t>(k - 10)];
        }
        // The offset is 11 although this branch starts at 12, so text 12 is A_FIDat[1] and text 17
        // is A_FIDat[6]; A_FIDat[0] is not part of the file order.
        return form->A_FIDat[static_cast<std::size_t>(k - 11)];
    }
    QStringList settingsBoxes() const {
        QStringList out;
        for (int k = 0; k < SettingsTexts; ++k) {
            out << settingsBox(k)->text();
        }
        return out;
    }
};

// What the boxes show when the file has no text for them, indexed like settingsBox: 8215 at 5 is
// TxDat[5], 000000 at 10 is D_Dat[0]. Tests copy the list and change only the entries they expect
// to differ.
const QStringList InitialTexts{"31", "",       "",       "",    "",    "8215", "",    "",    "",
                               "",   "000000", "999999", "999", "888", "777",  "666", "555", "444"};

TEST_F(Lifecycle, FirstStartCreatesBothFilesEmpty) {
    startWith(std::nullopt, std::nullopt);
    EXPECT_EQ(files(), (QStringList{"Tavello.imp", "tavello.ini"}));
    EXPECT_EQ(contents(QStringLiteral("tavello.ini")), QByteArray());
    EXPECT_EQ(contents(QStringLiteral("Tavello.imp")), QByteArray());

    EXPECT_EQ(pulseBoxes(), (QStringList{"60", "50", "30", "50", "80"}));
    EXPECT_EQ(settingsBoxes(), InitialTexts);
    EXPECT_EQ(form->COM_Port->currentIndex(), 0);
    EXPECT_EQ(form->COM_Port->currentText(), QStringLiteral("(COM-Port)"));
    EXPECT_EQ(form->ComNr, 0);
    EXPECT_EQ(form->Timer1->interval(), 1000);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Lampe1->isVisible());
    EXPECT_EQ(background(form->Lampe1), QColor(0, 0, 128));
    // The blanks belong to the text, so the length is checked as well: one lost blank would shift
    // everything behind it.
    EXPECT_EQ(std::char_traits<char>::length(ColourNamesText), 60u);
    EXPECT_EQ(form->FarbNamen[0],
              QStringLiteral(" rt  or  ge  gn gnblblgnhlbl vi  rs  ws   @  @@ dIDX1RGBdRGB"));
    EXPECT_EQ(form->FarbNamen[1], form->FarbNamen[0]);
    EXPECT_EQ(status(), QStringLiteral(" Zuerst COM-Port einschalten!"));
    EXPECT_EQ(statusColour(), Red);
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_TRUE(pty.drain(100).isEmpty());
}

// The combo box index equals the port number, since entry 0 is the placeholder: 5 selects COM05.
// The stored port is only selected; opening it is left to the user.
TEST_F(Lifecycle, StoredValuesAreShownAndThePortStaysClosed) {
    startWith(QByteArray(" 5 \r\nA\r\nB\r\nC\r\nD\r\n"),
              QByteArray(" 19 , 50 , 30 , 50 , 80 \r\n"));
    EXPECT_EQ(form->ComNr, 5);
    EXPECT_EQ(form->COM_Port->currentIndex(), 5);
    EXPECT_EQ(form->COM_Port->currentText(), QStringLiteral("COM05"));
    EXPECT_FALSE(form->TxPort->PortOpen());
    EXPECT_FALSE(form->Lampe1->isVisible());
    QStringList expected = InitialTexts;
    // The first line of the file is the port, so A is text 0. From text 4 on the file has no
    // lines, and those boxes keep their initial texts.
    expected[0] = "A";
    expected[1] = "B";
    expected[2] = "C";
    expected[3] = "D";
    EXPECT_EQ(settingsBoxes(), expected);
    EXPECT_EQ(pulseBoxes(), (QStringList{"19", "50", "30", "50", "80"}));
    EXPECT_EQ(status(), QStringLiteral(" Zuerst COM-Port einschalten!"));
    EXPECT_TRUE(pty.drain(100).isEmpty()); // nothing is uploaded at start
}

TEST_F(Lifecycle, DamagedFilesNeverStopTheStart) {
    QByteArray junk;
    for (int i = 0; i < (1 << 20); ++i) {
        // The product stays below 2^28 and so fits an int. The cast keeps the low byte, which
        // gives the same junk in every run, beginning 0, 16, 32, 49.
        junk += static_cast<char>((i * 131) >> 3);
    }
    struct Case {
        const char* name;
        std::optional<QByteArray> settings;
        std::optional<QByteArray> pulses;
        int comNr;
        const char* firstText;
        QStringList boxes;
    };
    // Each bad value falls back on its own: 300 becomes the initial 60 while the 40 beside it is
    // taken, and the missing three keep 30, 50 and 80. Likewise "COM3" is no number and gives port
    // 0, yet the Y below it still reaches the first box.
    const std::vector<Case> cases = {
        {"port above the list, number above 255",
         QByteArray(" 40 \r\n\r\nX\r\n"),
         QByteArray(" 300 , 40 "),
         0,
         "31",
         {"60", "40", "30", "50", "80"}},
        {"no numbers",
         QByteArray("COM3\r\nY\r\n"),
         QByteArray("a,b,c,d,e\r\n"),
         0,
         "Y",
         {"60", "50", "30", "50", "80"}},
        {"binary junk of a megabyte", junk, junk, 0, nullptr, {}},
        {"a huge first line",
         QByteArray(1 << 20, '9'),
         QByteArray(1 << 20, ' '),
         0,
         "31",
         {"60", "50", "30", "50", "80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.settings, c.pulses);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->ComNr, c.comNr);
        EXPECT_EQ(form->COM_Port->currentIndex(), c.comNr);
        EXPECT_FALSE(form->TxPort->PortOpen());
        // The junk case has no firstText and no boxes, because its texts are not predicted; there
        // only the port checks count.
        if (c.firstText) {
            EXPECT_EQ(form->TxDat[0]->text(), QString::fromLatin1(c.firstText));
        }
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(pulseBoxes(), c.boxes);
        }
    }
}

// Runs `unblock` from a second thread when the test has not finished in time, so
// that a start-up waiting on a pipe or terminal fails the test instead of hanging.
class Watchdog {
  public:
    // The thread starts waiting at once, so the time runs from construction. It holds a pointer to
    // this object, which must therefore stay where it is until stop has joined the thread.
    Watchdog(std::function<void()> unblock, int ms)
        : thread([this, unblock = std::move(unblock), ms] {
              std::unique_lock lock(mutex);
              // The predicate covers both a wake-up without cause and a stop that comes before the
              // wait begins. The result is false only if the time is up and done is still unset.
              if (!wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done; })) {
                  fired = true;
                  // Runs with the mutex held, so unblock must not call stop, which would wait for
                  // the same mutex.
                  unblock();
              }
          }) {}
    ~Watchdog() { stop(); }
    // Whether it had to step in.
    bool stop() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        wake.notify_all();
        // The destructor calls stop again after an explicit stop; joining a second time would
        // throw, so it is skipped.
        if (thread.joinable()) {
            thread.join();
        }
        // Read without the lock, which is fine after the join because the thread has ended.
        return fired;
    }

  private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    bool fired = false;
    // Has to stay the last member: members are initialised in the order of declaration, and the
    // new thread uses the mutex, the condition variable and both flags immediately.
    std::thread thread;
};

TEST_F(Lifecycle, StartGoesOnPastAPipeAndASilentTerminal) {
    form.reset();
    for (const QString& name : files()) {
        QFile::remove(file(name));
    }
    const QByteArray pipe = QFile::encodeName(file(QStringLiteral("tavello.ini")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    auto silent = std::make_unique<Pty>();
    ASSERT_TRUE(QFile::link(silent->slavePath(), file(QStringLiteral("Tavello.imp"))));
    // Declared after pipe and silent, which the lambda captures by reference, so it is destroyed,
    // and its thread joined, before they are.
    Watchdog watchdog(
        [&] {
            // A writer that comes and goes ends the wait on the pipe, a hang-up the
            // read from the terminal.
            const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening for writing fails when nobody has the pipe open for
            // reading. In that case there is no wait to end and nothing to close.
            if (fd >= 0) {
                ::close(fd);
            }
            silent->closeMaster();
        },
        3000);
    makeForm();
    EXPECT_FALSE(watchdog.stop()) << "start-up waited on a file";
    EXPECT_EQ(settingsBoxes(), InitialTexts);
    EXPECT_EQ(pulseBoxes(), (QStringList{"60", "50", "30", "50", "80"}));
    EXPECT_EQ(form->ComNr, 0);
    EXPECT_EQ(status(), QStringLiteral(" Zuerst COM-Port einschalten!"));
    EXPECT_EQ(files(), (QStringList{"Tavello.imp", "tavello.ini"})); // nothing created beside
}

// The pulse file comes from the table, not from the boxes: 99 is typed into the first box, yet 60
// is stored. The port line holds the 3 that was switched on.
TEST_F(Lifecycle, EndeStoresBothFilesAndEnds) {
    switchOn(3);
    form->ms[0]->setText(QStringLiteral("99")); // typed, not in the table
    click(form->EndKdo);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(contents(QStringLiteral("tavello.ini")), settingsExample(" 3 "));
    EXPECT_EQ(contents(QStringLiteral("Tavello.imp")), PresetPulseFile);
    EXPECT_EQ(files(), (QStringList{"Tavello.imp", "tavello.ini"}));
}

TEST_F(Lifecycle, EndeStoresThePortReadAtStartWhenEinWasNotPressed) {
    // The port is never switched on here, so the 7 can only come from the file. The second round
    // has no file and therefore stores 0.
    startWith(QByteArray(" 7 \r\n"), std::nullopt);
    click(form->EndKdo);
    EXPECT_EQ(contents(QStringLiteral("tavello.ini")), settingsExample(" 7 "));
    startWith(std::nullopt, std::nullopt);
    click(form->EndKdo);
    EXPECT_EQ(contents(QStringLiteral("tavello.ini")), settingsExample(" 0 "));
}

// Stores, then builds a second form from what was written. An emptied box leaves an empty line,
// which the next start fills with the initial text, so expected[0] stays 31.
TEST_F(Lifecycle, TextsComeBackInTheirOwnBoxes) {
    form->TxDat[0]->setText(QString());             // emptied: the initial text comes back
    form->TxDat[1]->setText(QStringLiteral("1,2")); // would split into two fields
    form->TxDat[2]->setText(QStringLiteral("Grüße €"));
    form->D_Dat[0]->setText(QStringLiteral("123456"));
    click(form->EndKdo);
    ASSERT_EQ(quits, 1);
    makeForm();
    QStringList expected = InitialTexts;
    // The comma is replaced by a semicolon on the way. In the next text ü and ß survive while €
    // turns into a question mark, as in a conversion to Latin-1, which has no code for €.
    expected[1] = "1;2";
    expected[2] = "Grüße ?";
    expected[10] = "123456";
    EXPECT_EQ(settingsBoxes(), expected);
}

// Whatever the boxes hold at "Ende" comes back at the next start, even when
// every box is as full as it can be.
TEST_F(Lifecycle, FullBoxesComeBackWhole) {
    // Takes what each box really kept after its own length limit, so the test needs no table of
    // limits. Every box gets a letter of its own, A to R, which would reveal swapped boxes.
    QStringList held;
    for (int k = 0; k < SettingsTexts; ++k) {
        QLineEdit* box = settingsBox(k);
        box->selectAll();
        box->insert(QString(32767, QChar(u'A' + k))); // as a paste does
        held << box->text();
    }
    EXPECT_EQ(held[0].size(), MaxBoxText);
    click(form->EndKdo);
    ASSERT_EQ(quits, 1);
    // A file above this limit would not be read whole at the next start, and the comparison of the
    // texts below would fail.
    EXPECT_LE(contents(QStringLiteral("tavello.ini")).size(), MaxFileBytes);
    makeForm();
    EXPECT_EQ(settingsBoxes(), held);
    EXPECT_EQ(status(), QStringLiteral(" Zuerst COM-Port einschalten!"));
}

// A file with more than the program reads or a box holds (from an older version,
// or made by hand) says so in red, in one line of the status line.
TEST_F(Lifecycle, FileNotReadWholeSaysSo) {
    struct Case {
        const char* name;
        std::optional<QByteArray> settings;
        std::optional<QByteArray> pulses;
        QString status;
    };
    // As long as the reading limit by itself, so any line in front of it pushes the file over.
    const QByteArray longLine(MaxFileBytes, 'x');
    const std::vector<Case> cases = {
        {"settings file beyond the reading limit", " 3 \r\nA\r\n" + longLine + "\r\nB\r\n",
         std::nullopt, " Datei tavello.ini zu groß, Rest ignoriert!"},
        {"a text longer than a box", " 3 \r\nA\r\n" + QByteArray(1000, 'y') + "\r\nB\r\n",
         std::nullopt, " Datei tavello.ini: zu langer Text gekürzt!"},
        {"pulse file beyond the reading limit", std::nullopt,
         " 20 , 50 , 30 , 50 , 80 \r\n" + longLine, " Datei Tavello.imp zu groß, Rest ignoriert!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.settings, c.pulses);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(statusColour(), Red);
        EXPECT_LE(form->Hilfe->fontMetrics().horizontalAdvance(status()), form->Hilfe->width());
    }
    // What was read is still taken.
    EXPECT_EQ(pulseBoxes(), (QStringList{"20", "50", "30", "50", "80"}));
    // Cutting a text must not move the lines after it: the 1000 characters shrink to MaxBoxText,
    // and B still lands in the third box.
    startWith(cases[1].settings, std::nullopt);
    EXPECT_EQ(form->ComNr, 3);
    EXPECT_EQ(form->TxDat[1]->text(), QString(MaxBoxText, u'y'));
    EXPECT_EQ(form->TxDat[2]->text(), QStringLiteral("B"));
}

TEST_F(Lifecycle, FilesAreFoundWhateverTheirLetterCase) {
    // Both names differ from the usual ones in case only. The file lists show that neither start
    // nor "Ende" adds a second file under the usual spelling.
    startWith(QByteArray(" 12 \r\nZ\r\n"), QByteArray(" 20 , 22 , 24 , 26 , 28 \r\n"),
              QStringLiteral("TAVELLO.INI"), QStringLiteral("tavello.IMP"));
    EXPECT_EQ(form->ComNr, 12);
    EXPECT_EQ(form->TxDat[0]->text(), QStringLiteral("Z"));
    EXPECT_EQ(pulseBoxes(), (QStringList{"20", "22", "24", "26", "28"}));
    EXPECT_EQ(files(), (QStringList{"TAVELLO.INI", "tavello.IMP"}));
    click(form->EndKdo);
    EXPECT_EQ(files(), (QStringList{"TAVELLO.INI", "tavello.IMP"}));
    EXPECT_TRUE(contents(QStringLiteral("TAVELLO.INI")).startsWith(" 12 \r\nZ\r\n"));
    // 26 bytes are the first line: five numbers of four characters with their blanks, four commas
    // and the line end.
    EXPECT_EQ(contents(QStringLiteral("tavello.IMP")).left(26),
              QByteArray(" 20 , 22 , 24 , 26 , 28 \r\n"));
}

// A changed text and a changed pulse value make sure that there is something to lose. The form is
// also destroyed before the files are compared, so a write from its destructor would be noticed.
TEST_F(Lifecycle, ClosingTheWindowWritesNeitherFile) {
    const QByteArray settings(" 4 \r\nalt\r\n");
    const QByteArray pulses(" 30 , 30 , 30 , 30 , 30 \r\n");
    startWith(settings, pulses);
    form->TxDat[0]->setText(QStringLiteral("neu"));
    click(form->msUp[0]);
    EXPECT_TRUE(form->close());
    form.reset();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(contents(QStringLiteral("tavello.ini")), settings);
    EXPECT_EQ(contents(QStringLiteral("Tavello.imp")), pulses);
}

TEST_F(Lifecycle, EndeThatCannotStoreKeepsTheProgramRunning) {
    form.reset();
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("tavello.ini"))));
    // A directory of the same name cannot be opened for writing, not even by root, so this works
    // whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tavello.ini")));
    makeForm();
    click(form->EndKdo);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(status(), QStringLiteral(" Datei tavello.ini nicht gespeichert!"));
    EXPECT_TRUE(form->Hilfe->toolTip().startsWith(QStringLiteral("tavello.ini: ")))
        << form->Hilfe->toolTip().toStdString();
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(contents(QStringLiteral("Tavello.imp")), PresetPulseFile); // the other one is kept
}

// Both files failing: both are named, each with its reason.
TEST_F(Lifecycle, EndeNamesBothFilesThatCannotBeStored) {
    form.reset();
    for (const char* name : {"tavello.ini", "Tavello.imp"}) {
        ASSERT_TRUE(QFile::remove(file(QString::fromLatin1(name))));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
    }
    makeForm();
    click(form->EndKdo);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(status(), QStringLiteral(" Dateien tavello.ini und Tavello.imp nicht gespeichert!"));
    const QString tip = form->Hilfe->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("tavello.ini: "))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Tavello.imp: "))) << tip.toStdString();
    // The status line has room for the names only; the tooltip also has to say in which folder the
    // files are.
    EXPECT_TRUE(tip.contains(QDir(dir.path()).absolutePath())) << tip.toStdString();
}

// "Ende" writes only over regular files: a link to a pipe (or a device) is
// refused with its reason, and the program keeps running.
TEST_F(Lifecycle, EndeReplacesNothingButRegularFiles) {
    form.reset();
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("tavello.ini"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(QStringLiteral("pipe"))).constData(), 0600), 0);
    // The link target is relative and resolves from the link's own folder; symLinkTarget below
    // returns it as an absolute path.
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), file(QStringLiteral("tavello.ini"))));
    makeForm();
    click(form->EndKdo);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(status(), QStringLiteral(" Datei tavello.ini nicht gespeichert!"));
    EXPECT_TRUE(
        form->Hilfe->toolTip().startsWith(QStringLiteral("tavello.ini: Ziel ist eine Pipe")))
        << form->Hilfe->toolTip().toStdString();
    EXPECT_EQ(statusColour(), Red);
    EXPECT_EQ(QFileInfo(file(QStringLiteral("tavello.ini"))).symLinkTarget(),
              file(QStringLiteral("pipe")));
    // Had the pipe been replaced by a regular file, the name would still exist, so its type is
    // checked too.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file(QStringLiteral("pipe"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(files(), (QStringList{"Tavello.imp", "pipe", "tavello.ini"}));
}

// Another user's link in a shared working folder is not followed at "Ende".
TEST_F(Lifecycle, EndeRefusesAnotherUsersLinkInASharedFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    QTemporaryDir home;
    const QString victim = home.filePath(QStringLiteral(".profile"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    form.reset();
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("tavello.ini"))));
    const QByteArray link = QFile::encodeName(file(QStringLiteral("tavello.ini")));
    ASSERT_TRUE(QFile::link(victim, file(QStringLiteral("tavello.ini"))));
    // lchown changes the owner of the link itself; chown would follow it and change the victim
    // file instead.
    ASSERT_EQ(::lchown(link.constData(), 54321, 54321), 0);
    // Writable by everyone with the sticky bit set, as /tmp usually is.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    makeForm();
    click(form->EndKdo);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(status(), QStringLiteral(" Datei tavello.ini nicht gespeichert!"));
    EXPECT_TRUE(
        form->Hilfe->toolTip().startsWith(QStringLiteral("tavello.ini: fremde Verknüpfung")))
        << form->Hilfe->toolTip().toStdString();
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST_F(Lifecycle, PendingSecondsTickIsNotSentAfterEnde) {
    switchOn(3);
    form->Timer1->start(2000); // as the clock synchronisation arms it
    click(form->EndKdo);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->Timer1->isActive());
    // 2500 ms outlasts the 2000 ms of the timer, so a tick that was still pending would fall
    // within this time.
    EXPECT_TRUE(pty.drain(2500).isEmpty());
}

} // namespace

namespace {

// Frames that a slow device has not taken yet still go out at "Ende".
TEST_F(Lifecycle, EndeLetsQueuedFramesGoOut) {
    switchOn(3);
    constexpr int Clicks = 30000;
    for (int i = 0; i < Clicks; ++i) {
        form->TxKdo(QStringLiteral("05"));
    }
    // Nobody has read the terminal so far, so its buffer is full and the rest waits in the port.
    // With an empty queue the test would prove nothing.
    ASSERT_GT(form->TxPort->queuedBytes(), 0);
    // Must start before the click, or the queued bytes would have nowhere to go.
    BackgroundReader reader(pty.masterFd());
    click(form->EndKdo);
    EXPECT_EQ(quits, 1);
    // Each "05" goes out as four bytes, 120000 in all; a smaller number means that frames were
    // dropped.
    EXPECT_EQ(reader.finish().size(), Clicks * 4);
}

} // namespace
