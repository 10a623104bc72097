/*
 * Translates between the hot-key text in the settings and numeric key codes. shortCutValue strips
 * the modifier prefixes and looks up the key with keyCode. getHotKey splits that value into
 * modifier bits and a key that can serve as a global hot key, and hotKeyMatches compares both with
 * a registered key. shortcutTextOfKey goes the other way and names a Qt key press with keyName.
 */
#include "platform/hot_key_text.h"

#include <iterator>

namespace velkin {

namespace {

constexpr int kShiftFlag = 0x2000;
constexpr int kCtrlFlag = 0x4000;
constexpr int kAltFlag = 0x8000;

struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey kNamedKeys[] = {
    {"BkSp", 0x08}, {"Tab", 0x09},   {"Esc", 0x1B},  {"Enter", 0x0D}, {"Space", 0x20},
    {"PgUp", 0x21}, {"PgDn", 0x22},  {"End", 0x23},  {"Home", 0x24},  {"Left", 0x25},
    {"Up", 0x26},   {"Right", 0x27}, {"Down", 0x28}, {"Ins", 0x2D},   {"Del", 0x2E},
};

struct Modifier {
    const char* prefix;
    int flag;
};

constexpr Modifier kModifiers[] = {
    {"Shift+", kShiftFlag}, {"Ctrl+", kCtrlFlag}, {"Alt+", kAltFlag}};

int keyCode(const QString& name)
{
    if (name.size() == 1) {
        // Single characters are case-insensitive; a letter or digit uses its uppercase character
        // code, so "h" gives 0x48.
        const QChar c = name.at(0).toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return c.unicode();
        return 0;
    }
    // F1 to F12 map to 0x70 upward, so "F10" gives 0x79; "F01", "F0" and "F13" fall through and
    // name no key.
    if (name.size() >= 2 && name.at(0).toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12 && !name.mid(1).startsWith(QLatin1Char('0')))
            return 0x70 + n - 1;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return key.code;
    }
    return 0;
}

bool grabbable(int code)
{
    return (code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A)
           || (code >= 0x70 && code <= 0x7B) || (code >= 0x25 && code <= 0x28) || code == 0x24
           || code == 0x23 || code == 0x2D || code == 0x2E || code == 0x2A || code == 0x3D
           || code == 0x5C;
}

// Qt's keys with a name in the shortcut text.
struct QtNamedKey {
    int qtKey;
    const char* name;
};

// Return and Enter both read "Enter", which matches the single Enter entry of kNamedKeys.
constexpr QtNamedKey kQtNamedKeys[] = {
    {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Tab, "Tab"},     {Qt::Key_Escape, "Esc"},
    {Qt::Key_Return, "Enter"},   {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"},
    {Qt::Key_PageUp, "PgUp"},    {Qt::Key_PageDown, "PgDn"}, {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},      {Qt::Key_Left, "Left"},   {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},    {Qt::Key_Down, "Down"},   {Qt::Key_Insert, "Ins"},
    {Qt::Key_Delete, "Del"},
};

QString keyName(int qtKey)
{
    // Qt's codes for A-Z and 0-9 are their ASCII characters, so the code itself gives the name.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return QString(QChar(qtKey));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    for (const QtNamedKey& key : kQtNamedKeys) {
        if (key.qtKey == qtKey)
            return QLatin1String(key.name);
    }
    return {};
}

} // namespace

QString shortcutTextOfKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const QString name = keyName(qtKey);
    if (name.isEmpty())
        return {};
    QString text;
    // Modifiers are written in the order Shift, Ctrl, Alt, the same order as kModifiers.
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("Shift+");
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("Alt+");
    return text + name;
}

int shortCutValue(const QString& text)
{
    QString rest = text.trimmed();
    int flags = 0;
    bool found = true;
    // Prefixes are stripped in any order and case until none is left. For example, "alt+Ctrl+H"
    // gives 0x8000 | 0x4000 | 0x48 = 0xC048; a repeated prefix adds nothing.
    while (found) {
        found = false;
        for (const Modifier& m : kModifiers) {
            const QLatin1String prefix(m.prefix);
            if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
                flags |= m.flag;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    const int code = keyCode(rest);
    // An unknown key makes the whole value 0, whatever modifiers came before it.
    return code == 0 ? 0 : code | flags;
}

int getHotKey(const QString& text, int part)
{
    const int value = shortCutValue(text);
    // For "Ctrl+Alt+H", part 1 gives 3 (Alt 1 plus Ctrl 2) and part 2 gives 0x48.
    if (part == 1) {
        int modifiers = 0;
        if (value & kAltFlag)
            modifiers |= kHotKeyAlt;
        if (value & kCtrlFlag)
            modifiers |= kHotKeyCtrl;
        if (value & kShiftFlag)
            modifiers |= kHotKeyShift;
        return modifiers;
    }
    if (part == 2) {
        const int code = value & 0xFF;
        return grabbable(code) ? code : 0;
    }
    return 0;
}

bool hotKeyMatches(int modifiers, int key, const QString& settingText)
{
    // key != 0 stops a setting that names no grabbable key from matching a registration whose key
    // is 0.
    return key != 0 && modifiers == getHotKey(settingText, 1) && key == getHotKey(settingText, 2);
}

} // namespace velkin
