/*
 * Checks the conversions between hot-key text and key values. getHotKey splits a text such as
 * "Ctrl+Alt+H" into a modifier mask (part 1) or a key code (part 2), and shortCutValue merges both
 * into one shortcut number. hotKeyMatches compares a registered pair with the text the settings
 * hold now. shortcutTextOfKey names a Qt key press in the same text form, and every non-empty name
 * it gives must read back through shortCutValue.
 */
#include "platform/hot_key_text.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// One parameter set: a text, plus the modifier mask and key code getHotKey should give for it.
struct HotKeyCase {
    const char* text;
    int modifiers;
    int key;
};

class GetHotKeyTest : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(GetHotKeyTest, GivesModifiersAndGrabbableKey)
{
    const HotKeyCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(getHotKey(text, 1), c.modifiers) << c.text;
    EXPECT_EQ(getHotKey(text, 2), c.key) << c.text;
}

// The cases fix the mask bits as Alt 1, Ctrl 2 and Shift 4. Letters and digits give their
// uppercase character code, and modifier names match in any case, so "ctrl+h" gives 2 and 0x48.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetHotKeyTest,
    ::testing::Values(HotKeyCase{"F8", 0, 0x77}, HotKeyCase{"Ctrl+Alt+H", 3, 0x48},
                      HotKeyCase{"Shift+F12", 4, 0x7B}, HotKeyCase{"7", 0, 0x37},
                      HotKeyCase{"Shift+Ctrl+Alt+A", 7, 0x41}, HotKeyCase{"ctrl+h", 2, 0x48},
                      HotKeyCase{"Alt+Home", 1, 0x24}, HotKeyCase{"Del", 0, 0x2E},
                      HotKeyCase{"Left", 0, 0x25},
                      // Known keys that cannot serve as hot keys keep their modifiers only.
                      HotKeyCase{"Ctrl+Space", 2, 0}, HotKeyCase{"Enter", 0, 0},
                      // Unknown texts give nothing.
                      HotKeyCase{"Ctrl+Foo", 0, 0}, HotKeyCase{"F13", 0, 0}, HotKeyCase{"F0", 0, 0},
                      HotKeyCase{"99999", 0, 0}, HotKeyCase{"", 0, 0}));

TEST(GetHotKey, OtherPartsGiveZero)
{
    // Only parts 1 and 2 exist; any other part number gives 0.
    EXPECT_EQ(getHotKey(QStringLiteral("Ctrl+Alt+H"), 0), 0);
    EXPECT_EQ(getHotKey(QStringLiteral("Ctrl+Alt+H"), 3), 0);
}

TEST(ShortCutValue, AddsModifierFlagsToTheKeyCode)
{
    EXPECT_EQ(shortCutValue(QStringLiteral("Shift+Ctrl+Alt+F8")), 0x77 | 0x2000 | 0x4000 | 0x8000);
    EXPECT_EQ(shortCutValue(QStringLiteral("PgDn")), 0x22);
    // A modifier with no key gives 0, not the bare modifier flags.
    EXPECT_EQ(shortCutValue(QStringLiteral("Shift+")), 0);
}

TEST(HotKeyMatches, ComparesWithTheTextTheSettingsHoldNow)
{
    EXPECT_TRUE(hotKeyMatches(0, 0x77, QStringLiteral("F8")));
    EXPECT_TRUE(hotKeyMatches(3, 0x48, QStringLiteral("Ctrl+Alt+H")));
    // The key was changed in the settings after it was registered.
    EXPECT_FALSE(hotKeyMatches(0, 0x77, QStringLiteral("F9")));
    // A text that names no hot key never matches, not even "nothing".
    EXPECT_FALSE(hotKeyMatches(0, 0, QStringLiteral("99999")));
}

} // namespace

// What the hot-key box shows for a key press reads back as the same key.
TEST(ShortcutTextOfKey, NamesThePressedKeyWithItsModifiersInOrder)
{
    // Modifiers are named in the order Shift, Ctrl, Alt, whatever order the flags are combined in.
    // A lone modifier key, a shifted symbol and F13 all give no text.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } cases[] = {
        {Qt::Key_F8, Qt::NoModifier, "F8"},
        {Qt::Key_H, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+H"},
        {Qt::Key_F12, Qt::ShiftModifier, "Shift+F12"},
        {Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+Alt+A"},
        {Qt::Key_7, Qt::NoModifier, "7"},
        {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Del"},
        {Qt::Key_PageDown, Qt::NoModifier, "PgDn"},
        {Qt::Key_Enter, Qt::NoModifier, "Enter"},
        {Qt::Key_Control, Qt::ControlModifier, ""},
        {Qt::Key_Exclam, Qt::ShiftModifier, ""},
        {Qt::Key_F13, Qt::NoModifier, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = shortcutTextOfKey(c.key, c.modifiers);
        EXPECT_EQ(text, QLatin1String(c.text));
        if (!text.isEmpty()) {
            // Round trip: a key that gets a name must read back as some nonzero shortcut value.
            EXPECT_NE(shortCutValue(text), 0);
        }
    }
}
