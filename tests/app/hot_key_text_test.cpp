#include "platform/hot_key_text.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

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
    EXPECT_EQ(getHotKey(QStringLiteral("Ctrl+Alt+H"), 0), 0);
    EXPECT_EQ(getHotKey(QStringLiteral("Ctrl+Alt+H"), 3), 0);
}

TEST(ShortCutValue, AddsModifierFlagsToTheKeyCode)
{
    EXPECT_EQ(shortCutValue(QStringLiteral("Shift+Ctrl+Alt+F8")), 0x77 | 0x2000 | 0x4000 | 0x8000);
    EXPECT_EQ(shortCutValue(QStringLiteral("PgDn")), 0x22);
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
