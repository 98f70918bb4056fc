/*
 * Turns the bytes of a package script into a Package, or into an error that carries a line number.
 * parsePkg decodes the bytes, then the Parser reads tokens from the Lexer with one token of
 * lookahead, and the first token of a statement selects the method that reads it. Those methods
 * add to a single Package in script order, so IF blocks end up as flat records among the files.
 * Checks that need the whole script wait for the end of Parser::run(). Faults travel as ParseError
 * exceptions, which parsePkg turns into a failed Result. Tokens are views into the decoded text,
 * so that text must outlive the Parser.
 */
#include "pkg.h"

#include "languages.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace sdk {

namespace {

// The HAL attributes, whose codes are their places in this list.
const char* const kHalAttributes[] = {
    "Manufacturer",
    "ManufacturerHardwareRev",
    "ManufacturerSoftwareRev",
    "ManufacturerSoftwareBuild",
    "Model",
    "MachineUid",
    "DeviceFamily",
    "DeviceFamilyRev",
    "CPU",
    "CPUArch",
    "CPUABI",
    "CPUSpeed",
    "SystemStartupReason",
    "SystemException",
    "SystemTickPeriod",
    "MemoryRAM",
    "MemoryRAMFree",
    "MemoryROM",
    "MemoryPageSize",
    "PowerGood",
    "PowerBatteryGood",
    "PowerBackup",
    "PowerBackupGood",
    "PowerExternal",
    "Keyboard",
    "KeyboardDeviceKeys",
    "KeyboardAppKeys",
    "KeyboardClick",
    "KeyboardClickState",
    "KeyboardClickVolume",
    "KeyboardClickVolumeMax",
    "DisplayXPixels",
    "DisplayYPixels",
    "DisplayXTwips",
    "DisplayYTwips",
    "DisplayColors",
    "DisplayState",
    "DisplayContrast",
    "DisplayContrastMax",
    "Backlight",
    "BacklightState",
    "Pen",
    "PenX",
    "PenY",
    "PenDisplayOn",
    "PenClick",
    "PenClickState",
    "PenClickVolume",
    "PenClickVolumeMax",
    "Mouse",
    "MouseX",
    "MouseY",
    "MouseState",
    "MouseSpeed",
    "MouseAcceleration",
    "MouseButtons",
    "MouseButtonState",
    "CaseState",
    "CaseSwitch",
    "CaseSwitchDisplayOn",
    "CaseSwitchDisplayOff",
    "LEDs",
    "LEDmask",
    "IntegratedPhone",
    "DisplayBrightness",
    "DisplayBrightnessMax",
    "KeyboardBacklightState",
    "AccessoryPower",
    "NumHalAttributes",
};
// The attributes outside the HAL list have codes far above its last index, so a code names one
// attribute only.
constexpr std::uint32_t kAttributeLanguage = 0x1000;
constexpr std::uint32_t kAttributeRemoteInstall = 0x1001;
// Options 1 to 128 take the codes 0x2001 to 0x2080.
constexpr std::uint32_t kAttributeOption = 0x2000; // + n for option n, counted from 1
// Bounds both the options one "!" line may list and the n that a condition may name in OptionN, so
// the two must stay in step.
constexpr int kMaxOptions = 128;
constexpr std::uint32_t kMaxLanguageNumber = 1000;
// Real conditions are a few nodes deep; the limit keeps hostile scripts off the stack.
constexpr int kMaxConditionDepth = 500;

// A package type under both spellings a header accepts; the long one also appears in error
// messages through typeName().
struct TypeName {
    const char* longName;
    const char* shortName;
    SisType type;
};

constexpr TypeName kTypes[] = {
    {"SISAPP", "SA", SisApp},       {"SISSYSTEM", "SY", SisSystem},
    {"SISOPTION", "SO", SisOption}, {"SISCONFIG", "SC", SisConfig},
    {"SISPATCH", "SP", SisPatch},   {"SISUPGRADE", "SU", SisUpgrade},
};

// What a file option sets: its file type, a text detail, a run detail or a run flag.
enum class OptionKind { Type, Text, Run, Flag };

// One spelling pair of a file option. How `value` is used depends on `kind`: a Type replaces the
// item's file type, while the other kinds are ORed into its details.
struct FileOption {
    const char* shortName;
    const char* longName;
    OptionKind kind;
    std::uint32_t value;
};

// The Text and Run values are plain choices, not bits: TS (1) and TA (2) ORed together would read
// as TE (3). fileOptions() therefore has to let through only one option of each kind.
constexpr FileOption kFileOptions[] = {
    {"FF", "FILE", OptionKind::Type, FileStandard},
    {"FT", "FILETEXT", OptionKind::Type, FileText},
    {"FR", "FILERUN", OptionKind::Type, FileRun},
    {"FN", "FILENULL", OptionKind::Type, FileNull},
    {"FM", "FILEMIME", OptionKind::Type, FileMime},
    {"TC", "TEXTCONTINUE", OptionKind::Text, 0},
    {"TS", "TEXTSKIP", OptionKind::Text, 1},
    {"TA", "TEXTABORT", OptionKind::Text, 2},
    {"TE", "TEXTEXIT", OptionKind::Text, 3},
    {"RI", "RUNINSTALL", OptionKind::Run, 0},
    {"RR", "RUNREMOVE", OptionKind::Run, 1},
    {"RB", "RUNBOTH", OptionKind::Run, 2},
    {"RE", "RUNSENDEND", OptionKind::Flag, kRunSendEnd},
    {"RS", "RUNSENDEND", OptionKind::Flag, kRunSendEnd},
    {"RW", "RUNWAITEND", OptionKind::Flag, kRunWaitEnd},
};

// Keywords, option names and attributes are all matched through here, so the script may write them
// in any mix of cases.
bool is(QStringView word, const char* name) {
    return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

struct ParseError {
    QString message;
    int line;
};

// The text is a view into the script, so a copied token stays usable after the lexer moves on.
// Numbers are Words too, and a Word has at least one character, which lets callers look at text[0]
// without a length check.
struct Token {
    enum Kind { End, Word, String, Punct } kind = End;
    QStringView text; // the word, the string's contents, or the punctuation
    int line = 0;

    bool isPunct(QStringView p) const { return kind == Punct && text == p; }
    bool isWord(const char* name) const { return kind == Word && is(text, name); }
    // Ends up in error messages, where the End token has no text to quote.
    QString shown() const {
        return kind == End ? QStringLiteral("the end of the script") : u'"' + excerpt(text) + u'"';
    }
};

// ASCII only, so an accented letter outside quotes becomes a Punct token of its own. A minus sign
// is no word character either: "-5" is read as "-" and then "5", and no number can be negative.
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// Splits the script into tokens one at a time. A line break is a blank, except that it ends a
// comment; CR LF, LF and CR each end a line.
class Lexer {
public:
    // The first token is scanned at once, so constructing a Lexer, and with it a Parser, can
    // already throw a ParseError.
    explicit Lexer(QStringView text) : m_s(text) { m_next = scan(); }

    const Token& peek() const { return m_next; }
    // scan() runs before the exchange, so the token handed out is the old lookahead. References
    // from peek() see the new token after this call; a caller that still needs the old one must
    // have copied it.
    Token take() { return std::exchange(m_next, scan()); }

private:
    // Must be called with m_i on a break character. CR LF is stepped over as a pair, or each such
    // line would be counted twice.
    void newline() {
        if (m_s[m_i] == u'\r' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\n')
            ++m_i;
        ++m_i;
        ++m_line;
    }
    static bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

    Token scan() {
        for (;;) {
            if (m_i >= m_s.size()) // a statement cut short is reported at its last line
                return {Token::End, {}, m_lastLine};
            // Skips blanks, breaks and comments in any order until a token begins. The break that
            // ends a comment is left for the next round, so that newline() counts it.
            const QChar c = m_s[m_i];
            if (isBreak(c)) {
                newline();
            } else if (c == u';') {
                while (m_i < m_s.size() && !isBreak(m_s[m_i]))
                    ++m_i;
            } else if (c.isSpace()) {
                ++m_i;
            } else {
                break;
            }
        }
        const qsizetype start = m_i;
        const QChar c = m_s[m_i];
        // Remembers where the latest token began, so that End reports that line and not the one
        // reached after trailing blank lines or comments.
        m_lastLine = m_line;
        if (c == u'"') {
            // A string must close on its own line, and there is no escape for a quote inside it.
            // An empty string is a valid String token with empty text; whether it is acceptable is
            // for the parser to decide.
            qsizetype end = m_i + 1;
            while (end < m_s.size() && m_s[end] != u'"' && !isBreak(m_s[end]))
                ++end;
            // The excerpt is cut to 40 characters, since an unclosed quote can take in all the
            // rest of a long line.
            if (end >= m_s.size() || m_s[end] != u'"')
                throw ParseError{QStringLiteral("unclosed string \"%1")
                                     .arg(excerpt(m_s.sliced(
                                         start + 1, std::min<qsizetype>(end - start - 1, 40)))),
                                 m_line};
            m_i = end + 1;
            return {Token::String, m_s.sliced(start + 1, end - start - 1), m_line};
        }
        if (isWordChar(c)) {
            while (m_i < m_s.size() && isWordChar(m_s[m_i]))
                ++m_i;
            return {Token::Word, m_s.sliced(start, m_i - start), m_line};
        }
        // Any other character is a token by itself, except that "<>", "<=" and ">=" are joined
        // here. With a blank between, as in "< =", they stay two tokens and the relation fails to
        // parse.
        ++m_i;
        if (m_i < m_s.size() && ((c == u'<' && (m_s[m_i] == u'>' || m_s[m_i] == u'=')) ||
                                 (c == u'>' && m_s[m_i] == u'=')))
            ++m_i;
        return {Token::Punct, m_s.sliced(start, m_i - start), m_line};
    }

    QStringView m_s;
    qsizetype m_i = 0;
    int m_line = 1;
    int m_lastLine = 1;
    Token m_next;
};

// A recursive descent parser for one script. Methods decide by the lookahead alone and never step
// back, so whatever peek() shows must be settled before it is taken.
class Parser {
public:
    explicit Parser(QStringView text) : m_lx(text) {
        m_pkg.languages = {1}; // English alone unless the script says otherwise
    }

    // To be called once: the finished Package is moved out of the parser at the end.
    Package run() {
        while (m_lx.peek().kind != Token::End)
            statement();
        // The innermost open IF is the one reported, as it is the last on the stack.
        if (!m_blocks.empty())
            throw ParseError{QStringLiteral("IF without ENDIF"), m_blocks.back().line};
        if (!m_haveHeader)
            throw ParseError{QStringLiteral("no header line #{\"name\"},(0xUID),major,minor,build"),
                             0};
        // Checked here and not in header(), because a requisite may stand before or after the
        // header.
        if (m_pkg.type == SisConfig || m_pkg.type == SisPatch || m_pkg.type == SisUpgrade) {
            const bool found =
                std::any_of(m_pkg.requisites.cbegin(), m_pkg.requisites.cend(),
                            [&](const PkgRequisite& r) { return r.uid == m_pkg.uid; });
            if (!found)
                throw ParseError{QStringLiteral("a package of type %1 needs a requisite with its "
                                                "own UID 0x%2")
                                     .arg(QLatin1String(typeName(m_pkg.type)))
                                     .arg(m_pkg.uid, 8, 16, QLatin1Char('0')),
                                 m_headerLine};
        }
        // Items count more than files: each "!" line and each IF, ELSEIF, ELSE and ENDIF is a
        // record too and uses up one of the 65535.
        if (m_pkg.items.size() > 0xFFFF)
            throw ParseError{QStringLiteral("%1 file records; a SIS holds at most 65535")
                                 .arg(m_pkg.items.size()),
                             0};
        if (m_pkg.requisites.size() > 0xFFFF)
            throw ParseError{QStringLiteral("%1 requisites; a SIS holds at most 65535")
                                 .arg(m_pkg.requisites.size()),
                             0};
        if (m_pkg.capabilities.size() > 0xFFFF)
            throw ParseError{QStringLiteral("%1 capabilities; a SIS holds at most 65535")
                                 .arg(m_pkg.capabilities.size()),
                             0};
        return std::move(m_pkg);
    }

private:
    // An IF still open: its line for the message when ENDIF is missing, and whether its ELSE has
    // passed, after which no other branch may follow.
    struct Block {
        int line;
        bool sawElse;
    };

    static const char* typeName(std::uint16_t type) {
        for (const TypeName& t : kTypes) {
            if (t.type == type)
                return t.longName;
        }
        return "";
    }

    [[noreturn]] void fail(const QString& message, int line) { throw ParseError{message, line}; }
    // Reports the lookahead as what was found, so it must be called before the offending token is
    // taken.
    [[noreturn]] void expected(const QString& what) {
        const Token& t = m_lx.peek();
        fail(QStringLiteral("expected %1, found %2").arg(what, t.shown()), t.line);
    }
    [[noreturn]] void expected(const char* what) { expected(QLatin1String(what)); }

    // Takes the token only when it matches; otherwise nothing moves, so callers can try one
    // alternative after another.
    bool eat(QStringView punct) {
        if (!m_lx.peek().isPunct(punct))
            return false;
        m_lx.take();
        return true;
    }
    void need(QStringView punct) {
        if (!eat(punct))
            expected(u'"' + punct.toString() + u'"');
    }
    QString string(const char* what) {
        if (m_lx.peek().kind != Token::String)
            expected(what);
        return m_lx.take().text.toString();
    }
    Token word(const char* what) {
        if (m_lx.peek().kind != Token::Word)
            expected(what);
        return m_lx.take();
    }

    // A number in decimal or with 0x in hexadecimal that fits `bits` bits; a larger one is
    // refused, never cut.
    std::uint32_t number(const char* what, int bits) {
        // A copy, because take() replaces the lookahead while the messages below still need the
        // text and line of this token.
        const Token t = m_lx.peek();
        if (t.kind != Token::Word || !t.text[0].isDigit())
            expected(what);
        m_lx.take();
        bool tooLarge = false;
        const auto v = parseNumber(t.text, bits, &tooLarge);
        if (tooLarge)
            fail(QStringLiteral("%1 %2 does not fit %3 bits")
                     .arg(QLatin1String(what), excerpt(t.text))
                     .arg(bits),
                 t.line);
        // Reached by words that merely begin with a digit, such as "12ab"; a word beginning with a
        // letter has already failed as not being the expected thing.
        if (!v)
            fail(QStringLiteral("%1 is not a number").arg(t.shown()), t.line);
        return *v;
    }
    std::uint32_t uid() {
        need(u"(");
        const std::uint32_t v = number("UID", 32);
        need(u")");
        return v;
    }

    // {"text" "text" ...}, the texts separated by blanks or commas.
    QStringList strings(const char* what) {
        need(u"{");
        QStringList list;
        do {
            list.append(string(what));
            eat(u",");
        } while (m_lx.peek().kind == Token::String);
        need(u"}");
        return list;
    }
    // `one` and `many` name the texts in the singular and the plural.
    void perLanguage(const QStringList& list, const char* one, const char* many, int line) {
        if (list.size() != m_pkg.languages.size())
            fail(QStringLiteral("%1 for %2")
                     .arg(counted(list.size(), one, many),
                          counted(m_pkg.languages.size(), "language", "languages")),
                 line);
    }
    // Once called, languages() refuses to change the list, since counts already compared with it
    // could become wrong.
    void perLanguageSeen() { m_perLanguageSeen = true; }
    void fileListEntry(int line) { afterHeader("the files", line); }
    void afterHeader(const char* what, int line) {
        if (!m_haveHeader)
            fail(QStringLiteral("the header #{\"name\"},(0xUID),... must come before %1")
                     .arg(QLatin1String(what)),
                 line);
    }

    // Chooses by the first token without taking it; each method takes its own opening token. Line
    // breaks do not matter, so a statement ends where its grammar can go no further.
    void statement() {
        const Token t = m_lx.peek();
        if (t.isPunct(u"&"))
            languages();
        else if (t.isPunct(u"#"))
            header();
        else if (t.isPunct(u"("))
            requisite();
        else if (t.kind == Token::String || t.isPunct(u"{"))
            file();
        else if (t.isPunct(u"@"))
            component();
        else if (t.isPunct(u"!"))
            options();
        else if (t.isPunct(u"*"))
            signature();
        else if (t.isPunct(u"+"))
            capabilities();
        else if (t.isWord("IF") || t.isWord("ELSEIF") || t.isWord("ELSE") || t.isWord("ENDIF"))
            condition();
        else
            fail(QStringLiteral("unexpected %1 where a statement should begin").arg(t.shown()),
                 t.line);
    }

    void languages() {
        const int line = m_lx.take().line;
        if (m_haveLanguages)
            fail(QStringLiteral("languages given twice"), line);
        // The signature is the one other statement that may come before this line, as it neither
        // sets this flag nor needs the header.
        if (m_perLanguageSeen)
            fail(QStringLiteral("the languages must come before the header, requisites, files "
                                "and options"),
                 line);
        m_haveLanguages = true;
        // Drops the default English, which would otherwise stay in the list beside the languages
        // named here.
        m_pkg.languages.clear();
        do {
            // Copied, as number() and word() below move the lookahead on while the messages still
            // quote this code.
            const Token code = m_lx.peek();
            std::uint16_t found = 0;
            if (code.kind == Token::Word && code.text[0].isDigit()) {
                // A language the table lacks, by its number.
                const std::uint32_t n = number("language number", 32);
                // The limit itself is accepted. Checking it before the cast keeps a number such as
                // 65537 from being cut to 1.
                if (n > kMaxLanguageNumber)
                    fail(QStringLiteral("language %1: a language number is 0 to %2")
                             .arg(excerpt(code.text))
                             .arg(kMaxLanguageNumber),
                         code.line);
                found = std::uint16_t(n);
            } else {
                word("a language code");
                found = languageCode(code.text);
                // languageCode() gives 0 for an unknown name, so language 0 can be reached only by
                // its number.
                if (!found)
                    fail(QStringLiteral("unknown language %1").arg(code.shown()), code.line);
            }
            // Compares codes, not spellings, so a language given once by name and once by its
            // number is also a duplicate.
            if (m_pkg.languages.contains(found))
                fail(QStringLiteral("language %1 given twice").arg(excerpt(code.text)), code.line);
            m_pkg.languages.append(found);
        } while (eat(u","));
    }

    void header() {
        const int line = m_lx.take().line;
        if (m_haveHeader)
            fail(QStringLiteral("a second header line"), line);
        if (!m_blocks.empty())
            fail(QStringLiteral("the header cannot stand inside IF"), line);
        perLanguageSeen();
        m_haveHeader = true;
        m_headerLine = line;
        m_pkg.names = strings("the package name");
        // Must follow the languages statement, if there is one: the number of names is compared
        // with the list as it stands now.
        perLanguage(m_pkg.names, "name", "names", line);
        need(u",");
        m_pkg.uid = uid();
        const Version v = version();
        m_pkg.major = v.major;
        m_pkg.minor = v.minor;
        m_pkg.build = v.build;
        while (eat(u",")) {
            const Token option = word("a header option");
            if (option.isWord("TYPE")) {
                need(u"=");
                const Token value = word("a package type");
                const auto t = std::find_if(std::begin(kTypes), std::end(kTypes), [&](auto& t) {
                    return is(value.text, t.longName) || is(value.text, t.shortName);
                });
                if (t == std::end(kTypes))
                    fail(QStringLiteral("unknown package type %1").arg(value.shown()), value.line);
                m_pkg.type = t->type;
            } else if (option.isWord("NOCOMPRESS") || option.isWord("NC")) {
                m_pkg.noCompress = true;
            } else if (option.isWord("SHUTDOWNAPPS") || option.isWord("SH")) {
                m_pkg.shutdownApps = true;
            } else if (option.isWord("IUNICODE") || option.isWord("IU")) {
                // The strings are UTF-16 in any case.
            } else {
                fail(QStringLiteral("unknown header option %1").arg(option.shown()), option.line);
            }
        }
    }

    // The version that a header and a requisite give behind their UID: ",major,minor,build".
    struct Version {
        std::uint16_t major;
        std::uint16_t minor;
        std::uint32_t build;
    };
    // The casts lose nothing, as number() has already refused what does not fit 16 bits: 65536 is
    // an error, not version 0.
    Version version() {
        need(u",");
        const auto major = std::uint16_t(number("major version", 16));
        need(u",");
        const auto minor = std::uint16_t(number("minor version", 16));
        need(u",");
        return {major, minor, number("build number", 32)};
    }

    void requisite() {
        PkgRequisite r;
        r.line = m_lx.peek().line;
        if (!m_blocks.empty())
            fail(QStringLiteral("a requisite cannot stand inside IF"), r.line);
        perLanguageSeen();
        r.uid = uid();
        const Version v = version();
        r.major = v.major;
        r.minor = v.minor;
        // A requisite's third number goes by the name of variant in PkgRequisite, but it is read
        // exactly as a header's build number.
        r.variant = v.build;
        need(u",");
        r.names = strings("the requisite's name");
        perLanguage(r.names, "requisite name", "requisite names", r.line);
        m_pkg.requisites.append(r);
    }

    // Reads "source"-"destination" or {"source" ...}-"destination", then the options. A lone
    // quoted source makes an ordinary record; braces make a language record with one source per
    // language, even when there is only one language.
    void file() {
        PkgItem f;
        f.line = m_lx.peek().line;
        fileListEntry(f.line);
        perLanguageSeen();
        if (m_lx.peek().kind == Token::String) {
            f.sources.append(string("the source"));
        } else {
            f.record = RecordLanguageFile;
            f.sources = strings("a source");
            perLanguage(f.sources, "source", "sources", f.line);
        }
        need(u"-");
        f.destination = string("the destination");
        fileOptions(f);
        // The checks from here on depend on the file type, which is known only once the options
        // have been read.
        if (f.record == RecordLanguageFile && f.fileType == FileNull)
            fail(QStringLiteral("a file with a source per language cannot be FN"), f.line);
        // An empty source equals QString() in Qt's comparison, so this finds an empty text
        // anywhere in the list. Only FN may go without a source.
        if (f.fileType != FileNull && f.sources.contains(QString()))
            fail(QStringLiteral("file line without a source"), f.line);
        // An FT file alone may have an empty destination.
        if (f.fileType != FileText && f.destination.isEmpty())
            fail(QStringLiteral("file line without a destination"), f.line);
        m_pkg.items.append(f);
    }

    // The file type first (FF when none is given), then what that type takes, in this order: FT
    // one text option; FR one run option, then RS or RW; FM its MIME type, then RS or RW; FF and
    // FN nothing.
    void fileOptions(PkgItem& f) {
        bool haveType = false;
        // The names seen so far: of any first option, and of each kind. They are kept as text
        // because TC and RI have the value 0 and leave no trace in the details.
        QString first, textName, runName, flagName;
        // Kept apart from the details, where RS and RW are mixed in. FR without a run option
        // counts as RI, so neither needs RW, while RR (1) and RB (2) do: "FR,RR" is refused and
        // "FR,RR,RW" passes.
        std::uint32_t run = 0; // RI
        while (eat(u",")) {
            const Token option = word("a file option");
            const auto o = std::find_if(
                std::begin(kFileOptions), std::end(kFileOptions), [&](const FileOption& o) {
                    return is(option.text, o.shortName) || is(option.text, o.longName);
                });
            if (o == std::end(kFileOptions))
                fail(QStringLiteral("unknown file option %1").arg(option.shown()), option.line);
            const QString name = option.text.toString().toUpper();
            // Admits one option per kind. Spellings are compared, so "TS,TS" is reported as given
            // twice and "TS,TEXTSKIP" as excluding each other; both are refused.
            auto once = [&](QString& seen) {
                if (seen == name)
                    fail(QStringLiteral("%1 given twice").arg(name), option.line);
                if (!seen.isEmpty())
                    fail(QStringLiteral("%1 and %2 exclude each other").arg(seen, name),
                         option.line);
                seen = name;
            };
            switch (o->kind) {
            case OptionKind::Type:
                if (haveType)
                    fail(QStringLiteral("more than one file type"), option.line);
                // `first` set while haveType is false means that a detail came ahead of its type,
                // as in "RI,FR".
                if (!first.isEmpty())
                    fail(QStringLiteral("the file type %1 must come before %2").arg(name, first),
                         option.line);
                haveType = true;
                f.fileType = o->value;
                // The MIME type follows FM, with or without a comma between.
                if (f.fileType == FileMime) {
                    // Without this the comma in FM,"text/plain" would be taken by the loop, which
                    // would then refuse the string for not being an option word.
                    eat(u",");
                    const int line = m_lx.peek().line;
                    f.mimeType = string("the MIME type after FM");
                    if (!isLatin1(f.mimeType))
                        fail(QStringLiteral("the MIME type \"%1\" holds a character beyond "
                                            "Latin-1, which a SIS cannot store")
                                 .arg(excerpt(f.mimeType)),
                             line);
                }
                break;
            case OptionKind::Text:
                once(textName);
                f.details |= o->value;
                break;
            case OptionKind::Run:
                once(runName);
                if (!flagName.isEmpty())
                    fail(QStringLiteral("%1 must come before %2").arg(name, flagName), option.line);
                run = o->value;
                f.details |= o->value;
                break;
            case OptionKind::Flag:
                once(flagName);
                f.details |= o->value;
                break;
            }
            if (first.isEmpty())
                first = name;
        }
        // Checked after the loop, so that a detail given with no type at all is refused as well,
        // FF then being the type.
        if (!textName.isEmpty() && f.fileType != FileText)
            fail(QStringLiteral("option %1 needs FT").arg(textName), f.line);
        if (!runName.isEmpty() && f.fileType != FileRun)
            fail(QStringLiteral("option %1 needs FR").arg(runName), f.line);
        if (!flagName.isEmpty() && f.fileType != FileRun && f.fileType != FileMime)
            fail(QStringLiteral("option %1 needs FR or FM").arg(flagName), f.line);
        // A program run at removal is waited for; the SDK's tool refuses it otherwise.
        if (f.fileType == FileRun && run != 0 && !(f.details & kRunWaitEnd))
            fail(QStringLiteral("option %1 needs RW (a program run at removal is waited for)")
                     .arg(runName),
                 f.line);
        // Tells an explicit TC from no text option, as both leave the details at 0.
        f.textOption = !textName.isEmpty();
    }

    static bool isLatin1(QStringView text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    }

    // Reads @"name.sis",(0xUID). The UID is stored in the details, and there is neither a
    // destination nor any file option.
    void component() {
        PkgItem f;
        f.line = m_lx.take().line;
        fileListEntry(f.line);
        perLanguageSeen();
        f.fileType = FileComponent;
        f.sources.append(string("the embedded SIS file's name"));
        if (!f.sources.first().endsWith(QLatin1String(".sis"), Qt::CaseInsensitive))
            fail(QStringLiteral("the embedded file \"%1\" is not named .sis")
                     .arg(excerpt(f.sources.first())),
                 f.line);
        need(u",");
        f.details = uid();
        m_pkg.items.append(f);
    }

    // Reads !({"text" ...},{"text" ...}): one braced group per option, each holding that option's
    // text in every language. The whole line becomes a single record.
    void options() {
        PkgItem o;
        o.line = m_lx.take().line;
        o.record = RecordOptions;
        fileListEntry(o.line);
        perLanguageSeen();
        need(u"(");
        do {
            const int line = m_lx.peek().line;
            o.options.append(strings("an option's text"));
            perLanguage(o.options.last(), "option text", "option texts", line);
            // Tested after the append, so option 128 passes and option 129 is refused.
            if (o.options.size() > kMaxOptions)
                fail(QStringLiteral("more than %1 options").arg(kMaxOptions), line);
        } while (eat(u","));
        need(u")");
        m_pkg.items.append(o);
    }

    // +(key=value,...): each pair a capability record.
    void capabilities() {
        const int line = m_lx.take().line;
        afterHeader("the capabilities", line);
        if (!m_blocks.empty())
            fail(QStringLiteral("a capability line cannot stand inside IF"), line);
        need(u"(");
        do {
            PkgCapability c;
            c.key = number("a capability's key", 32);
            need(u"=");
            c.value = number("a capability's value", 32);
            m_pkg.capabilities.append(c);
        } while (eat(u","));
        need(u")");
    }

    void signature() {
        PkgSignature s;
        s.line = m_lx.take().line;
        if (m_pkg.signature)
            fail(QStringLiteral("a second signature line"), s.line);
        s.keyFile = string("the key file");
        need(u",");
        s.certificateFile = string("the certificate file");
        if (eat(u",")) {
            const Token key = word("KEY=\"password\"");
            if (!key.isWord("KEY"))
                fail(QStringLiteral("unknown signature option %1").arg(key.shown()), key.line);
            need(u"=");
            // The password is read past and not kept; only the two file names go into the
            // PkgSignature.
            string("the key's password");
        }
        m_pkg.signature = s;
    }

    // Each keyword becomes a record of its own in the item list, and only the order of the records
    // shows which files a branch holds. m_blocks serves to check the nesting and is not part of
    // the result.
    void condition() {
        const Token t = m_lx.take();
        PkgItem c;
        c.line = t.line;
        fileListEntry(c.line);
        if (t.isWord("IF")) {
            c.record = RecordIf;
            c.condition = expression(0);
            m_blocks.push_back({t.line, false});
        } else if (t.isWord("ENDIF")) {
            c.record = RecordEndIf;
            if (m_blocks.empty())
                fail(QStringLiteral("ENDIF without IF"), t.line);
            m_blocks.pop_back();
        } else {
            const bool isElse = t.isWord("ELSE");
            c.record = isElse ? RecordElse : RecordElseIf;
            const char* name = isElse ? "ELSE" : "ELSEIF";
            if (m_blocks.empty())
                fail(QStringLiteral("%1 without IF").arg(QLatin1String(name)), t.line);
            if (m_blocks.back().sawElse)
                fail(QStringLiteral("%1 after ELSE").arg(QLatin1String(name)), t.line);
            // For ELSEIF this keeps the flag false, so more branches may follow; after ELSE only
            // ENDIF can close the block.
            m_blocks.back().sawElse = isElse;
            if (!isElse)
                c.condition = expression(0);
        }
        m_pkg.items.append(c);
    }

    // expression := relation { (AND | OR) relation }; AND and OR are equal and group from the
    // left. relation := unary [ op unary ]. unary := NOT unary | primary.
    PkgExpr expression(int depth) {
        PkgExpr left = relation(depth + 1);
        for (;;) {
            const Token& t = m_lx.peek();
            // Worked out before take(), because `t` refers to the lookahead, which then becomes
            // the next token.
            const bool isAnd = t.isWord("AND");
            if (!isAnd && !t.isWord("OR"))
                return left;
            const int line = m_lx.take().line;
            PkgExpr node{isAnd ? ExprAnd : ExprOr, 0, {}, {}};
            // The tree so far becomes the left operand of the new node, so "a OR b AND c" is read
            // as "(a OR b) AND c".
            node.operands.push_back(std::move(left));
            node.operands.push_back(relation(depth + 1));
            left = std::move(node);
            // A long chain builds a deep tree even without parentheses.
            if (++depth > kMaxConditionDepth)
                tooDeep(line);
        }
    }
    [[noreturn]] void tooDeep(int line) {
        fail(QStringLiteral("condition nested too deeply (at most %1 levels)")
                 .arg(kMaxConditionDepth),
             line);
    }

    PkgExpr relation(int depth) {
        // Operands are unary, so NOT binds tighter than a comparison: "NOT a = b" means "(NOT a) =
        // b". At most one operator is read, and in "a = b = c" the second "=" is left over and
        // fails in the caller.
        PkgExpr left = unary(depth + 1);
        static const struct {
            const char16_t* op;
            PkgExprType type;
        } kOps[] = {{u"=", ExprEqual}, {u"<>", ExprNotEqual},       {u">", ExprGreater},
                    {u"<", ExprLess},  {u">=", ExprGreaterOrEqual}, {u"<=", ExprLessOrEqual}};
        // The order of the table does not matter: the lexer delivers "<>" or ">=" as one token and
        // eat() compares the whole of it.
        for (const auto& op : kOps) {
            if (eat(op.op)) {
                PkgExpr node{op.type, 0, {}, {}};
                node.operands.push_back(std::move(left));
                node.operands.push_back(unary(depth + 1));
                return node;
            }
        }
        return left;
    }

    PkgExpr unary(int depth) {
        // Parentheses, NOT and both sides of a comparison all pass through here, so this one test
        // stops the descent whichever way it nests.
        if (depth > kMaxConditionDepth)
            tooDeep(m_lx.peek().line);
        if (m_lx.peek().isWord("NOT")) {
            m_lx.take();
            PkgExpr node{ExprNot, 0, {}, {}};
            node.operands.push_back(unary(depth + 1));
            return node;
        }
        return primary(depth);
    }

    PkgExpr numberNode(const char* what) { return {ExprNumber, number(what, 32), {}, {}}; }

    // A function of the conditions, its name already read: its operands in parentheses and
    // separated by commas, a file name in quotes for exists, else the numbers named in `numbers`.
    PkgExpr call(PkgExprType type, std::initializer_list<const char*> numbers) {
        need(u"(");
        PkgExpr node{type, 0, {}, {}};
        if (type == ExprExists)
            node.operands.push_back({ExprString, 0, string("a file name in quotes"), {}});
        for (const char* what : numbers) {
            // A comma is due only when an operand stands before, so the first argument goes
            // without one.
            if (!node.operands.empty())
                need(u",");
            node.operands.push_back(numberNode(what));
        }
        need(u")");
        return node;
    }

    PkgExpr primary(int depth) {
        const Token& t = m_lx.peek();
        if (eat(u"(")) {
            // Parentheses leave no node of their own; the shape of the tree alone records the
            // grouping.
            PkgExpr inner = expression(depth + 1);
            need(u")");
            return inner;
        }
        if (t.kind == Token::Word && t.text[0].isDigit())
            return numberNode("number");
        if (t.kind != Token::Word)
            expected("a condition");
        // Without this test, an IF with nothing behind it would take the next statement's keyword
        // for an attribute name and report it as unknown.
        if (t.isWord("IF") || t.isWord("ELSEIF") || t.isWord("ELSE") || t.isWord("ENDIF"))
            expected("a condition");
        const Token w = m_lx.take();
        if (w.isWord("exists"))
            return call(ExprExists, {});
        if (w.isWord("devcap"))
            return call(ExprDevCap, {"number"});
        if (w.isWord("appcap"))
            return call(ExprAppCap, {"UID", "number"});
        const auto code = attribute(w.text);
        if (!code)
            fail(QStringLiteral("unknown attribute %1 in a condition").arg(w.shown()), w.line);
        return {ExprAttribute, *code, {}, {}};
    }

    // Gives the code for an attribute name, or nullopt when it is unknown. Names from the list
    // yield their index, so an entry inserted in the middle would change the code of all those
    // after it.
    static std::optional<std::uint32_t> attribute(QStringView name) {
        for (std::uint32_t i = 0; i < std::size(kHalAttributes); ++i) {
            if (is(name, kHalAttributes[i]))
                return i;
        }
        if (is(name, "Language"))
            return kAttributeLanguage;
        if (is(name, "RemoteInstall"))
            return kAttributeRemoteInstall;
        // Admits one to three characters after "Option", which is enough for 128.
        if (name.size() > 6 && name.size() <= 9 && is(name.first(6), "Option")) {
            bool ok = false;
            const int n = name.sliced(6).toInt(&ok);
            // The test for '0' leaves each option a single spelling: "Option7" gives 0x2007, while
            // "Option07" is unknown, as is "Option129".
            if (ok && name[6] != u'0' && n >= 1 && n <= kMaxOptions)
                return kAttributeOption + std::uint32_t(n);
        }
        return std::nullopt;
    }

    Lexer m_lx;
    Package m_pkg;
    bool m_haveLanguages = false, m_haveHeader = false;
    bool m_perLanguageSeen = false;
    int m_headerLine = 0;
    std::vector<Block> m_blocks;
};

} // namespace

// The code of a language name, or 0 when the table has no such name; languages() relies on that 0.
std::uint16_t languageCode(QStringView name) {
    const Language* language = languageOfSisName(name);
    return language ? language->code : 0;
}

// True when the first two bytes are a UTF-16 byte order mark of either order; anything shorter
// than two bytes has none.
bool hasUtf16Mark(QByteArrayView bytes) {
    if (bytes.size() < 2)
        return false;
    const auto b0 = std::uint8_t(bytes[0]), b1 = std::uint8_t(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

// The encoding is chosen for the text as a whole: UTF-16 when marked, else UTF-8 when all of it is
// valid, else Latin-1. A single stray 0xE9 among ASCII letters therefore makes the whole script
// Latin-1, and that byte reads as an e with an acute accent.
QString decodePkgText(QByteArrayView bytes) {
    QString text;
    if (hasUtf16Mark(bytes)) {
        QStringDecoder decoder(std::uint8_t(bytes[0]) == 0xFF ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
        text = decoder(bytes.sliced(2));
    } else {
        auto utf8 = validUtf8(bytes);
        text = utf8 ? std::move(*utf8) : QString::fromLatin1(bytes);
    }
    // A mark still in front would reach the lexer as a punctuation token, and the first statement
    // would be refused.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

common::Result<Package> parsePkg(QByteArrayView bytes) {
    const QString text = decodePkgText(bytes);
    // The Parser is constructed inside the try block because its lexer scans the first token at
    // once, and a script that opens with an unclosed string throws there. `text` stands outside,
    // as the parser's tokens point into it.
    try {
        Parser parser(text);
        return parser.run();
    } catch (const ParseError& e) {
        return common::scriptError(e.message, e.line);
    }
}

} // namespace sdk
