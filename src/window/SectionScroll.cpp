// The sections on a screen too low for all of them: they scroll behind a bar at the
// window's right edge. Where the screen holds them, the window is as it always was:
// enlarging it shows more, and no bar stands in the way.
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "window/ControlTable.h"
#include "window/Form1.h"

namespace {

// A row of the direct commands: one turn of the wheel or one arrow of the bar.
constexpr int ScrollStep = pixels(360);
// Room kept above or below a control scrolled into view.
constexpr int VisibleMargin = pixels(120);

} // namespace

bool Form1::sectionsScroll() const {
    return sectionBar && !sectionBar->isHidden();
}

void Form1::fitSections() {
    const QScreen* shownOn = screen();
    // The title bar and frame take their part of the screen, once the window has them.
    const int frame = frameGeometry().height() - height();
    const bool screenTooLow =
        shownOn && shownOn->availableGeometry().height() - frame < sectionsHeight;
    if (!isWindow() || !screenTooLow || height() >= sectionsHeight) {
        if (sectionsScroll()) {
            sectionBar->setValue(0);
            sectionBar->hide();
        }
        return;
    }
    if (!sectionBar) {
        sectionBar = new QScrollBar(Qt::Vertical, this);
        sectionBar->setFocusPolicy(Qt::NoFocus); // the keyboard goes from control to control
        sectionBar->setSingleStep(ScrollStep);
        connect(sectionBar, &QScrollBar::valueChanged, this, &Form1::scrollSectionsTo);
        focusFollows = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { ensureVisible(now); });
    }
    const int extent = sectionBar->sizeHint().width();
    sectionBar->setGeometry(width() - extent, 0, extent, height());
    sectionBar->setPageStep(height());
    sectionBar->setRange(0, sectionsHeight - height());
    sectionBar->show();
    sectionBar->raise();
}

void Form1::scrollSectionsTo(int offset) {
    const int dy = sectionOffset - offset;
    if (dy == 0) {
        return;
    }
    sectionOffset = offset;
    // The sections, and the controls that stand on the window in front of them.
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != sectionBar && !w->isWindow()) {
            w->move(w->x(), w->y() + dy);
        }
    }
}

void Form1::ensureVisible(const QWidget* control) {
    if (!sectionsScroll() || !control || !isAncestorOf(control)) {
        return;
    }
    const QRect place(control->mapTo(this, QPoint(0, 0)), control->size());
    int offset = sectionOffset;
    if (place.top() < 0) {
        offset += place.top() - VisibleMargin;
    } else if (place.bottom() >= height()) {
        offset += place.bottom() + 1 - height() + VisibleMargin;
    }
    sectionBar->setValue(offset);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitSections();
}

// The window system gives the frame, or another screen, with a move.
void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitSections();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitSections();
}

// Turned over any control that does not take the wheel itself.
void Form1::wheelEvent(QWheelEvent* event) {
    if (sectionsScroll()) {
        QCoreApplication::sendEvent(sectionBar, event);
        return;
    }
    QWidget::wheelEvent(event);
}
