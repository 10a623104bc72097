#pragma once

#include <QString>

#include <Qt>

namespace velkin {

// The hide hot key as the settings file stores it ([HotKey] showHotKey):
// optional "Shift+", "Ctrl+", "Alt+" followed by a key name, e.g. "Ctrl+Alt+H"
// or "F8".

// The shortcut value of the text: the key's virtual-key code in the low
// byte plus 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt; 0 for a
// text that names no known key.
int shortCutValue(const QString& text);

// getHotKey(text, 1): the modifiers of the text (Alt 1, Ctrl 2, Shift 4,
// added up). getHotKey(text, 2): the key's virtual-key code when it can
// serve as a global hot key (digits, letters, F1-F12, arrows, Home, End,
// Ins, Del), else 0. Any other second argument gives 0.
int getHotKey(const QString& text, int part);

// The shortcut text of a key pressed with modifiers (Qt's key code), as the
// hot-key box shows it; "" for a key the text cannot name or a modifier
// pressed alone.
QString shortcutTextOfKey(int qtKey, Qt::KeyboardModifiers modifiers);

// Modifier bits of getHotKey(text, 1).
inline constexpr int kHotKeyAlt = 1;
inline constexpr int kHotKeyCtrl = 2;
inline constexpr int kHotKeyShift = 4;

// True when a hot key registered with these parts is the one the settings
// name now (a key changed in the settings stops hiding until the next start).
bool hotKeyMatches(int modifiers, int key, const QString& settingText);

} // namespace velkin
