/*
 * Hands a URL to an opener and tells the user through the prompter when the URL is invalid or the
 * opener fails, with separate wording for local files and web addresses.
 */
#include "ui/open_link.h"

#include "data/prompter.h"

#include <QDesktopServices>

namespace velkin {

UrlOpener desktopUrlOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool openLink(Prompter& prompter, const QUrl& url, const UrlOpener& opener)
{
    if (url.isValid() && opener(url))
        return true;
    if (url.isLocalFile())
        prompter.information(kSystemTitle, QStringLiteral("无法打开文件“%1”，系统中没有可以打开它的程序。")
                                               .arg(url.toLocalFile()));
    else
        prompter.information(kSystemTitle, QStringLiteral("无法打开网址%1，请检查系统是否设置了默认的浏览器。")
                                               .arg(url.toString()));
    return false;
}

} // namespace velkin
