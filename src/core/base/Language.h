#pragma once
// The language of what a user reads. German is the language the texts are written
// in; English is a translation of them. Bytes, files, exit statuses and JSON keys
// never depend on it.

#include <QString>
#include <QStringList>
#include <optional>

enum class Language { German, English };

// "de" or "en", the values of --sprache.
std::optional<Language> languageNamed(const QString& name);

// The first of the user's languages, in their order, that is German or English;
// German when none is ("fr", "C"). A list such as LANGUAGE=fr:en falls back to
// English as gettext would.
Language languageOf(const QStringList& uiLanguages);

// By QLocale::system(): LANGUAGE, else LC_ALL, LC_MESSAGES, LANG.
Language systemLanguage();

// Qt's own texts (the buttons of its dialogs), from the system's Qt translations:
// the window shows them, the command-line programs never do and skip reading them.
enum class QtTexts { Installed, Skipped };

// Puts the program's translations, and Qt's own unless skipped, for the language
// into the running application (QCoreApplication or above). German needs none of
// the program's. A later call replaces what an earlier one installed.
void installLanguage(Language language, QtTexts qtTexts = QtTexts::Installed);

// A text kept in German in a table or constant (marked there with
// QT_TRANSLATE_NOOP and its context), as the program shows it.
QString shownText(const char* context, const QString& german);

// The English of such a text, whatever language the program speaks; the German
// when there is none.
QString englishText(const char* context, const char* german);
