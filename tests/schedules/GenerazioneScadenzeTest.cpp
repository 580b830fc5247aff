#include "schedules/GenerazioneFixture.h"

#include "store/Transaction.h"

namespace {

store::Money m(const char* text) { return store::Money::parse(QString::fromUtf8(text)); }

}  // namespace

// An invoice's receivables follow its term: instalments that add up to the
// total less the withholding, end-of-month due dates, the bill kind, the
// printed number; a new document gets them at Save and every workstation
// sees them. A term of no instalments deletes them (committed too); a
// document that is not an invoice gets none.
TEST_F(GenerazioneTest, InvoiceReceivablesFromItsTerm)
{
    genera.DaiNumDoc = [](int64_t n, const QString& tipo, const QString&, QDate d) {
        return QStringLiteral("%1 %2/%3").arg(tipo).arg(n).arg(d.year());
    };
    documento(500, "F", 7, 3, "1200.00", "200.00");
    store::politica().NuovoDocumento = 500;
    store::politica().AfterChange(w.anno);
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(righeSalvate("ATTSCADE", "FATTURA_ID", 500),
              (QStringList{"1/3 333.33 29/02/2024 1", "2/3 333.34 31/03/2024 1", "3/3 333.33 30/04/2024 1"}));
    store::Statement q(w.azienda.principale(),
                       "SELECT DISTINCT NUM_FATT, DATA_FATT, IMP_FATT, CODICE, TIPO_EFF, STATO_EFF, CONTAB_ID FROM "
                       "ATTSCADE WHERE FATTURA_ID = 500");
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), "FA 7/2024");
    EXPECT_EQ(q.value(1).toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(q.value(2).toMoney(), m("1000"));
    EXPECT_EQ(q.value(3).toString(), kCliente);
    EXPECT_EQ(q.value(4).toInt(), 4);
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_TRUE(q.value(6).isNull());
    EXPECT_FALSE(q.fetch());
    q.close();

    // the term changed to none: the rows go, and the Save commits that
    sql("UPDATE TABGEN SET TIPOPAG = 9 WHERE ID = 500");
    genera.InsScadenzaFatt(500);
    salva();
    EXPECT_EQ(righeSalvate("ATTSCADE", "FATTURA_ID", 500), QStringList());

    documento(501, "B", 8, 3, "100.00");
    genera.InsScadenzaFatt(501);
    genera.InsScadenzaFatt(999);  // no such document
    EXPECT_EQ(righe("ATTSCADE", "FATTURA_ID", 501), QStringList());
    EXPECT_TRUE(w.dialog.texts().isEmpty());
}

// Rows already closed, billed or partly collected: one such row passes
// its state to the regenerated set after its message; more than one, or
// any advance, leaves the rows alone after the message. All the invoice's
// rows count together, whatever their bill kind.
TEST_F(GenerazioneTest, ClosedBilledAndAdvancedRowsAreRespected)
{
    struct Esistente {
        int status, statoEff, tipoEff;
        const char* acconti;
    };
    struct Caso {
        const char* nome;
        std::vector<Esistente> righe;
        const char* messaggio;
        QStringList attese;  // empty: the rows stay as they were
        int statoEff;
    };
    const Caso casi[] = {
        {"una chiusa", {{2, 0, 0, "0"}}, "la scadenza risulta già chiusa! Controllare lo stato della scadenza!",
         {"1/3 333.33 29/02/2024 2", "2/3 333.34 31/03/2024 2", "3/3 333.33 30/04/2024 2"}, 0},
        {"due chiuse", {{2, 0, 0, "0"}, {3, 0, 0, "0"}},
         "una scadenza risulta già chiusa! Modificare le scadenze a mano!", {}, 0},
        {"un effetto", {{1, 1, 4, "0"}},
         "è già stato emesso l'effetto! Controllare lo stato della nuova scadenza!",
         {"1/3 333.33 29/02/2024 1", "2/3 333.34 31/03/2024 1", "3/3 333.33 30/04/2024 1"}, 1},
        // an open row of another bill kind first: the billed one still counts
        {"effetto e altro tipo", {{1, 0, 0, "0"}, {2, 1, 4, "0"}},
         "è già stato emesso un effetto! Modificare le scadenze a mano!", {}, 0},
        {"acconto", {{1, 0, 0, "40.00"}}, "risultano acconti incassati! Modificare le scadenze a mano!", {}, 0},
    };
    int64_t fattura = 600, id = 9000;
    for (const Caso& c : casi) {
        documento(fattura, "F", int(fattura), 3, "1000.00");
        for (const Esistente& e : c.righe)
            scadenzaEsistente(++id, fattura, e.status, e.statoEff, e.tipoEff, e.acconti);
        const QStringList prima = righe("ATTSCADE", "FATTURA_ID", fattura);
        w.dialog.clear();
        genera.InsScadenzaFatt(fattura);
        EXPECT_EQ(w.dialog.texts(), QStringList{QStringLiteral("ATTENZIONE! Per la fattura %1 %2")
                                                    .arg(fattura)
                                                    .arg(QString::fromUtf8(c.messaggio))})
            << c.nome;
        EXPECT_EQ(righe("ATTSCADE", "FATTURA_ID", fattura), c.attese.isEmpty() ? prima : c.attese) << c.nome;
        const int64_t billed = store::Statement::scalar(w.azienda.principale(),
                                                        "SELECT COUNT(*) FROM ATTSCADE WHERE FATTURA_ID = ? AND "
                                                        "STATO_EFF = ?",
                                                        {fattura, c.statoEff})
                                   .toInt();
        EXPECT_EQ(billed, c.attese.isEmpty() ? int64_t(std::count_if(c.righe.begin(), c.righe.end(),
                                                                      [&](const Esistente& e) {
                                                                          return e.statoEff == c.statoEff;
                                                                      }))
                                             : 3)
            << c.nome;
        ++fattura;
    }
    salva();
}

