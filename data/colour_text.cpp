/*
 * Converts colour texts from the settings file to QColor and back. Texts starting with "cl" are
 * looked up by name, first in the standard table and then in the system table. Other texts are
 * parsed as "$" or "0x" hex, or as a decimal number, and then decoded as a 0x00BBGGRR value, a
 * system colour index or one of the two special values. A system colour comes from the running
 * QGuiApplication's palette when its entry has a role, else from the table's fixed fallback. The
 * three setting readers wrap colourFromText, each with its own fallback colour.
 */
#include "data/colour_text.h"

#include "data/ini_file.h"

#include <QGuiApplication>
#include <QPalette>

#include <iterator>

namespace velkin {

namespace {

// Colour values in the settings' byte order: 0x00BBGGRR.
using Bgr = quint32;

// A named colour from the fixed palette. Some values appear under two names: clGray and clDkGray
// share 0x808080, and clSilver and clLtGray share 0xC0C0C0.
struct StandardColour {
    const char16_t* name;
    Bgr value;
};

// In this order colourToText prefers clGray and clSilver to their aliases.
constexpr StandardColour kStandardColours[] = {
    {u"clBlack", 0x000000},      {u"clMaroon", 0x000080},   {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},      {u"clNavy", 0x800000},     {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},       {u"clGray", 0x808080},     {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},        {u"clLime", 0x00FF00},     {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},       {u"clFuchsia", 0xFF00FF},  {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},      {u"clMoneyGreen", 0xC0DCC0}, {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},      {u"clMedGray", 0xA4A0A0},  {u"clLtGray", 0xC0C0C0},
    {u"clDkGray", 0x808080},
};

// System colours: stored as 0xFF000000 + the system colour index. They take
// the application palette's colour where it has a counterpart, otherwise
// the usual desktop default.
struct SystemColour {
    const char16_t* name;
    int index;
    QPalette::ColorRole role;
    Bgr fallback;
};

// Entries are found by name, or by index for stored values. Indexes run 0 to 30 with 25 absent, so
// a stored index of 25, or one above 30, gives no colour. clNone and clDefault carry index -1,
// which no stored low byte can equal, so they are reached only by name or by their own values.
constexpr SystemColour kSystemColours[] = {
    {u"clScrollBar", 0, QPalette::NoRole, 0xC8C8C8},
    {u"clBackground", 1, QPalette::NoRole, 0x000000},
    {u"clActiveCaption", 2, QPalette::NoRole, 0xD1B499},
    {u"clInactiveCaption", 3, QPalette::NoRole, 0xDBCDBF},
    {u"clMenu", 4, QPalette::Window, 0xF0F0F0},
    {u"clWindow", 5, QPalette::Base, 0xFFFFFF},
    {u"clWindowFrame", 6, QPalette::NoRole, 0x646464},
    {u"clMenuText", 7, QPalette::WindowText, 0x000000},
    {u"clWindowText", 8, QPalette::Text, 0x000000},
    {u"clCaptionText", 9, QPalette::NoRole, 0x000000},
    {u"clActiveBorder", 10, QPalette::NoRole, 0xB4B4B4},
    {u"clInactiveBorder", 11, QPalette::NoRole, 0xFCF7F4},
    {u"clAppWorkSpace", 12, QPalette::Dark, 0xABABAB},
    {u"clHighlight", 13, QPalette::Highlight, 0xD77800},
    {u"clHighlightText", 14, QPalette::HighlightedText, 0xFFFFFF},
    {u"clBtnFace", 15, QPalette::Button, 0xF0F0F0},
    {u"clBtnShadow", 16, QPalette::Dark, 0xA0A0A0},
    {u"clGrayText", 17, QPalette::PlaceholderText, 0x6D6D6D},
    {u"clBtnText", 18, QPalette::ButtonText, 0x000000},
    {u"clInactiveCaptionText", 19, QPalette::NoRole, 0x000000},
    {u"clBtnHighlight", 20, QPalette::Light, 0xFFFFFF},
    {u"cl3DDkShadow", 21, QPalette::Shadow, 0x696969},
    {u"cl3DLight", 22, QPalette::Midlight, 0xE3E3E3},
    {u"clInfoText", 23, QPalette::ToolTipText, 0x000000},
    {u"clInfoBk", 24, QPalette::ToolTipBase, 0xE1FFFF},
    {u"clHotLight", 26, QPalette::Link, 0xCC6600},
    {u"clGradientActiveCaption", 27, QPalette::NoRole, 0xEAD1B9},
    {u"clGradientInactiveCaption", 28, QPalette::NoRole, 0xF2E4D7},
    {u"clMenuHighlight", 29, QPalette::Highlight, 0xD77800},
    {u"clMenuBar", 30, QPalette::Window, 0xF0F0F0},
    // Not system colours, but stored as such values and shown like them.
    {u"clNone", -1, QPalette::NoRole, 0xFFFFFF},
    {u"clDefault", -1, QPalette::Base, 0xFFFFFF},
};

// A top byte of all ones marks a stored system colour; its low byte is then the index.
constexpr Bgr kSystemColourFlag = 0xFF000000;
// clNone's stored value. Its top byte is not all ones, so colourFromValue must test for it, and
// for kDefaultValue, before the system-colour check.
constexpr Bgr kNoneValue = 0x1FFFFFFF;
constexpr Bgr kDefaultValue = 0x20000000;

// Reads the low three bytes as red, green and blue, and ignores the top byte. Example: 0xC08000
// gives red 0x00, green 0x80 and blue 0xC0.
QColor fromBgr(Bgr value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The inverse of fromBgr. Alpha is dropped and the top byte is always 0, so the result never reads
// as a system colour.
Bgr toBgr(const QColor& colour)
{
    return Bgr(colour.red()) | Bgr(colour.green()) << 8 | Bgr(colour.blue()) << 16;
}

// The palette is asked only when the application object is a QGuiApplication. Under a plain
// QCoreApplication, or with no application at all, and for NoRole entries, the fixed fallback is
// used.
QColor resolve(const SystemColour& colour)
{
    if (colour.role != QPalette::NoRole
        && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return QGuiApplication::palette().color(QPalette::Active, colour.role);
    }
    return fromBgr(colour.fallback);
}

// Case-insensitive linear search of the system table; the first match wins.
const SystemColour* systemColourNamed(QStringView name)
{
    for (const auto& colour : kSystemColours) {
        if (name.compare(QStringView(colour.name), Qt::CaseInsensitive) == 0)
            return &colour;
    }
    return nullptr;
}

// Standard names are tried before system names, and matching ignores letter case. Example:
// "clblue" matches clBlue 0xFF0000 and gives QColor(0, 0, 255).
std::optional<QColor> colourNamed(QStringView name)
{
    for (const auto& colour : kStandardColours) {
        if (name.compare(QStringView(colour.name), Qt::CaseInsensitive) == 0)
            return fromBgr(colour.value);
    }
    if (const SystemColour* colour = systemColourNamed(name))
        return resolve(*colour);
    return std::nullopt;
}

// Example: the decimal text -16777201 arrives here as 0xFF00000F. Its top byte is all ones and its
// index is 15, so it resolves as clBtnFace, through the palette's Button role.
std::optional<QColor> colourFromValue(Bgr value)
{
    if (value == kNoneValue)
        return resolve(*systemColourNamed(u"clNone"));
    if (value == kDefaultValue)
        return resolve(*systemColourNamed(u"clDefault"));
    if ((value & kSystemColourFlag) == kSystemColourFlag) {
        const int index = int(value & 0xFF);
        for (const auto& colour : kSystemColours) {
            if (colour.index == index)
                return resolve(colour);
        }
        return std::nullopt;
    }
    // Any other top byte is discarded, so 0x01FF0000 reads as blue.
    return fromBgr(value & 0xFFFFFF);
}

// Text with a "$" or "0x" prefix is parsed as unsigned hex. Anything else is parsed as a signed
// decimal and reinterpreted bit for bit, so "-16777201" becomes 0xFF00000F. Text that fails to
// parse gives nullopt.
std::optional<Bgr> parseNumber(const QString& text)
{
    bool ok = false;
    Bgr value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toUInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toUInt(&ok, 16);
    else
        value = Bgr(text.toInt(&ok, 10)); // negative numbers are system colours
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

// An unknown "cl" name fails outright; it is never retried as a number.
std::optional<QColor> colourFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        return colourNamed(trimmed);
    if (const auto value = parseNumber(trimmed))
        return colourFromValue(*value);
    return std::nullopt;
}

// The first matching standard name wins, so 0x808080 becomes "clGray" rather than "clDkGray". Any
// other colour becomes six hex digits after "$00", upper-cased: QColor(0, 128, 192) becomes
// "$00C08000".
QString colourToText(const QColor& colour)
{
    const Bgr value = toBgr(colour);
    for (const auto& standard : kStandardColours) {
        if (standard.value == value)
            return QString::fromUtf16(standard.name);
    }
    return QStringLiteral("$00%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

// Part names are compared with letter case, so "r" gives 0.
int getRGB(const QColor& colour, const QString& part)
{
    if (part == QLatin1String("R"))
        return colour.red();
    if (part == QLatin1String("G"))
        return colour.green();
    if (part == QLatin1String("B"))
        return colour.blue();
    return 0;
}

// A missing key goes straight to the fallback of 0xC08000, which is red 0, green 128 and blue 192.
// An unreadable value falls back to the same colour.
QColor selectionColour(const QString& settingValue)
{
    const QColor fallback = fromBgr(0xC08000);
    if (settingValue == kMissingValue)
        return fallback;
    return colourFromText(settingValue).value_or(fallback);
}

// The fallback follows the palette's Base role when a GUI application runs, and is white
// otherwise.
QColor gridBackgroundColour(const QString& settingValue)
{
    const QColor fallback = resolve(*systemColourNamed(u"clWindow"));
    if (settingValue == kMissingValue)
        return fallback;
    return colourFromText(settingValue).value_or(fallback);
}

// This dereferences the parse of the missing-value text, so that text must always parse as a
// colour.
QColor todayRowColour(const QString& settingValue)
{
    // An unreadable value is treated like a missing one.
    return colourFromText(settingValue).value_or(*colourFromText(kMissingValue));
}

} // namespace velkin
