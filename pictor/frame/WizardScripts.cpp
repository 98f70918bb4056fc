// The two scripts the build writes for genaif and makesis, made from fixed templates.
#include "Wizard.h"

#include "safefile.h"

void TWizardMain::InitTemplates() {
    MemAIFB = QStringList{
        QStringLiteral("# Sample aifspecfile:"),
        QStringLiteral("# Mbmfile contains a number of icon/mask pairs"),
        QStringLiteral("mbmfile=icon.mbm"),
        QStringLiteral("ELangEnglish=<%%NAME%%>"),
        QStringLiteral("ELangGerman=<%%NAME%%>"),
        QStringLiteral("hidden=0"),
        QStringLiteral("embeddability=0"),
        QStringLiteral("newfile=1"),
    };
    MemPkg = QStringList{
        QStringLiteral("; Sprache: Deutsch"),
        QStringLiteral("&GE"),
        QString(),
        QStringLiteral("; Installation header"),
        QStringLiteral("#{\"<%%NAME%%> Icon\"},(0x101F6F88),0,0,0, TYPE=SISUPGRADE"),
        QString(),
        QStringLiteral("; OS: Symbian 6.1 Series 60"),
        QStringLiteral("(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}"),
        QString(),
        QStringLiteral("; Display Readme"),
        QStringLiteral(";\"update.txt\"-\"\",FT,TA"),
        QString(),
        QStringLiteral(
            "\"<%%PROGNAME%%>.aif\"-\"!:\\system\\apps\\<%%PROGNAME%%>\\<%%PROGNAME%%>.aif\""),
        QString(),
        QStringLiteral("; Required files"),
        QStringLiteral("; None"),
    };
}

namespace {

QString templateText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// One byte per character. A character that has no byte of its own would reach the tools as
// '?', so it is refused rather than written wrongly.
common::Failure saveScript(const QString& path, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return common::Failure(common::Problem::TextBeyond8Bit).of(path).quoting(c.unicode());
    }
    // The scripts are the wizard's own working files: a link in their place is replaced.
    return safefile::write(path, text.toLatin1(), safefile::Links::Replace);
}

} // namespace

common::Failure TWizardMain::WriteAifSpec() {
    QString text = templateText(MemAIFB);
    text.replace(QStringLiteral("<%%NAME%%>"), ProgCaption);
    return saveScript(WorkFile(QStringLiteral("icon.aifb")), text);
}

common::Failure TWizardMain::WritePkgScript() {
    QString text = templateText(MemPkg);
    text.replace(QStringLiteral("<%%APPPATH%%>"), WorkDir);
    text.replace(QStringLiteral("<%%PROGNAME%%>"), ProgDir);
    text.replace(QStringLiteral("<%%PROGUID%%>"), QStringLiteral("0x") + ProgUID);
    text.replace(QStringLiteral("<%%NAME%%>"), ProgCaption);
    return saveScript(WorkFile(QStringLiteral("icon.pkg")), text);
}