// An unknown payment term, or one of more than six instalments, stops the
// Save with its message and writes nothing; once the document names a
// usable term, the next Save makes the rows.
TEST_F(GenerazioneTest, UnknownTermStopsTheSave)
{
    documento(700, "F", 12, 44, "50.00");
    store::politica().NuovoDocumento = 700;
    store::politica().AfterChange(w.anno);
    EXPECT_EQ(salvaRifiutato(), "ATTENZIONE! Non posso registrare la scadenza per la fattura 12 poichè non trovo la "
                                "modalità di pagamento 44!");
    EXPECT_TRUE(store::politica().saveEnabled());
    EXPECT_EQ(righe("ATTSCADE", "FATTURA_ID", 700), QStringList());
    // a term stored with seven instalments before the limit existed
    sql("INSERT INTO PAGAM (COD_PAG, NUM_RATE) VALUES (7, 7)", {}, &w.azienda);
    sql("UPDATE TABGEN SET TIPOPAG = 7 WHERE ID = 700");
    EXPECT_EQ(salvaRifiutato(), "ATTENZIONE! Il codice di pagamento 7 prevede più di 6 rate! Correggerlo per "
                                "registrare le scadenze della fattura 12.");
    EXPECT_EQ(righe("ATTSCADE", "FATTURA_ID", 700), QStringList());
    sql("UPDATE TABGEN SET TIPOPAG = 1 WHERE ID = 700");
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(righeSalvate("ATTSCADE", "FATTURA_ID", 700), QStringList{"1/1 50.00 31/01/2024 1"});
}

// A new purchase entry whose causale opens payables shows the dialog with
// the entry's data and its proposal; the rows typed there carry the entry's
// data and are committed by the same Save.
TEST_F(GenerazioneTest, NewPurchaseEntryAsksItsDueDates)
{
    dialogo.risposta = [](DialogoProva::Scelta s) {
        s.rate[1].data = QDate(2026, 8, 31);
        s.rate[3].data = QDate(2026, 10, 31);  // a gap: the third is empty
        DialogoProva::ricalcola(s, m("122"));
        s.tipoEffetto = 1;
        return s;
    };
    const int64_t id = movimento("PF", kFornitore, kAcquisti);
    ASSERT_EQ(dialogo.fatture.size(), 1u);
    const DialogoProva::Fattura& f = dialogo.fatture[0];
    EXPECT_FALSE(dialogo.clienti[0]);
    EXPECT_EQ(f.conto, kFornitore);
    EXPECT_EQ(f.descrizioneConto, "Bianchi Srl");
    EXPECT_EQ(f.numero, "1");
    EXPECT_EQ(f.data, QDate(2026, 6, 10));
    EXPECT_EQ(f.totale, m("122"));
    const DialogoProva::Scelta& p = dialogo.proposte[0];
    EXPECT_EQ(p.rate[0].data, QDate(2026, 7, 10));
    EXPECT_EQ(p.rate[0].importo, m("122"));
    EXPECT_FALSE(p.rate[1].data.isValid());
    EXPECT_EQ(p.tipoEffetto, 0);

    EXPECT_EQ(righeSalvate("PASSCADE", "CONTAB_ID", id),
              (QStringList{"1/4 45.75 10/07/2026 1", "2/4 45.75 31/08/2026 1", "4/4 30.50 31/10/2026 1"}));
    store::Statement q(w.azienda.principale(),
                       "SELECT DISTINCT CODICE, NUM_FATT, DATA_FATT, IMP_FATT, TIPO_EFF, ACCONTI FROM PASSCADE "
                       "WHERE CONTAB_ID = ?");
    q.bind(0, id);
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), kFornitore);
    EXPECT_EQ(q.value(1).toString(), "1");
    EXPECT_EQ(q.value(2).toDate(), QDate(2026, 6, 10));
    EXPECT_EQ(q.value(3).toMoney(), m("122"));
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toMoney(), m("0"));
    EXPECT_FALSE(q.fetch());
}

