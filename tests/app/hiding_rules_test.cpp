/*
 * Checks the rules for hiding the main window on its own: the timer interval taken from a minutes
 * setting, when hiding may happen given AppState, and whether the hideLock setting turns locking
 * on.
 */
#include "app/hiding_rules.h"
#include "data/app_context.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velkin;

namespace {

TEST(AutoHideInterval, MinutesTimesSixtyThousandIn32Bits)
{
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"10", 600000},
        {"30", 1800000},
        {"0", 0},              // a timer of 0 never fires: no auto-hide
        {"99999", 1704972704}, // the missing key, wrapped
        {"40000", std::numeric_limits<int>::max()}, // beyond a timer's reach
        {"abc", 0},
        {"", 0},
    };
    // 99999 × 60000 = 5,999,940,000, and less 2^32 that is 1,704,972,704. 40000 × 60000 =
    // 2,400,000,000 goes past INT_MAX and is expected as INT_MAX. Text that is not a number gives
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ(autoHideIntervalMs(QString::fromLatin1(c.value)), c.expected) << c.value;
}

TEST(HidingAllowed, OnlyWhileShownAndNoDialogIsOpen)
{
    AppState state;
    for (bool visible : {false, true}) {
        for (bool dialog : {false, true}) {
            state.mainVisible = visible;
            state.dialogOpen = dialog;
            EXPECT_EQ(hidingAllowed(state), visible && !dialog) << visible << dialog;
        }
    }
}

TEST(HidingLocks, OnlyWhenTheSettingSaysOne)
{
    test::TestContext t;
    IniFile& ini = t.settings();
    const struct {
        const char* lock;
        bool expected;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const auto& c : cases) {
        // Only exactly "1" turns locking on; "yes" and an empty value do not.
        ini.setIniValue(QStringLiteral("hideLock"), QStringLiteral("hideLock"), QLatin1String(c.lock));
        EXPECT_EQ(hidingLocks(t.ctx()), c.expected) << c.lock;
    }
}

} // namespace
