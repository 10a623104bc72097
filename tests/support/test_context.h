#pragma once

#include "data/app_context.h"
#include "data/clock.h"
#include "support/fake_prompter.h"

#include <QTemporaryDir>

#include <memory>

namespace velkin::test {

// A fresh appDir in a temporary folder, a fake prompter and a clock fixed at
// 2026-12-13 10:00. With install, the settings file and the seeded database
// are created and opened, and account ZH_001 is logged in.
class TestContext {
public:
    explicit TestContext(bool install = true,
                         QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(10, 0)));

    AppContext& ctx() { return *ctx_; }
    Database& db() { return ctx_->db(); }
    IniFile& settings() { return ctx_->settings(); }
    QString appDir() const { return dir_.path() + QLatin1Char('/'); }

    QTemporaryDir dir_;
    FakePrompter prompter;
    FixedClock clock;

private:
    std::unique_ptr<AppContext> ctx_;
};

} // namespace velkin::test
