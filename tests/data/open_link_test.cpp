/*
 * Checks that openLink passes the URL to the given opener exactly once and returns the opener's
 * result. The prompter stays silent when the opener succeeds, and when it fails it shows a message
 * naming the web address or local file that could not be opened.
 */
#include "ui/open_link.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(OpenLink, SaysSoWhenNothingCanOpenIt)
{
    const struct {
        QUrl url;
        bool opens;
        const char* message;
    } cases[] = {
        {QUrl(QStringLiteral("https://velkin.example.org/")), true, ""},
        {QUrl(QStringLiteral("https://velkin.example.org/")), false,
         "无法打开网址https://velkin.example.org/，请检查系统是否设置了默认的浏览器。"},
        {QUrl::fromLocalFile(QStringLiteral("/tmp/结果.xlsx")), false,
         "无法打开文件“/tmp/结果.xlsx”，系统中没有可以打开它的程序。"},
    };
    for (const auto& c : cases) {
        test::FakePrompter prompter;
        QList<QUrl> asked;
        const bool opened = openLink(prompter, c.url, [&](const QUrl& url) {
            asked << url;
            return c.opens;
        });
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(asked, QList<QUrl>{c.url});
        EXPECT_EQ(prompter.lastText(), QString::fromUtf8(c.message));
    }
}
