/*
 * Builds the schedule test fixture on top of the journal one. A scripted dialog records each list
 * of open due dates it is offered and answers from a queue. The fixture seeds a supplier and the
 * causali IN and PG, and attaches the schedules to the company and year databases. It routes
 * due-date choices through the scripted dialog. Its helpers insert committed due dates, read
 * single columns and type the party row that opens the dialog.
 */
#include "schedules/ScadenzeFixture.h"

#include "schedules/NomiParti.h"
#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"
#include "store/Dialog.h"
#include "store/WorkingContext.h"

using schedules::SceltaOperatore;
using store::Money;
using store::SqlValue;

// Records each offer before answering; with an empty queue it returns a default choice, which the
// tests treat as the operator cancelling.
SceltaOperatore DialogoScritto::scegli(const schedules::TipoScadenze&,
                                       const std::vector<schedules::ScadenzaAperta>& scadenze,
                                       const schedules::NomiParti&)
{
    offerte.push_back(scadenze);
    if (risposte.empty())
        return {};
    Risposta r = std::move(risposte.front());
    risposte.pop_front();
    return r(scadenze);
}

void DialogoScritto::risposta(int riga, const char* importo, SceltaOperatore::Pulsante p)
{
    // The captured text is empty when no amount was given, and that selects the row's remainder
    // below.
    const QString testo = importo ? QString::fromUtf8(importo) : QString();
    risposte.push_back([=](const std::vector<schedules::ScadenzaAperta>& s) {
        SceltaOperatore out;
        out.pulsante = p;
        out.riga = riga;
        // s.at throws if riga is beyond the offered rows.
        out.importo = testo.isEmpty() ? s.at(size_t(riga)).daPagare() : Money::parse(testo);
        // Composes the description the window would, from the chosen row and amount.
        out.descrizione = schedules::SceltaScadenza::descrizione(s.at(size_t(riga)), out.importo);
        return out;
    });
}

ScadenzeTest::ScadenzeTest()
    : scadenze(schedules::Scadenze::attacca(w.azienda, w.anno)), scelta(scadenze)
{
    sql("INSERT INTO ANAGRAFICA (FORNITORE, RAGIONE, COD_FOR, TELEFONO) VALUES ('S', 'Bianchi Srl', ?, '055 123')",
        {kFornitore});
    // IN and PG are both TIPO 6, told apart by EXTRA 3 and 5.
    for (auto [codice, extra] : {std::pair{"IN", 3}, std::pair{"PG", 5}})
        sql("INSERT INTO CAUSALI (CODICE, \"DESC\", TIPO, EXTRA) VALUES (?, ?, 6, ?)", {codice, codice, extra}, &w.azienda);
    w.anno.principale().commitRetaining();
    w.azienda.principale().commitRetaining();
    // Reopened so the causali datasets see the rows just committed.
    store::TransactionPolicy::RiapriDatasets({&contabilita.tabCausali(), &contabilita.qCausali()});
    scadenze.nomi(schedules::attive()).rileggi();
    scadenze.nomi(schedules::passive()).rileggi();
    scelta.collega(primaNota);
    // Installs the scripted dialog globally; the destructor removes it.
    schedules::setDialogoScadenze(&dialogo);
    store::contesto().setDataLavoro(QDate(2026, 6, 15));
}

ScadenzeTest::~ScadenzeTest() { schedules::setDialogoScadenze(nullptr); }

schedules::Scadenziario& ScadenzeTest::attive() const { return scadenze.attive(); }
schedules::Scadenziario& ScadenzeTest::passive() const { return scadenze.passive(); }

int64_t ScadenzeTest::scadenza(const schedules::TipoScadenze& tipo, const char* codice, const char* importo,
                               const std::vector<std::pair<const char*, SqlValue>>& altri)
{
    // The id is drawn from the table's counter on the company database.
    const int64_t id = w.azienda.drawKey(tipo.contatore);
    QStringList colonne{"ID", "CODICE", "IMP_SCAD", "IMP_FATT"};
    // IMP_SCAD and IMP_FATT both take the amount; extra columns such as ACCONTI_CONT are appended
    // with their values.
    std::vector<SqlValue> valori{id, codice, Money::parse(QString::fromUtf8(importo)), Money::parse(QString::fromUtf8(importo))};
    for (const auto& [nome, valore] : altri) {
        colonne << QString::fromUtf8(nome);
        valori.push_back(valore);
    }
    const QString segnaposto = QStringList(colonne.size(), "?").join(',');
    store::Statement::exec(w.azienda.principale(),
                           QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tipo.tabella, colonne.join(','), segnaposto), valori);
    // Committed so other connections and the dialog's query see the row.
    w.azienda.principale().commitRetaining();
    return id;
}

SqlValue ScadenzeTest::colonna(const schedules::TipoScadenze& tipo, int64_t id, const char* nome)
{
    return store::Statement::scalar(w.azienda.principale(),
                                    QString("SELECT %1 FROM %2 WHERE ID = ?").arg(QString::fromUtf8(nome), tipo.tabella), {id});
}

void ScadenzeTest::incasso(const char* causale, const char* conto)
{
    nuovaTesta(causale);
    righe().append();
    campo(righe(), "NUM_CONTO").setValue(QString::fromUtf8(conto));
    // The choice may already have posted the row, so post is called only if it is still editing.
    if (righe().isEditing())
        righe().post();
}
