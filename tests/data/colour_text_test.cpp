/*
 * Checks the conversions between colour text and QColor: named colours, '$'-prefixed hex and plain
 * decimal are read in blue-green-red byte order, system names follow the application palette when
 * a GUI application exists, and written text prefers a standard name over hex. Each table-driven
 * test feeds strings or colours through colourFromText, colourToText, getRGB or the three
 * grid-setting helpers and compares only rgb(), so alpha is never checked. The two system-colour
 * tests depend on whether a QCoreApplication already exists, so one of them skips itself.
 */
#include "data/colour_text.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {
namespace {

TEST(ColourTextTest, ReadsNamesHexAndDecimal)
{
    struct Case {
        QString text;
        QColor expected;
    };
    // Names match case-insensitively and with surrounding spaces trimmed. Numbers hold red in the
    // low byte: 99999 is 0x0001869F, giving red 0x9F, green 0x86 and blue 0x01, and 16711680 is
    // 0xFF0000, which is pure blue.
    const QList<Case> cases = {
        {"clFuchsia", QColor(255, 0, 255)},
        {"clblue", QColor(0, 0, 255)},
        {"CLRED", QColor(255, 0, 0)},
        {" clLime ", QColor(0, 255, 0)},
        {"clMaroon", QColor(128, 0, 0)},
        {"clNavy", QColor(0, 0, 128)},
        {"clMoneyGreen", QColor(0xC0, 0xDC, 0xC0)},
        {"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
        {"clCream", QColor(0xFF, 0xFB, 0xF0)},
        {"clMedGray", QColor(0xA0, 0xA0, 0xA4)},
        {"clLtGray", QColor(0xC0, 0xC0, 0xC0)},
        {"clDkGray", QColor(0x80, 0x80, 0x80)},
        {"$00C08000", QColor(0x00, 0x80, 0xC0)}, // 00, blue, green, red
        {"$00c08000", QColor(0x00, 0x80, 0xC0)},
        {"$FF", QColor(255, 0, 0)},
        {"255", QColor(255, 0, 0)},
        {"16711680", QColor(0, 0, 255)},
        {"99999", QColor(0x9F, 0x86, 0x01)},
        {"0", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto colour = colourFromText(c.text);
        // ASSERT stops this test at the first unread case, since dereferencing an empty optional
        // below would be undefined.
        ASSERT_TRUE(colour.has_value()) << c.text.toStdString();
        EXPECT_EQ(colour->rgb(), c.expected.rgb()) << c.text.toStdString();
    }
}

TEST(ColourTextTest, RejectsUnreadableText)
{
    // Values wider than 32 bits, a lone '$', fractions and unknown names are expected to fail;
    // "$FF0000FF" is also expected to fail although "$FF000005" reads as a system colour.
    for (const char* text : {"", "  ", "clNoSuchColour", "red", "$", "$XYZ", "12.5",
                                "$100000000", "99999999999", "$FF0000FF"}) {
        EXPECT_FALSE(colourFromText(text).has_value()) << text;
    }
}

TEST(ColourTextTest, SystemColoursWithoutApplicationUseDesktopDefaults)
{
    // With any application object present its palette would replace the desktop defaults listed
    // below.
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an application palette is in force";
    struct Case {
        QString text;
        QColor expected;
    };
    // -16777201 plus 2^32 is 0xFF00000F, so the signed and '$' spellings of a system colour are
    // expected to read alike.
    const QList<Case> cases = {
        {"clWindow", QColor(255, 255, 255)},   {"clwindow", QColor(255, 255, 255)},
        {"clWindowText", QColor(0, 0, 0)},     {"clBtnFace", QColor(240, 240, 240)},
        {"clHighlight", QColor(0, 120, 215)},  {"clHighlightText", QColor(255, 255, 255)},
        {"clInfoBk", QColor(255, 255, 225)},   {"clNone", QColor(255, 255, 255)},
        {"clDefault", QColor(255, 255, 255)},  {"$FF000005", QColor(255, 255, 255)},
        {"-16777201", QColor(240, 240, 240)}, // clBtnFace as a signed number
    };
    for (const Case& c : cases) {
        const auto colour = colourFromText(c.text);
        ASSERT_TRUE(colour.has_value()) << c.text.toStdString();
        EXPECT_EQ(colour->rgb(), c.expected.rgb()) << c.text.toStdString();
    }
}

TEST(ColourTextTest, SystemColoursFollowApplicationPalette)
{
    std::unique_ptr<QGuiApplication> ownApp;
    // QGuiApplication keeps references to argc and argv, so they are static to outlive the
    // application object.
    static int argc = 1;
    static char name[] = "colour_text_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // The offscreen platform lets the application start without a display; a value already set
        // by the caller is left in place.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ownApp = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        GTEST_SKIP() << "no GUI application";
    }
    // The palette is restored at the end so that later tests see the palette they started with.
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    palette.setColor(QPalette::Highlight, QColor(40, 50, 60));
    QGuiApplication::setPalette(palette);

    EXPECT_EQ(colourFromText("clWindow")->rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(colourFromText("clHighlight")->rgb(), QColor(40, 50, 60).rgb());
    // For the grid background, 99999 means "use the window colour", so it follows Base instead of
    // reading as a decimal colour.
    EXPECT_EQ(gridBackgroundColour("99999").rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(colourFromText("clFuchsia")->rgb(), QColor(255, 0, 255).rgb());

    QGuiApplication::setPalette(saved);
}

TEST(ColourTextTest, WritesStandardNameOrBgrHex)
{
    struct Case {
        QColor colour;
        QString expected;
    };
    // 128,128,128 writes as clGray even though clDkGray also reads as that grey. Hex is written as
    // eight digits: 00, blue, green, red, so (1, 2, 3) becomes $00030201.
    const QList<Case> cases = {
        {QColor(255, 0, 255), "clFuchsia"}, {QColor(0, 0, 255), "clBlue"},
        {QColor(128, 128, 128), "clGray"},  {QColor(192, 192, 192), "clSilver"},
        {QColor(0, 128, 192), "$00C08000"}, {QColor(1, 2, 3), "$00030201"},
        {QColor(0xAB, 0xCD, 0xEF), "$00EFCDAB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourToText(c.colour), c.expected) << c.expected.toStdString();
        // Each written text must read back to the same colour.
        EXPECT_EQ(colourFromText(colourToText(c.colour))->rgb(), c.colour.rgb())
            << c.expected.toStdString();
    }
}

TEST(ColourTextTest, GetRgbGivesOneByte)
{
    // Low byte 0x10 is red, 0x80 green, 0xC0 blue.
    const QColor colour = *colourFromText("$00C08010");
    EXPECT_EQ(getRGB(colour, "R"), 0x10);
    EXPECT_EQ(getRGB(colour, "G"), 0x80);
    EXPECT_EQ(getRGB(colour, "B"), 0xC0);
    // The channel key is matched exactly, so lower case, empty, longer or alpha keys all give 0.
    for (const char* other : {"r", "", "RGB", "A"})
        EXPECT_EQ(getRGB(colour, other), 0) << other;
}

TEST(ColourTextTest, GridSettingsApplyTheirDefaults)
{
    const QColor defaultSelection(0x00, 0x80, 0xC0);
    const QColor window = *colourFromText("clWindow");
    const QColor decimal99999(0x9F, 0x86, 0x01);
    struct Case {
        const char* rule;
        QColor (*convert)(const QString&);
        QString value;
        QColor expected;
    };
    // Selection and background treat 99999, empty and, for selection, unreadable text as "use the
    // default". The today-row rule instead reads 99999 as a plain decimal colour and falls back to
    // that same colour for unreadable text.
    const QList<Case> cases = {
        {"selection", selectionColour, "99999", defaultSelection},
        {"selection", selectionColour, "", defaultSelection},
        {"selection", selectionColour, "nonsense", defaultSelection},
        {"selection", selectionColour, "clRed", QColor(255, 0, 0)},
        {"selection", selectionColour, "$00FF0000", QColor(0, 0, 255)},
        {"background", gridBackgroundColour, "99999", window},
        {"background", gridBackgroundColour, "", window},
        {"background", gridBackgroundColour, "clSilver", QColor(192, 192, 192)},
        {"today", todayRowColour, "99999", decimal99999},
        {"today", todayRowColour, "nonsense", decimal99999},
        {"today", todayRowColour, "clFuchsia", QColor(255, 0, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.convert(c.value).rgb(), c.expected.rgb())
            << c.rule << " " << c.value.toStdString();
    }
}

} // namespace
} // namespace velkin
