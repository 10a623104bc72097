/*
 * Turns a look number into a ready style sheet. loadSkin reads the shared template and the look's
 * own resource file. composeStyleSheet splits the look's source into @variable definitions and
 * extra rules, then substitutes the variables into both. The resulting SkinLook keeps the
 * variables so that colours can be read back. The other functions map numbers to menu names and
 * menu order, and convert the number stored under [vclSkins] skinIndex to and from text.
 */
#include "app/skins.h"

#include "data/app_context.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace velkin {

namespace {

const QString kSection = QStringLiteral("vclSkins");
const QString kKey = QStringLiteral("skinIndex");

// An unreadable resource gives empty text rather than an error, so loadSkin still returns a look
// built from whatever could be read.
QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString skinName(int number)
{
    static const char16_t* const names[kSkinCount] = {
        u"简约风格", u"苹果风格", u"MSN风格", u"优雅风格", u"默认风格",
        u"家园风格", u"和谐风格", u"金属风格", u"IE风格"};
    if (number < 0 || number >= kSkinCount)
        return {};
    return QString::fromUtf16(names[number]);
}

QList<int> skinMenuOrder()
{
    return {4, 0, 1, 2, 3, 5, 6, 7, 8};
}

int skinIndexFromSetting(const QString& value)
{
    if (value == kMissingValue)
        return kDefaultSkin;
    bool ok = false;
    // Surrounding spaces are ignored: " 7 " gives 7, while "9" and "abc" both give -1.
    const int number = value.trimmed().toInt(&ok);
    return ok && number >= 0 && number < kSkinCount ? number : -1;
}

int savedSkinIndex(const AppContext& ctx)
{
    return skinIndexFromSetting(ctx.settings().GetIniValue(kSection, kKey));
}

bool saveSkinIndex(AppContext& ctx, int number)
{
    return ctx.settings().setIniValue(kSection, kKey, QString::number(number));
}

QColor SkinLook::colour(const QString& variable) const
{
    const QString value = variables.value(variable);
    // An absent variable reads as empty text, which is not a valid colour name, so it yields an
    // invalid QColor.
    return QColor::isValidColorName(value) ? QColor::fromString(value) : QColor();
}

QString composeStyleSheet(const QString& templateText, const QString& lookSource,
                          QHash<QString, QString>* variables)
{
    // Only a whole line of the form "@name: value;" is a definition, so "@border: #888;" stores
    // border as "#888". A line with text after the final semicolon goes to the extra rules
    // unchanged.
    static const QRegularExpression definition(
        QStringLiteral(R"(^\s*@([A-Za-z][\w-]*)\s*:\s*(.*?)\s*;\s*$)"));
    QHash<QString, QString> values;
    QStringList extraRules;
    for (const QString& line : lookSource.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = definition.match(line);
        if (m.hasMatch())
            values.insert(m.captured(1), m.captured(2));
        else
            extraRules << line;
    }
    QStringList names = values.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const auto substitute = [&](QString text) {
        for (const QString& name : names)
            text.replace(QLatin1Char('@') + name, values.value(name));
        return text;
    };
    // A value may name another variable ("@menu-border: @border;").
    for (int pass = 0; pass < 4; ++pass) {
        for (auto it = values.begin(); it != values.end(); ++it)
            it.value() = substitute(it.value());
    }
    const QString sheet =
        substitute(templateText + QLatin1Char('\n') + extraRules.join(QLatin1Char('\n')));
    if (variables)
        *variables = values;
    return sheet;
}

std::optional<SkinLook> loadSkin(int number)
{
    if (number < 0 || number >= kSkinCount)
        return std::nullopt;
    SkinLook look;
    look.number = number;
    look.name = skinName(number);
    look.styleSheet = composeStyleSheet(resourceText(QStringLiteral(":/skins/base.qss")),
                                        resourceText(QStringLiteral(":/skins/skin_%1.qss").arg(number)),
                                        &look.variables);
    return look;
}

} // namespace velkin