// A customer credited (a credit note) gets negative receivables;
// "Annulla" writes nothing and the entry is saved all the same.
TEST_F(GenerazioneTest, CreditedCustomerNegativeAndCancelWritesNothing)
{
    const int64_t nota = movimento("NS", kCliente, kRicavi);
    ASSERT_EQ(dialogo.clienti, std::vector<bool>{true});
    EXPECT_EQ(righeSalvate("ATTSCADE", "CONTAB_ID", nota), QStringList{"1/1 -122.00 10/07/2026 1"});
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT IMP_FATT FROM ATTSCADE WHERE CONTAB_ID = ?",
                                       {nota})
                  .toMoney(),
              m("-122"));

    dialogo.risposta = [](DialogoProva::Scelta) { return std::nullopt; };
    const int64_t annullato = movimento("SC", kCliente, kRicavi);
    EXPECT_EQ(dialogo.fatture.size(), 2u);
    EXPECT_EQ(righeSalvate("ATTSCADE", "CONTAB_ID", annullato), QStringList());
    EXPECT_FALSE(store::politica().saveEnabled());
    EXPECT_GT(count("SELECT NUM_REG FROM MOVGEN WHERE ID = ?", {annullato}), 0);
}

// A changed entry moves its one open due date by as many days as its
// document date moved; a row without a document date keeps its due date. Several
// rows, or a closed one, give the warning and nothing changes.
TEST_F(GenerazioneTest, ChangedEntryRealignsItsOneOpenDueDate)
{
    const int64_t id = movimento("PF", kFornitore, kAcquisti);
    auto cambiaData = [&](const QDate& d) {
        ASSERT_TRUE(primaNota.LocateMovgen(id));
        testa().edit();
        campo(testa(), "DATA_DOC").setValue(d);
        campo(testa(), "NUM_DOC").setValue(QStringLiteral("F-9"));
        testa().post();
        EXPECT_EQ(salvaRifiutato(), "");
    };
    cambiaData(QDate(2026, 6, 15));
    EXPECT_EQ(righeSalvate("PASSCADE", "CONTAB_ID", id), QStringList{"1/1 122.00 15/07/2026 1"});
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT NUM_FATT FROM PASSCADE WHERE CONTAB_ID = ?", {id})
                  .toString(),
              "F-9");
    // a row whose document date is empty has no distance to keep
    sql("UPDATE PASSCADE SET DATA_FATT = NULL WHERE CONTAB_ID = ?", {id}, &w.azienda);
    cambiaData(QDate(2026, 6, 20));
    EXPECT_EQ(righeSalvate("PASSCADE", "CONTAB_ID", id), QStringList{"1/1 122.00 15/07/2026 1"});
    EXPECT_EQ(store::Statement::scalar(w.azienda.principale(), "SELECT DATA_FATT FROM PASSCADE WHERE CONTAB_ID = ?",
                                       {id})
                  .toDate(),
              QDate(2026, 6, 20));
    EXPECT_EQ(dialogo.fatture.size(), 1u);

    const struct {
        const char* sql;
        const char* avviso;
    } blocchi[] = {
        {"UPDATE PASSCADE SET STATUS = 2 WHERE CONTAB_ID = ?",
         "ATTENZIONE! Per questo movimento contabile una scadenza passiva risulta già chiusa! Se necessario modificarla "
         "a mano!"},
        {"INSERT INTO PASSCADE (ID, CONTAB_ID, RATA, RATE, STATUS, DATA_SCAD) VALUES (9999, ?, 2, 2, 1, '2026-12-31')",
         "ATTENZIONE! Per questo movimento contabile esistono più scadenze passive! Se necessario modificarla a mano!"},
    };
    for (const auto& b : blocchi) {
        sql(b.sql, {id}, &w.azienda);
        w.azienda.principale().commitRetaining();
        const QStringList prima = righe("PASSCADE", "CONTAB_ID", id);
        w.dialog.clear();
        cambiaData(QDate(2026, 7, 1));
        EXPECT_TRUE(w.dialog.saw(QString::fromUtf8(b.avviso))) << w.dialog.texts().join('\n').toStdString();
        EXPECT_EQ(righe("PASSCADE", "CONTAB_ID", id), prima);
    }
}

// A changed entry without due dates yet asks for them.
TEST_F(GenerazioneTest, ChangedEntryWithoutDueDatesAsks)
{
    dialogo.risposta = [](DialogoProva::Scelta) { return std::nullopt; };
    const int64_t id = movimento("SC", kCliente, kRicavi);
    dialogo.risposta = [](DialogoProva::Scelta s) { return s; };
    ASSERT_TRUE(primaNota.LocateMovgen(id));
    testa().edit();
    campo(testa(), "DATA_DOC").setValue(QDate(2026, 6, 1));
    testa().post();
    ASSERT_EQ(salvaRifiutato(), "");
    EXPECT_EQ(dialogo.fatture.size(), 2u);
    EXPECT_EQ(righeSalvate("ATTSCADE", "CONTAB_ID", id), QStringList{"1/1 122.00 01/07/2026 1"});
}
