#include "window/PortList.h"

#include <QFileInfo>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "base/FileAccess.h"

PortList::PortList(Resolver resolver, QWidget* parent, QString byIdFolder)
    : QComboBox(parent), resolve(std::move(resolver)), byIdFolder(std::move(byIdFolder)) {}

void PortList::showPopup() {
    refreshToolTips();
    QComboBox::showPopup();
}

void PortList::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // In the given width the style's text field is a pixel short of "(COM-Port)";
    // start the text closer to the frame instead of clipping it.
    option.rect.adjust(-2, 0, 0, 0);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PortList::refreshToolTips() {
    if (!resolve) {
        return;
    }
    const SerialDevices devices(byIdFolder);
    // Only the open list shows the marks; the closed one draws its own text.
    const QColor absent = palette().color(QPalette::Disabled, QPalette::Text);
    for (int n = 1; n < count(); ++n) {
        const QString device = resolve(n);
        const PortTarget target = examinePort(device, devices);
        // A COM<n> link in the working directory names the adapter by its real path.
        const QString known = devices.adapterName(target.device);
        setItemData(n,
                    portToolTip(shownPath(device), known, QString(),
                                target.byId.isEmpty() ? QString() : target.byId.constFirst()),
                    Qt::ToolTipRole);
        setItemData(n, target.present, PortPresentRole);
        setItemData(n, target.present ? QVariant() : QVariant(absent), Qt::ForegroundRole);
    }
}

QString portToolTip(const QString& device, const QString& description, const QString& manufacturer,
                    const QString& byIdName) {
    QStringList known;
    for (const QString& part : {description, manufacturer}) {
        if (!part.trimmed().isEmpty()) {
            known << part.trimmed();
        }
    }
    if (known.isEmpty() && !byIdName.isEmpty()) {
        known << byIdName;
    }
    if (known.isEmpty()) {
        return device;
    }
    return device + QStringLiteral(" – ") + known.join(QStringLiteral(", "));
}
