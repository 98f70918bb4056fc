#pragma once
// Finds English in what a German window shows: a text that escaped the translation (a constant
// outside tr(), an entry without its German words) still speaks English there.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace untranslated {

// Words of English that German never uses, not even inside a compound: each one that a German
// text holds is English that escaped its translation. Capitalised nouns that German shares
// (Bitmap, Icon, Datei-Namen) are left out, and so are words German has too (an, in, was).
inline const QSet<QString>& englishWords() {
    static const QSet<QString> words = {
        QStringLiteral("the"),     QStringLiteral("The"),     QStringLiteral("is"),
        QStringLiteral("not"),     QStringLiteral("of"),      QStringLiteral("cannot"),
        QStringLiteral("file"),    QStringLiteral("be"),      QStringLiteral("to"),
        QStringLiteral("its"),     QStringLiteral("It"),      QStringLiteral("and"),
        QStringLiteral("or"),      QStringLiteral("with"),    QStringLiteral("has"),
        QStringLiteral("could"),   QStringLiteral("does"),    QStringLiteral("this"),
        QStringLiteral("This"),    QStringLiteral("that"),    QStringLiteral("too"),
        QStringLiteral("large"),   QStringLiteral("damaged"), QStringLiteral("error"),
        QStringLiteral("Error"),   QStringLiteral("unknown"), QStringLiteral("Unknown"),
        QStringLiteral("Wrong"),   QStringLiteral("wrong"),   QStringLiteral("format"),
        QStringLiteral("icons"),   QStringLiteral("found"),   QStringLiteral("there"),
        QStringLiteral("no"),      QStringLiteral("such"),    QStringLiteral("folder"),
        QStringLiteral("regular"), QStringLiteral("read"),    QStringLiteral("written"),
        QStringLiteral("pipe"),    QStringLiteral("device"),  QStringLiteral("bitmap"),
        QStringLiteral("bitmaps"), QStringLiteral("lies"),    QStringLiteral("outside"),
        QStringLiteral("past"),    QStringLiteral("end"),     QStringLiteral("neither"),
        QStringLiteral("nor"),     QStringLiteral("shown"),   QStringLiteral("pixels"),
        QStringLiteral("Cannot"),  QStringLiteral("show"),    QStringLiteral("data"),
        QStringLiteral("unpack"),  QStringLiteral("header"),  QStringLiteral("caption"),
        QStringLiteral("icon"),    QStringLiteral("mask"),    QStringLiteral("Open"),
        QStringLiteral("opened"),  QStringLiteral("system"),  QStringLiteral("refused"),
    };
    return words;
}

// The English words in `text`, once the file names in `names` are taken out of it; empty for a
// text that is all German (or all names and numbers).
inline QStringList inText(QString text, const QStringList& names = {}) {
    for (const QString& name : names) {
        if (!name.isEmpty())
            text.remove(name);
    }
    QStringList found;
    static const QRegularExpression nonLetters(QStringLiteral("[^A-Za-zÄÖÜäöüß]+"));
    for (const QString& word : text.split(nonLetters, Qt::SkipEmptyParts)) {
        if (englishWords().contains(word) && !found.contains(word))
            found.append(word);
    }
    return found;
}

// Every text that `window` shows in labels, buttons, group titles, menus, tool tips and its
// title that holds English, each with its words, for a failure message.
inline QStringList inWindow(const QWidget& window, const QStringList& names = {}) {
    QStringList texts = {window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text() << label->toolTip();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QWidget* widget : window.findChildren<QWidget*>())
        texts << widget->toolTip();
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        texts << menu->title();
        for (const QAction* action : menu->actions())
            texts << action->text() << action->toolTip();
    }
    QStringList english;
    for (const QString& text : texts) {
        const QStringList words = inText(text, names);
        if (!words.isEmpty())
            english << QStringLiteral("\"%1\" (%2)").arg(text, words.join(QStringLiteral(", ")));
    }
    english.removeDuplicates();
    return english;
}

} // namespace untranslated
