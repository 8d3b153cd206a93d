#pragma once
// The text-file format shared by the settings file and the pulse-time file:
// one byte per character, CR LF after every line, numbers as sign position,
// digits and a blank, fields separated by commas or line ends.

#include <QByteArray>
#include <QString>
#include <optional>

// Reads fields one after another from the bytes of a file.
class FieldReader {
  public:
    explicit FieldReader(QByteArray data) : bytes(std::move(data)) {}

    bool atEnd() const { return pos >= bytes.size(); }

    // A number field: blanks and line ends before it are skipped, the digits end
    // at a blank, comma or line end, and the rest up to the comma or line end is
    // passed over. Gives no value when the field holds no plain digits or its
    // number is above 255.
    std::optional<quint8> number();

    // A text field: blanks before it are skipped; the text runs up to the next
    // comma or line end. Each byte is one character (Latin-1).
    QString text();

  private:
    bool atFieldEnd() const;
    void skipFieldEnd();   // consumes a comma or one line end (CR LF, CR or LF)
    void skipToFieldEnd(); // passes over everything up to and including the end
    QByteArray bytes;
    qsizetype pos = 0;
};

// A number as the files hold it: SignedText and one blank (3 -> " 3 ").
QByteArray numberField(int value);
// A stored text: one byte per character, "?" for characters outside Latin-1.
// Commas become ";" and line breaks blanks, so a text always reads back as one
// field and never moves the fields after it.
QByteArray textField(const QString& text);
// The line end of both files.
inline constexpr char LineEnd[] = "\r\n";
