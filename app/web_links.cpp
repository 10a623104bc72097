/*
 * Resolves the project, feedback and download pages from the [web] settings. The feedback and
 * download pages fall back to the project page, and a value that is not an http or https address
 * counts as unset.
 */
#include "app/web_links.h"

#include "data/app_context.h"
#include "data/ini_file.h"

#include <QUrl>

namespace velkin {

namespace {

QString setPage(AppContext& ctx, const char* key)
{
    const QString value =
        ctx.settings().GetIniValue(QStringLiteral("web"), QLatin1String(key)).trimmed();
    const QUrl url(value, QUrl::StrictMode);
    // A missing key reads "99999": only a web address counts.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return value;
}

} // namespace

QString webPage(AppContext& ctx, WebPage page)
{
    const QString project = setPage(ctx, "projectPage");
    switch (page) {
    case WebPage::Project:
        return project;
    case WebPage::Feedback: {
        const QString feedback = setPage(ctx, "feedbackPage");
        return feedback.isEmpty() ? project : feedback;
    }
    case WebPage::Download: {
        const QString download = setPage(ctx, "downloadPage");
        return download.isEmpty() ? project : download;
    }
    }
    // Reached only for a value outside WebPage's named cases.
    return {};
}

} // namespace velkin
