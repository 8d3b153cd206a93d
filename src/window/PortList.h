#pragma once
// The port list: a choose-only drop-down whose entries tell, as tool tips, which
// device each port number names on this machine. The tips are renewed each time
// the list opens, so an adapter plugged in meanwhile shows.

#include <QComboBox>
#include <functional>

class PortList : public QComboBox {
    Q_OBJECT
  public:
    using Resolver = std::function<QString(int portNumber)>;
    explicit PortList(Resolver resolver, QWidget* parent = nullptr);

    void refreshToolTips();
    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Resolver resolve;
};

// "device – description, manufacturer", leaving out what is unknown.
QString portToolTip(const QString& device, const QString& description, const QString& manufacturer);
