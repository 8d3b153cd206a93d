#include "ui/PortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "base/FileAccess.h"

PortList::PortList(Resolver resolver, QWidget* parent)
    : QComboBox(parent), resolve(std::move(resolver)) {}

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
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (int n = 1; n < count(); ++n) {
        const QString device = resolve(n);
        // A COM<n> link in the working directory names the adapter by its real path.
        const QString target = QFileInfo(device).canonicalFilePath();
        QString description;
        QString manufacturer;
        for (const QSerialPortInfo& info : ports) {
            if (info.systemLocation() == device || info.systemLocation() == target) {
                description = info.description();
                manufacturer = info.manufacturer();
                break;
            }
        }
        setItemData(n, portToolTip(shownPath(device), description, manufacturer), Qt::ToolTipRole);
    }
}

QString portToolTip(const QString& device, const QString& description,
                    const QString& manufacturer) {
    QStringList known;
    for (const QString& part : {description, manufacturer}) {
        if (!part.trimmed().isEmpty()) {
            known << part.trimmed();
        }
    }
    if (known.isEmpty()) {
        return device;
    }
    return device + QStringLiteral(" – ") + known.join(QStringLiteral(", "));
}
