// Posting purchase entries of three B rows each through the entry builder,
// one Save per entry, against raw inserts of the same heads and rows with
// the same key draws, the same number and protocol draws and one commit per
// entry, on fresh embedded company and year databases.
//
//   journal_bench [entries]      (default 10000)
#include "accounting/Contabilita.h"
#include "accounting/CostruttoreMovimento.h"
#include "accounting/PrimaNota.h"
#include "store/Attachment.h"
#include "store/DatabaseCreator.h"
#include "store/FbClient.h"
#include "store/ScriptedDialog.h"
#include "store/Statement.h"
#include "store/TdmAnno.h"
#include "store/TdmAzienda.h"
#include "store/Transaction.h"
#include "store/WorkingContext.h"
#include "vat/Iva.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace store;

namespace {

// The entry date lies inside the 2026 year database that Archivi creates, whose working date is
// set to the year's last day.
const QDate kData(2026, 6, 1);

// Company and year databases with the accounts, register, code and causale.
struct Archivi {
    QTemporaryDir dir;
    QString azienda, anno;

    // Each Archivi gets its own temporary directory, so the builder run and the raw run start from
    // identical fresh databases. The company file gets VAT code 22 at 22 % and causale AC (type 3,
    // register A). The year file gets the supplier accounts down to FO.01.000001, the cost
    // account, the VAT account bound to register A with its protocol at 0, and the N_REGIST
    // numerator at 0.
    Archivi()
    {
        WorkingContext& c = contesto();
        c.DBPath = dir.path() + QLatin1Char('/');
        c.AziendaCorrente = QStringLiteral("BENCH");
        c.setDataLavoro(QDate(2026, 12, 31));
        QDir().mkpath(c.DBPath + c.AziendaCorrente);
        azienda = c.DBPath + c.AziendaCorrente + QStringLiteral("/azienda.fdb");
        anno = c.DBPath + c.AziendaCorrente + QStringLiteral("/2026.fdb");
        creaDatabase(azienda, DatabaseKind::Azienda);
        creaDatabase(anno, DatabaseKind::Anno);
        {
            // The company transaction is committed and its attachment dropped at the end of this
            // block, before the year file is opened.
            auto att = Attachment::connect(azienda);
            Transaction tr(*att);
            Statement::exec(tr, "INSERT INTO TABIVA (COD_IVA, \"DESC\", ALIQUOTA, INDETRAIB) VALUES ('22', '22', 22, 0)");
            Statement::exec(tr, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, EXTRA) VALUES ('AC', 'Acquisti', 3, 'A', 0)");
            tr.commit();
        }
        auto att = Attachment::connect(anno);
        Transaction tr(*att);
        for (const char* conto : {"FO.00.000000", "FO.01.000000", "FO.01.000001"})
            Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES (?, 'Fornitori', 'PA', 'F')",
                            {QString::fromLatin1(conto)});
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('CO.01.000001', 'Acquisti', 'CO', 'P')");
        Statement::exec(tr, "INSERT INTO PCONTI (CODICE, \"DESC\", TIPO, GRUPPO) VALUES ('IV.01.000002', 'IVA', 'AT', 'P')");
        Statement::exec(tr, "INSERT INTO REGIVA (CODICE, \"DESC\", CONTO, PROG, CHIUSURA) VALUES ('A', 'Acquisti', "
                            "'IV.01.000002', 0, '-')");
        Statement::exec(tr, "INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES ('N_REGIST', 0)");
        tr.commit();
    }
};

double costruttore(int n)
{
    Archivi a;
    // Every question the saving code asks is answered Yes, so no dialog stops the loop. Any text
    // shown is printed to stderr after timing.
    ScopedScriptedDialog dialog;
    dialog.answerAlways(DialogButton::Yes);
    TdmAzienda azienda;
    TdmAnno anno;
    azienda.OpenDatabase();
    anno.OpenDatabase();
    double ms = 0;
    {
        // The modules live in this block so they are destroyed before the databases are closed.
        // iva.collega ties the VAT module to the journal before the first save.
        accounting::Contabilita contabilita(azienda, anno);
        vat::Iva iva(azienda, anno);
        accounting::PrimaNota primaNota(azienda, anno, contabilita);
        iva.collega(primaNota);
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= n; ++i) {
            // A new builder is made for each entry, with document number i and three rows of 100
            // on the cost account at code 22. Each entry is written by its own salva.
            accounting::CostruttoreMovimento m(primaNota);
            m.nuovo(QStringLiteral("AC"), kData);
            m.documento(QString::number(i), kData);
            m.partita(QStringLiteral("FO.01.000001"));
            for (int r = 0; r < 3; ++r)
                m.riga(QStringLiteral("CO.01.000001"), Money::fromInt(100), QStringLiteral("22"));
            m.salva();
        }
        ms = double(t.elapsed());
    }
    if (!dialog.texts().isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(dialog.texts().join(" | ")));
    anno.CloseDatabase();
    azienda.CloseDatabase();
    return ms;
}

