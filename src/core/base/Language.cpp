/*
 * Chooses between German and English for what a user reads and loads the translations that go with
 * the choice. The language comes from a name, a list of language tags or the system's settings;
 * installLanguage() then hangs the matching translators on the application. The German texts are
 * the lookup keys, so a text without a translation stays German.
 */
#include "base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Exact and case-sensitive: "DE" or "de-AT" gives nothing, so that a caller can refuse the value.
std::optional<Language> languageNamed(const QString& name) {
    if (name == QLatin1String("de")) {
        return Language::German;
    }
    if (name == QLatin1String("en")) {
        return Language::English;
    }
    return std::nullopt;
}

Language languageOf(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        // "de", "de-AT", "de_DE.UTF-8": the language is what comes before - or _.
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        // "de_DE.UTF-8" has become "de_DE.UTF" at the first cut and "de" at the second.
        if (language == QLatin1String("de")) {
            return Language::German;
        }
        if (language == QLatin1String("en")) {
            return Language::English;
        }
    }
    return Language::German;
}

Language systemLanguage() {
    return languageOf(QLocale::system().uiLanguages());
}

void installLanguage(Language language, QtTexts qtTexts) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    // The translators are the application's children: named, so that a second call
    // finds and drops those of the first.
    const QString marker = QStringLiteral("glimmora-language");
    for (QTranslator* old : app->findChildren<QTranslator*>(marker, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const auto install = [&](const QString& file, const QString& folder) {
        auto* translator = new QTranslator(app);
        translator->setObjectName(marker);
        // A file that does not load is no error: its texts stay as the source has them.
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    };
    const bool english = language == Language::English;
    if (qtTexts == QtTexts::Installed) {
        install(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_de"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Installed after Qt's file, because Qt asks the translator installed last first.
    if (english) {
        install(QStringLiteral("glimmora_en"), QStringLiteral(":/i18n"));
    }
}

QString shownText(const char* context, const QString& german) {
    return QCoreApplication::translate(context, german.toUtf8().constData());
}

QString englishText(const char* context, const char* german) {
    // Loaded once, and only by a program that asks; never installed, so that the
    // program's own language stays as it is.
    static const std::unique_ptr<QTranslator> english = [] {
        auto translator = std::make_unique<QTranslator>();
        return translator->load(QStringLiteral("glimmora_en"), QStringLiteral(":/i18n"))
                   ? std::move(translator)
                   : nullptr;
    }();
    // Without the file english is null; that and a text it lacks both end in the German.
    const QString found = english ? english->translate(context, german) : QString();
    return found.isEmpty() ? QString::fromUtf8(german) : found;
}
