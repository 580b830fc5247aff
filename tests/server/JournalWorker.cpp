// One workstation posting journal entries, for the two-workstation and the
// crash tests. It opens the company and year databases, attaches the
// accounting and the journal, prints READY and waits for GO on its standard
// input, then posts `count` VAT sales entries of two rows through the entry
// builder, one Save each, all on the same customer, register and VAT
// account. It prints "SAVED <id>" after every Save and, at the end,
//
//   STATS <lock conflicts> <questions>
//
// Arguments: DBPath company year count [acquisti]. With "acquisti" the
// entries are purchases from one supplier whose causale opens payables: the
// due-date dialog is answered with its proposal, so every Save writes both
// the year and the company database. BRIVANTA_TEST_FAULT="point:n" kills
// the process (SIGKILL) the n-th time Save reaches the named step. The
// SYSDBA password of a server comes from BRIVANTA_TEST_SYSDBA_PASSWORD,
// never from the command line.
#include "accounting/Contabilita.h"
#include "accounting/CostruttoreMovimento.h"
#include "accounting/PrimaNota.h"
#include "schedules/DialogoNuoveScadenze.h"
#include "schedules/GeneraScadenze.h"
#include "store/FaultPoint.h"
#include "store/Dialog.h"
#include "store/FbClient.h"
#include "store/RetryPolicy.h"
#include "store/ScriptedDialog.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/WorkingContext.h"
#include "vat/Iva.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstring>
#include <signal.h>

using namespace store;

namespace {

// Accepts the proposal, as an operator pressing Enter.
class ConfermaProposta : public schedules::DialogoNuoveScadenze {
public:
    std::optional<Scelta> chiedi(const schedules::TipoScadenze&, const Fattura&, const Scelta& proposta) override
    {
        return proposta;
    }
};

void guastoDaAmbiente()
{
    const QString guasto = qEnvironmentVariable("BRIVANTA_TEST_FAULT");
    const qsizetype sep = guasto.lastIndexOf(QLatin1Char(':'));
    if (sep <= 0)
        return;
    const std::string punto = guasto.left(sep).toStdString();
    const int volta = guasto.mid(sep + 1).toInt();
    faultHook() = [punto, volta, visti = 0](const char* at) mutable {
        if (punto == at && ++visti == volta)
            ::raise(SIGKILL);
    };
}

int run(const QStringList& args)
{
    if (args.size() != 5 && args.size() != 6) {
        std::fprintf(stderr, "usage: %s DBPath company year count [acquisti]\n", qPrintable(args.value(0)));
        return 2;
    }
    const bool acquisti = args.value(5) == QLatin1String("acquisti");
    guastoDaAmbiente();
    WorkingContext& c = contesto();
    c.DBPath = args[1];
    c.AziendaCorrente = args[2];
    c.setDataLavoro(QDate(args[3].toInt(), 12, 31));
    const QString password = qEnvironmentVariable("BRIVANTA_TEST_SYSDBA_PASSWORD");
    if (!password.isEmpty()) {
        c.DBUser = QStringLiteral("SYSDBA");
        c.DBPassword = password;
    }
    const int count = args[4].toInt();

    ScopedScriptedDialog dialog;
    dialog.answerAlways(DialogButton::Yes);
    int saved = 0;
    try {
        TdmAzienda azienda;
        TdmAnno anno;
        azienda.OpenDatabase();
        anno.OpenDatabase();
        {
            accounting::Contabilita contabilita(azienda, anno);
            vat::Iva iva(azienda, anno);
            accounting::PrimaNota primaNota(azienda, anno, contabilita);
            iva.collega(primaNota);
            ConfermaProposta conferma;
            if (acquisti) {
                schedules::GeneraScadenze::attacca(azienda, anno).collega(primaNota);
                schedules::dialogoNuoveScadenze() = &conferma;
            }
            std::printf("READY\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin) || std::strncmp(line, "GO", 2) != 0)
                return 2;
            const QDate data(args[3].toInt(), 6, 1);
            for (int i = 1; i <= count; ++i) {
                accounting::CostruttoreMovimento m(primaNota);
                const int64_t id = m.nuovo(acquisti ? QStringLiteral("AC") : QStringLiteral("VE"), data);
                m.documento(QString::number(i), data);
                m.partita(acquisti ? QStringLiteral("FO.01.000001") : QStringLiteral("CL.01.000001"));
                const QString contropartita = acquisti ? QStringLiteral("CO.01.000001") : QStringLiteral("RI.01.000001");
                m.riga(contropartita, Money::fromInt(100), QStringLiteral("22"));
                m.riga(contropartita, Money::parse(QStringLiteral("50.05")), QStringLiteral("22"));
                m.salva();
                ++saved;
                std::printf("SAVED %lld\n", static_cast<long long>(id));
                std::fflush(stdout);
            }
            schedules::dialogoNuoveScadenze() = nullptr;
        }
        anno.CloseDatabase();
        azienda.CloseDatabase();
    } catch (const Abort&) {
        std::fprintf(stderr, "aborted after %d entries; shown: %s\n", saved, qPrintable(dialog.texts().join(" | ")));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed after %d entries: %s\n", saved, e.what());
        return 1;
    }
    for (const QString& t : dialog.texts())
        std::printf("SHOWN %s\n", qPrintable(QString(t).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    const RetryStatistics& stats = retryStatistics();
    std::printf("STATS %d %d\n", stats.lockConflicts, stats.questions);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rc = run(app.arguments());
    std::fflush(stdout);
    shutdownFirebird();
    return rc;
}