double grezzo(int n)
{
    Archivi a;
    TdmAzienda azienda;
    azienda.OpenDatabase();
    auto att = Attachment::connect(a.anno);
    Transaction tr(*att);
    // The head, row, number and protocol statements are prepared once and reused for every entry.
    Statement testa(tr, "INSERT INTO MOVGEN (ID, DATA_REG, CAUSALE, NUM_DOC, DATA_DOC, DES_OPER, REG_IVA, FLAG) "
                        "VALUES (?, ?, 'AC', ?, ?, ?, 'A', '0')");
    Statement riga(tr, "INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, D_A, IVA, COD_IVA, IMPOSTA, INDETRAIB, "
                       "IMP_INDET, SOSPENS, MGEN_ID, TOTALE, IMPORTO_VAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'N', ?, 0, ?)");
    Statement numero(tr, "UPDATE NUMERATORI SET VALORE = VALORE + 1 WHERE NUMERATORE = 'N_REGIST' RETURNING VALORE");
    Statement protocollo(tr, "UPDATE REGIVA SET PROG = PROG + 1 WHERE CODICE = 'A' RETURNING PROG");
    Statement numera(tr, "UPDATE MOVGEN SET NUM_REG = ?, NUM_PROT = ? WHERE ID = ?");
    const Money cento = Money::fromInt(100), iva = Money::fromInt(22), zero;
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= n; ++i) {
        const int64_t id = azienda.drawKey(QStringLiteral("MOVGEN"));
        testa.bindAll({id, kData, QString::number(i), kData, QStringLiteral("Nr. %1 Fornitori").arg(i)});
        testa.execute();
        // Writes one row: tipo goes into RIGA, the amount into both IMPORTO and IMPORTO_VAL, and
        // the head's id into MGEN_ID.
        auto scrivi = [&](const char* tipo, const char* conto, Money imp, const char* lato, const char* ivaSN,
                          const QString& cod, Money imposta) {
            riga.bindAll({azienda.drawKey(QStringLiteral("MOVRIG")), QString::fromLatin1(tipo), QString::fromLatin1(conto),
                          imp, QString::fromLatin1(lato), QString::fromLatin1(ivaSN), cod, imposta, id, imp});
            riga.execute();
        };
        // These are the same rows the builder makes. VAT of 66 (22 × 3) goes on the VAT account,
        // the supplier's 366 ((100 + 22) × 3) goes in credit, and three B rows of 100 carry 22 tax
        // each.
        scrivi("C", "IV.01.000002", iva * 3, "D", "S", {}, zero);
        scrivi("A", "FO.01.000001", (cento + iva) * 3, "A", "N", {}, zero);
        for (int r = 0; r < 3; ++r)
            scrivi("B", "CO.01.000001", cento, "D", "N", QStringLiteral("22"), iva);
        // Both counters are bumped with RETURNING, so entry i reads registration number i and
        // protocol i, and the head is updated with them.
        numero.execute();
        protocollo.execute();
        numera.bindAll({numero.value(0), protocollo.value(0), id});
        numera.execute();
        // commitRetaining ends each entry's work but keeps the transaction open, so the prepared
        // statements stay usable. The final commit is outside the timing.
        tr.commitRetaining();
    }
    const double ms = double(t.elapsed());
    tr.commit();
    att.reset();
    azienda.CloseDatabase();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    // Each run builds its own Archivi. The ratio is builder time over raw time: 5000 ms against
    // 2000 ms gives 2.50.
    const double raw = grezzo(n);
    const double built = costruttore(n);
    std::printf("entries %d\nraw inserts      %10.0f ms  %7.3f ms/entry\nentry builder    %10.0f ms  %7.3f ms/entry\n"
                "ratio            %10.2f\n",
                n, raw, raw / n, built, built / n, built / raw);
    shutdownFirebird();
    return 0;
}
