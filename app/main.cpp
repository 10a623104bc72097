#include "app/message_box_prompter.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/installation.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velkin家庭财务软件"));

    velkin::MessageBoxPrompter prompter;
    velkin::SystemClock clock;
    velkin::AppContext ctx(velkin::defaultAppDir(), prompter, clock);
    if (!velkin::installMissingFiles(ctx))
        return 1;
    velkin::openDatabase(ctx); // the program goes on without a database

    QMainWindow window;
    window.setObjectName(QStringLiteral("Tmain_frm"));
    window.setWindowTitle(QStringLiteral("Velkin家庭财务管理系统"));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
