/*
 * Fixture support for the due-date generation tests: payment terms, causali and a supplier are
 * written before the generation attaches to the company and year modules, and the test dialog is
 * installed as the one the generation asks. The helpers write invoice heads and existing schedule
 * rows and commit them, then read schedule rows back either through the fixture's own transaction
 * or through a separate connection.
 */
#include "schedules/GenerazioneFixture.h"

#include "schedules/TipoScadenze.h"
#include "store/Transaction.h"
#include "support/OpenCompany.h"

// Each call appends to `fatture`, `proposte` and `clienti` together, so index i of each refers to
// the same call; the answer is whatever `risposta` returns, and std::nullopt is how tests cancel
// the dialog.
std::optional<DialogoProva::Scelta> DialogoProva::chiedi(const schedules::TipoScadenze& tipo, const Fattura& fattura,
                                                        const Scelta& proposta)
{
    fatture.push_back(fattura);
    proposte.push_back(proposta);
    clienti.push_back(tipo.clienti);
    return risposta(proposta);
}

namespace {

// Term 3 has three instalments at 30/60/90 days, end of month, bill kind 4; term 9 has none. Only
// PF gets EXTRA 4, the other causali 2.
void preparaDati(testsupport::OpenCompany& w)
{
    auto exec = [](store::DataModule& m, const char* text, const std::vector<store::SqlValue>& p = {}) {
        store::Statement::exec(m.principale(), QString::fromUtf8(text), p);
    };
    exec(w.azienda, "INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, TIPO_EFF) "
                    "VALUES (1, 'Rimessa diretta', 1, 'N', 0, 0)");
    exec(w.azienda, "INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE, SCAD_FM, SCAD1, SCAD2, SCAD3, TIPO_EFF) "
                    "VALUES (3, 'Ri.Ba. 30/60/90 gg f.m.', 3, 'S', 30, 60, 90, 4)");
    exec(w.azienda, "INSERT INTO PAGAM (COD_PAG, DESC_PAG, NUM_RATE) VALUES (9, 'Nessuna scadenza', 0)");
    for (auto [codice, tipo, reg] : {std::tuple{"SC", 1, "V"}, std::tuple{"NS", 2, "V"}, std::tuple{"PF", 3, "A"}})
        exec(w.azienda, "INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, REG, EXTRA) VALUES (?, ?, ?, ?, ?)",
             {codice, codice, tipo, reg, QLatin1String(codice) == QLatin1String("PF") ? 4 : 2});
    exec(w.anno, "INSERT INTO ANAGRAFICA (FORNITORE, RAGIONE, COD_FOR, C_PAR_ACQ) "
                 "VALUES ('S', 'Bianchi Srl', 'FO.01.000001', 'CO.01.000001')");
    // Both databases are committed so the generation and the causali datasets read these rows.
    w.azienda.principale().commitRetaining();
    w.anno.principale().commitRetaining();
}

}  // namespace

// The comma operator runs `preparaDati` before `attacca`, so the terms and causali exist when the
// generation attaches; `w` comes from the base fixture, which is already built here.
GenerazioneTest::GenerazioneTest()
    : genera((preparaDati(w), schedules::GeneraScadenze::attacca(w.azienda, w.anno)))
{
    genera.collega(primaNota);
    // Causali datasets opened before the inserts are reloaded so they list SC, NS and PF; closed
    // ones will read them when they open.
    for (store::Dataset* d : {&contabilita.tabCausali(), &contabilita.qCausali()})
        if (d->isOpen())
            d->refresh();
    // The global dialog points at this fixture's member; the destructor clears it so it never
    // points at a destroyed fixture.
    schedules::dialogoNuoveScadenze() = &dialogo;
}

GenerazioneTest::~GenerazioneTest() { schedules::dialogoNuoveScadenze() = nullptr; }

// Every head is type FA for the fixture customer, dated 31/01/2024; amounts are parsed from text
// so they stay exact.
void GenerazioneTest::documento(int64_t id, const char* genere, int numero, int tipoPag, const char* totale,
                                const char* ritenuta)
{
    sql("INSERT INTO TABGEN (ID, GENERE, TIPO, NUMERO, DATA, CODICE, TIPOPAG, TOTALE, RDA_IMPORTO) "
        "VALUES (?, ?, 'FA', ?, ?, ?, ?, ?, ?)",
        {id, genere, numero, QDate(2024, 1, 31), kCliente, tipoPag, store::Money::parse(totale),
         store::Money::parse(ritenuta)});
    w.anno.principale().commitRetaining();
}

// One open instalment, 1 of 1, of 100 due 29/02/2024, written to the company database with the
// given states and advances.
void GenerazioneTest::scadenzaEsistente(int64_t id, int64_t fattura, int status, int statoEff, int tipoEff,
                                        const char* acconti)
{
    sql("INSERT INTO ATTSCADE (ID, FATTURA_ID, CODICE, RATA, RATE, DATA_SCAD, IMP_SCAD, STATUS, STATO_EFF, TIPO_EFF, "
        "ACCONTI) VALUES (?, ?, ?, 1, 1, ?, 100, ?, ?, ?, ?)",
        {id, fattura, kCliente, QDate(2024, 2, 29), status, statoEff, tipoEff, store::Money::parse(acconti)},
        &w.azienda);
    w.azienda.principale().commitRetaining();
}

namespace {

// Table and column are pasted into the SQL text, only the id is bound; ordering by RATA then ID
// keeps the list stable when two rows share an instalment number.
QStringList leggi(store::Transaction& tr, const char* tabella, const char* colonna, int64_t id)
{
    store::Statement q(tr, QStringLiteral("SELECT RATA, RATE, IMP_SCAD, DATA_SCAD, STATUS FROM %1 WHERE %2 = ? "
                                          "ORDER BY RATA, ID")
                               .arg(QLatin1String(tabella), QLatin1String(colonna)));
    q.bind(0, id);
    QStringList out;
    while (q.fetch())
        out << QStringLiteral("%1/%2 %3 %4 %5")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toMoney().toPlain(),
                        q.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.value(4).toString());
    return out;
}

}  // namespace

// Reads through the fixture's own company transaction, so it also sees rows not yet committed.
QStringList GenerazioneTest::righe(const char* tabella, const char* colonna, int64_t id)
{
    return leggi(w.azienda.principale(), tabella, colonna, id);
}

// A new connection with its own transaction shows only what has been committed, which is how the
// tests check that Save committed the rows.
QStringList GenerazioneTest::righeSalvate(const char* tabella, const char* colonna, int64_t id)
{
    auto altro = w.otherConnection(w.azienda);
    store::Transaction t(*altro);
    return leggi(t, tabella, colonna, id);
}

// The ID is read before saving so the caller can find the entry's rows; an empty refusal means the
// save went through.
int64_t GenerazioneTest::movimento(const char* causale, const char* conto, const char* contropartita)
{
    nuovaTesta(QString::fromLatin1(causale));
    partita(conto);
    rigaB(contropartita, "100", "22");
    const int64_t id = campo(testa(), "ID").asInteger();
    EXPECT_EQ(salvaRifiutato(), "");
    return id;
}
