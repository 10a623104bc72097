#include <QCoreApplication>

// The bookkeeping reminder. It reads the shared settings file and reminds the
// user from the tray; until that arrives it starts and ends quietly.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
