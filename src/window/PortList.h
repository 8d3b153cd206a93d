#pragma once
// The port list: a choose-only drop-down whose entries tell, as tool tips, which
// device each port number names on this machine, and whose entries without a
// device there show greyed. Both are renewed each time the list opens, so an
// adapter plugged in meanwhile shows. The closed list looks as it always did.

#include <QComboBox>
#include <functional>

#include "link/PortSurvey.h"

// Item data of each port entry: true when it leads to a device at the moment the
// list opened.
inline constexpr int PortPresentRole = Qt::UserRole + 1;

class PortList : public QComboBox {
    Q_OBJECT
  public:
    using Resolver = std::function<QString(int portNumber)>;
    // byIdFolder: where the adapters' stable names are (another folder for tests).
    explicit PortList(Resolver resolver, QWidget* parent = nullptr,
                      QString byIdFolder = SerialByIdFolder);

    void refreshToolTips();
    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Resolver resolve;
    QString byIdFolder;
};

// "device – description, manufacturer", leaving out what is unknown; without
// either, the adapter's by-id name where there is one.
QString portToolTip(const QString& device, const QString& description, const QString& manufacturer,
                    const QString& byIdName = {});
