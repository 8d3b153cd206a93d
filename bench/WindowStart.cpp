// Start-up harness, built twice: with the program's window (GLIMMORA_FORM) and as a
// bare reference window with one button. Everything up to show() is what main()
// does; an application event filter notes the first paint of the window. When
// that paint pass is done, the harness prints the time since the launcher's
// stamp (argv[1], CLOCK_MONOTONIC ns before fork), the peak resident memory and
// the processor time the process has used so far.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#ifdef GLIMMORA_FORM
#include "ui/Fonts.h"
#include "ui/Form1.h"
#else
#include <QPushButton>
#include <QVBoxLayout>
#endif

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* window, long long launchedNs) : window(window), launched(launchedNs) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window) {
            seen = true;
            // The whole paint pass runs within this event's dispatch; the posted call
            // comes after it, once the frame has gone to the window system.
            QTimer::singleShot(0, [this] {
                const double ms = static_cast<double>(monotonicNs() - launched) / 1e6;
                std::printf("%.3f %lld %.3f\n", ms, peakResidentKb(), cpuMs());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    QWidget* window;
    long long launched;
    bool seen = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const long long launched = argc > 1 ? std::atoll(argv[1]) : monotonicNs();
    QApplication app(argc, argv);
#ifdef GLIMMORA_FORM
    installFontSubstitutions();
    Form1 window;
#else
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Ein"), &window));
#endif
    FirstPaint probe(&window, launched);
    app.installEventFilter(&probe);
    window.show();
    return app.exec();
}
