#pragma once
// Small fixtures for the icon and mask tests: a wizard with its working folder in a temporary
// place, and picture files built from a few lines.

#include "../../common/BmpFixtures.h"
#include "../../common/FullDisk.h"
#include "../../common/OddFiles.h"
#include "../RowLanguage.h"
#include "../ScriptedSeam.h"
#include "frame/Wizard.h"
#include "safefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

// A shown wizard whose program and working folders are temporary. The working folder lies in
// `workParent` when one is given (a disk that is to fill up), else among the user's files.
struct WizardFixture {
    ScriptedSeam seam;
    QTemporaryDir programDir;
    QTemporaryDir files; // the user's own files
    std::unique_ptr<TWizardMain> wizard;
    bool ready = false;

    explicit WizardFixture(const QString& workParent = {}) {
        QStandardPaths::setTestModeEnabled(true);
        for (const char* tool : {"mbm.dll", "aif.dll", "sis.dll"}) {
            QFile f(programDir.filePath(QLatin1String(tool)));
            if (!f.open(QIODevice::WriteOnly))
                return;
        }
        const QDir parent(workParent.isEmpty() ? files.path() : workParent);
        wizard = std::make_unique<TWizardMain>(
            TWizardMain::Places{programDir.path(), parent.filePath(QStringLiteral("Pictor_Temp"))});
        WizardMain = wizard.get();
        ready = wizard->FormCreate();
        wizard->show();
    }
    ~WizardFixture() {
        wizard.reset();
        WizardMain = nullptr;
    }
    QString userFile(const QString& name) const { return files.filePath(name); }
    QString workFile(const QString& name) const { return wizard->WorkFile(name); }
};

// Every write through the shared writer fails, as on a full disk, while this lives.
struct InjectedFullDisk {
    InjectedFullDisk() { safefile::testing::failWritesAfter(0, ENOSPC); }
    ~InjectedFullDisk() { safefile::testing::failWritesAfter(-1, 0); }
    InjectedFullDisk(const InjectedFullDisk&) = delete;
    InjectedFullDisk& operator=(const InjectedFullDisk&) = delete;
};

// What a full disk's message must say: the file, and that the disk is full (a file size limit,
// which stands in for a full disk without root, gives the system's own reason instead).
inline bool SaysDiskFull(const QString& message, const QString& file, bool byLimit) {
    return message.contains(QDir::toNativeSeparators(file)) &&
           (byLimit || message.contains(QStringLiteral("voll"))) &&
           !message.contains(QStringLiteral("Kein BMP")) &&
           !message.contains(QStringLiteral("Unknown error"));
}

// What a page did with an odd file chosen as the menu's icon or mask: taken without a message,
// its file kept and its picture shown 42 wide; or refused at once in the one message
// `refusal`, its file gone and nothing shown. In German no English is left in the window.
inline void CheckOddVerdict(const WizardFixture& f, const oddfiles::Current& at,
                            const QString& path, const oddfiles::Clock& clock,
                            const QString& refusal, bool kept, int shownWidth) {
    const QStringList& messages = f.seam.messages;
    QVERIFY2(clock.tooSlowFor(at.row).isEmpty(), qPrintable(clock.tooSlowFor(at.row)));
    if (at.row.accepted()) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        QVERIFY2(kept && shownWidth == 42, "a good file was not taken");
    } else {
        const QString why = oddfiles::notOneClearMessage(messages);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(messages.first(), refusal);
        QVERIFY2(!kept && shownWidth == 0, "a refused file's copy stayed");
    }
    const QString english = EnglishLeft(at.language, messages, *f.wizard, {path});
    QVERIFY2(english.isEmpty(), qPrintable(english));
}

// Steps that choose icons or masks on pages 3 and 4: M or P for the menu's or the program's,
// + for a good one of the right size and - for one that is refused. Next may only be on while
// both are in place.
inline void NextStepRows() {
    QTest::addColumn<QString>("steps");
    for (const char* steps :
         {"M+ P+", "P+ M+", "M+", "M- P+", "P- M+", "M+ P-", "P+ M-", "M- P-", "M+ P+ M-",
          "M- P+ M+", "M- M+", "M- P- P+ M+", "P- P+ P+", "P- P- M+"})
        QTest::newRow(steps) << QString::fromLatin1(steps);
}
// Whether both are in place after the steps, given whether both were before them.
inline bool BothInPlaceAfter(const QString& steps, bool before) {
    bool menu = before, program = before;
    for (const QString& step : steps.split(QLatin1Char(' ')))
        (step[0] == QLatin1Char('M') ? menu : program) = step[1] == QLatin1Char('+');
    return menu && program;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bits per pixel that a BMP file's header names; 0 when it is no BMP.
inline int BmpBitCount(const QByteArray& bytes) {
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return 0;
    return quint8(bytes[28]) | (quint8(bytes[29]) << 8);
}

// A picture of the given size and colour depth (1, 4, 8 or 24) in a pattern of distinct colours.
inline QImage Pattern(int width, int height, int depth) {
    QImage image;
    if (depth == 24) {
        image = QImage(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 5, y * 7, (x + y) % 256));
        return image;
    }
    const int colours = 1 << depth;
    image = QImage(width, height, depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table << qRgb((i * 37) % 256, (i * 91) % 256, (i * 13 + 40) % 256);
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y) % colours));
    return image;
}

inline QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The opening of an enhanced metafile: EMR_HEADER with the " EMF" signature.
inline QByteArray EmfBytes() {
    QByteArray b(108, '\0');
    b[0] = 1;                 // record type EMR_HEADER
    b[4] = 108;               // record size
    b.replace(40, 4, " EMF"); // dSignature
    return b;
}

// A placeable Windows metafile's opening.
inline QByteArray WmfBytes() {
    QByteArray b(40, '\0');
    b.replace(0, 4, QByteArray::fromHex("d7cdc69a"));
    return b;
}
