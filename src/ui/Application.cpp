#include "ui/Application.h"

#include "store/Dialog.h"

#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <thread>
#include <ibase.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace {

int g_signalPipe[2] = {-1, -1};
bool g_terminazione = false;

void onTerminationSignal(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[0], &byte, 1);
}

// The client library answers SIGINT and SIGTERM by shutting the engine down
// in a thread of its own, while the program detaches its databases: the
// detach then spins holding the engine's machine-wide lock. The program
// closes its databases itself, so that shutdown is refused.
int refuseSignalShutdown(const int reason, const int, void*) { return reason == fb_shutrsn_signal ? 1 : 0; }

}  // namespace

bool Application::terminazioneRichiesta() { return g_terminazione; }

void Application::quitOnTerminationSignals(int limite)
{
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);

    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, limite] {
        char byte;
        (void)!::read(g_signalPipe[1], &byte, 1);
        if (g_terminazione)
            return;
        g_terminazione = true;
        // ends the main loop and every nested one (modal dialogs); the main
        // window refuses a plain close, so it is not asked
        QCoreApplication::exit(0);
        auto* again = new QTimer(this);
        connect(again, &QTimer::timeout, this, [] { QCoreApplication::exit(0); });
        again->start(100);
        // Closing the databases normally takes a moment; should the engine
        // not return (it was seen spinning inside a detach), the process ends
        // anyway: committed data is safe on disk, unsaved work was never
        // meant to survive, and the engine's locks go with the process.
        std::thread([limite] {
            std::this_thread::sleep_for(std::chrono::milliseconds(limite));
            ::_exit(0);
        }).detach();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

}  // namespace ui
