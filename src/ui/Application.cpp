#include "ui/Application.h"

#include "store/Dialog.h"
#include "store/Terminazione.h"
#include "store/TestoErrore.h"

#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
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
        store::mostraErrore(e);
        return true;
    }
}

namespace {

int g_signalPipe[2] = {-1, -1};
bool g_terminazione = false;
std::atomic<int> g_limite{1800};

const sigset_t& terminationSignals()
{
    static const sigset_t set = [] {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&s, sig);
        return s;
    }();
    return set;
}

}  // namespace

void Application::bloccaSegnaliDiTerminazione() { pthread_sigmask(SIG_BLOCK, &terminationSignals(), nullptr); }

bool Application::terminazioneRichiesta() { return store::segnaleTerminazione() != 0; }

void Application::limiteTerminazione(int limite) { g_limite = limite; }

void Application::quitOnTerminationSignals(int limite)
{
    g_limite = limite;
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        (void)!::read(g_signalPipe[1], &byte, 1);
        if (g_terminazione)
            return;
        g_terminazione = true;
        // ends the main loop and every nested one (modal dialogs); the main
        // window refuses a plain close, so it is not asked
        const int rc = 128 + store::segnaleTerminazione();
        QCoreApplication::exit(rc);
        auto* again = new QTimer(this);
        connect(again, &QTimer::timeout, this, [rc] { QCoreApplication::exit(rc); });
        again->start(100);
    });
    // The signals stay blocked in every thread (bloccaSegnaliDiTerminazione)
    // and are taken here, by a thread of the program's own. Closing the
    // databases takes a moment; should anything not return (the main thread
    // busy in a connection, a loop that does not end), the process ends
    // anyway after `limite` ms: committed data is safe on disk, unsaved work
    // was never meant to survive, and the engine's locks go with the process.
    // A forced end says so: the exit code is 128 + the signal, as a shell
    // reports a process the signal ended.
    std::thread([] {
        int sig = 0;
        while (sigwait(&terminationSignals(), &sig) != 0) {
        }
        store::richiediTerminazione(sig);
        const char byte = 1;
        (void)!::write(g_signalPipe[0], &byte, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(g_limite.load()));
        ::_exit(128 + sig);
    }).detach();
}

}  // namespace ui
