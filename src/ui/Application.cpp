#include "ui/Application.h"

#include "store/Dialog.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brivanta"));
    setApplicationVersion(QStringLiteral("1.9.0"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const store::Abort&) {
        return true;
    } catch (const std::exception& e) {
        store::showMessage(QString::fromUtf8(e.what()), store::DialogIcon::Error);
        return true;
    }
}

}  // namespace ui
