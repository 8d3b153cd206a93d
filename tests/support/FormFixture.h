#pragma once
// A window on a temporary working directory, with a pseudo-terminal behind its
// serial port, a fixed clock and recorders for the warning box, beep and quit.

#include <QAbstractButton>
#include <QDateTime>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

#include "support/Pty.h"
#include "window/Form1.h"

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates (or re-creates) the window; files in dir are read by its start-up.
    void makeForm();
    // Chooses port `number` in the list and presses "Ein".
    void switchOn(int number = 3);
    // A real mouse click (left button) on a button.
    static void click(QAbstractButton* button, Qt::MouseButton which = Qt::LeftButton);
    // The frame bytes that arrived at the master, as a list of codes.
    std::vector<int> received(int count, int timeoutMs = 2000);
    QString status() const;
    QColor statusColour() const;
    QString echo() const;
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Pty pty;
    std::map<int, QString> devices; // port number -> device; others use the pty
    QDateTime now{QDate(2031, 3, 24), QTime(10, 15, 0)};
    QStringList warnings;
    int beeps = 0;
    int quits = 0;
    std::unique_ptr<Form1> form;
};

// The function frame of a command text: its characters, then two terminators.
std::vector<int> frameOf(const QString& kdo);

inline const QColor Red(255, 0, 0);
inline const QColor Black(0, 0, 0);
inline const QColor Green(0, 128, 0);
