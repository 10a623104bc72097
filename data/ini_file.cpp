#include "data/ini_file.h"

#include "data/prompter.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace velkin {

namespace {

// One state of the file on disk. The change time moves on every write, even
// when a writer puts the modification time back.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

// File times are coarse: a change made shortly before a read can share its
// time with the next change. Such a read is not trusted for later reads.
constexpr qint64 kTimestampSlackNs = 2'000'000'000;

qint64 nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

QString decodeLine(const QByteArray& line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    if (!utf8.hasError())
        return text;
    // Settings carried over from older installs are in GBK.
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    return gbk.isValid() ? QString(gbk.decode(line)) : text;
}

// Line by line, so that one damaged line costs only itself and a file that
// mixes both encodings reads whole.
QString decodeSettings(const QByteArray& bytes)
{
    QString text;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        text += decodeLine(bytes.sliced(start, end - start));
        start = end;
    }
    return text;
}

struct IniText {
    QStringList lines;
    QString eol = QStringLiteral("\n");
};

IniText splitLines(const QString& text)
{
    IniText ini;
    if (text.contains(QLatin1String("\r\n")))
        ini.eol = QStringLiteral("\r\n");
    ini.lines = text.split(QLatin1Char('\n'));
    for (QString& line : ini.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty())
        ini.lines.removeLast();
    return ini;
}

QString joinLines(const IniText& ini)
{
    QString text;
    for (const QString& line : ini.lines)
        text += line + ini.eol;
    return text;
}

struct IniLine {
    enum class Kind { Section, Entry, Other, Comment };
    Kind kind = Kind::Other;
    QString name; // section or key name, case folded
    QString value;
};

IniLine classify(const QString& line)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return {IniLine::Kind::Comment, {}, {}};
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {};
        return {IniLine::Kind::Section, text.mid(1, close - 1).trimmed().toLower(), {}};
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return {};
    return {IniLine::Kind::Entry, text.left(equals).trimmed().toLower(),
            text.mid(equals + 1).trimmed()};
}

QString lookupKey(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QChar(u'\0') + key.trimmed().toLower();
}

// A line break inside a value would start a new line of the file.
QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Replaces the first entry that a read would find; otherwise adds the key at
// the end of the first matching section, or adds the section at the end.
void putValue(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString wantedSection = section.trimmed().toLower();
    const QString wantedKey = key.trimmed().toLower();
    const QString entry = key.trimmed() + QLatin1Char('=') + singleLine(value);

    int matchingSections = 0;
    bool inWanted = false;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine line = classify(lines.at(i));
        switch (line.kind) {
        case IniLine::Kind::Section:
            inWanted = line.name == wantedSection;
            if (inWanted && ++matchingSections == 1)
                insertAt = i + 1;
            break;
        case IniLine::Kind::Entry:
            if (inWanted && line.name == wantedKey) {
                lines[i] = entry;
                return;
            }
            [[fallthrough]];
        case IniLine::Kind::Other:
            if (inWanted && matchingSections == 1)
                insertAt = i + 1;
            break;
        case IniLine::Kind::Comment:
            break;
        }
    }
    if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    } else {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
    }
}

} // namespace

struct IniFile::Snapshot {
    FileStamp stamp;
    bool trusted = false;
    // lookupKey -> value; the first occurrence wins.
    QHash<QString, QString> values;
};

IniFile::IniFile(QString path, Prompter* prompter) : path_(std::move(path)), prompter_(prompter)
{
}

std::shared_ptr<const IniFile::Snapshot> IniFile::currentSnapshot() const
{
    const qint64 checkedAt = nowNs();
    const std::optional<FileStamp> stamp = stampOf(path_);
    if (!stamp) {
        snapshot_.reset();
        return nullptr;
    }
    if (snapshot_ && snapshot_->trusted && snapshot_->stamp == *stamp)
        return snapshot_;

    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        snapshot_.reset();
        return nullptr;
    }
    auto fresh = std::make_shared<Snapshot>();
    fresh->stamp = *stamp;
    fresh->trusted = checkedAt - std::max(stamp->modifiedNs, stamp->changedNs) > kTimestampSlackNs;

    bool inSection = false;
    QString section;
    for (const QString& text : splitLines(decodeSettings(file.readAll())).lines) {
        const IniLine line = classify(text);
        if (line.kind == IniLine::Kind::Section) {
            inSection = true;
            section = line.name;
        } else if (line.kind == IniLine::Kind::Entry && inSection) {
            const QString key = section + QChar(u'\0') + line.name;
            if (!fresh->values.contains(key))
                fresh->values.insert(key, line.value);
        }
    }
    snapshot_ = fresh;
    return snapshot_;
}

QString IniFile::GetIniValue(const QString& section, const QString& key) const
{
    const auto snapshot = currentSnapshot();
    if (!snapshot)
        return kMissingValue;
    return snapshot->values.value(lookupKey(section, key), kMissingValue);
}

bool IniFile::setIniValue(const QString& section, const QString& key, const QString& value)
{
    snapshot_.reset();

    IniText ini;
    if (QFileInfo::exists(path_)) {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
            reportWriteFailure();
            return false;
        }
        ini = splitLines(decodeSettings(file.readAll()));
    }
    putValue(ini.lines, section, key, value);

    // Written aside and renamed over the file, so a crash or a full disk
    // leaves the old file whole. Always UTF-8, which also converts a GBK file.
    if (!writeWholeFile(path_, joinLines(ini).toUtf8())) {
        reportWriteFailure();
        return false;
    }
    return true;
}

void IniFile::reportWriteFailure() const
{
    if (!prompter_)
        return;
    const QString fileName = QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath());
    prompter_->error(kSystemTitle, QStringLiteral("Unable to write to %1").arg(fileName));
}

QString isNull(const QString& data, const QString& sentinel, const QString& fallback)
{
    return data == sentinel ? fallback : data;
}

} // namespace velkin
