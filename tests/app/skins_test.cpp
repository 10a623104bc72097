/*
 * Checks the skin table from several sides: each index has a name and a parsed setting value picks
 * an index, the chosen index survives a save and reload through the settings file, and every
 * loaded look is a complete, distinct style sheet whose images exist. The last test feeds
 * composeStyleSheet a template plus a look's variable text and checks how the variables are
 * resolved.
 */
#include "app/skins.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QSet>

using namespace velkin;

namespace {

TEST(Skins, NumbersAndNames)
{
    const char* names[] = {"简约风格", "苹果风格", "MSN风格", "优雅风格", "默认风格",
                           "家园风格", "和谐风格", "金属风格", "IE风格"};
    for (int n = 0; n < kSkinCount; ++n)
        EXPECT_EQ(skinName(n), QString::fromUtf8(names[n]));
    EXPECT_EQ(skinName(-1), QString());
    // The list holds nine names, so -1 and 9 both fall outside the table and give an empty string
    // rather than a name.
    EXPECT_EQ(skinName(9), QString());
}

TEST(Skins, SettingValueChoosesTheLook)
{
    // "99999" is the one out-of-range text that maps to index 4; any other value outside 0 to 8,
    // the empty string included, gives -1.
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("99999")), 4);
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("0")), 0);
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("8")), 8);
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("9")), -1);
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("-1")), -1);
    EXPECT_EQ(skinIndexFromSetting(QStringLiteral("")), -1);
}

TEST(Skins, SavedIndexRoundTripsThroughTheSettings)
{
    test::TestContext t(false);
    // With no settings file the saved index falls back to 4, the same index the "99999" setting
    // selects.
    EXPECT_EQ(savedSkinIndex(t.ctx()), 4); // no settings file yet
    ASSERT_TRUE(saveSkinIndex(t.ctx(), 7));
    // The index is stored as plain decimal text under section vclSkins, key skinIndex.
    EXPECT_EQ(t.settings().GetIniValue(QStringLiteral("vclSkins"), QStringLiteral("skinIndex")),
              QStringLiteral("7"));
    EXPECT_EQ(savedSkinIndex(t.ctx()), 7);
}

TEST(Skins, EveryLookIsCompleteAndItsOwn)
{
    QSet<QString> sheets;
    for (int n = 0; n < kSkinCount; ++n) {
        const auto look = loadSkin(n);
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(look->name, skinName(n));
        // Every variable of the shared template was given a value.
        EXPECT_FALSE(look->styleSheet.contains(QRegularExpression(QStringLiteral("@[a-z]"))))
            << n << ": " << look->styleSheet.toStdString();
        for (const char* role : {"window", "text", "base", "button", "highlight", "highlight-text",
                                 "status-link"})
            EXPECT_TRUE(look->colour(QLatin1String(role)).isValid()) << n << " " << role;
        sheets.insert(look->styleSheet);
    }
    // Inserting into a set drops duplicates, so a size equal to kSkinCount shows no two looks
    // produced the same sheet.
    EXPECT_EQ(sheets.size(), kSkinCount);
    EXPECT_FALSE(loadSkin(9).has_value());
}

// An image a look names but the program lacks is drawn as nothing: a spin
// box without arrows.
TEST(Skins, EveryImageALookNamesIsThere)
{
    static const QRegularExpression url(QStringLiteral(R"(url\(([^)]+)\))"));
    for (int n = 0; n < kSkinCount; ++n) {
        const auto look = loadSkin(n);
        ASSERT_TRUE(look.has_value());
        int images = 0;
        for (const auto& match : url.globalMatch(look->styleSheet)) {
            ++images;
            // Each url(...) argument is loaded as an image; a null image means the named file
            // could not be read.
            EXPECT_FALSE(QImage(match.captured(1)).isNull()) << n << ": " << match.captured(1).toStdString();
        }
        // Four url() references per look is the least expected, the spin boxes' up and down arrows
        // among them.
        EXPECT_GE(images, 4) << n; // the spin boxes' arrows at least
    }
}

TEST(ComposeStyleSheet, LongerNamesFirstAndVariablesMayNameVariables)
{
    QHash<QString, QString> variables;
    const QString sheet = composeStyleSheet(
        QStringLiteral("QMenu { background: @menu-bg; color: @menu; border: @edge; }"),
        QStringLiteral("@menu: red;\n@menu-bg: blue;\n@edge: 1px solid @menu;\nQLabel { color: @menu; }"),
        &variables);
    // @menu-bg must become blue rather than red followed by "-bg", and @edge's own value names
    // @menu, so it resolves to "1px solid red"; the look's non-variable line is appended after a
    // newline.
    EXPECT_EQ(sheet, QStringLiteral("QMenu { background: blue; color: red; border: 1px solid red; }\n"
                                    "QLabel { color: red; }"));
    EXPECT_EQ(variables.value(QStringLiteral("edge")), QStringLiteral("1px solid red"));
}

} // namespace
