/*
 * Exercises the receivable and payable due-date schedules through the ScadenzeTest fixture. Each
 * test opens one side's dataset through scadenze.di and edits fields with campo. It then checks
 * both the values held in memory and the stored columns, which are read back with colonna after
 * post or salva. Several tests run once for schedules::attive() and once for schedules::passive(),
 * and let flags of TipoScadenze (clienti, conFattura, rinumeraRate) choose the expected outcome.
 * The last test needs no fixture: it builds a small temporary database and runs the version
 * upgrade on it.
 */
#include "schedules/ScadenzeFixture.h"

#include "schedules/NomiParti.h"
#include "schedules/Scadenze.h"
#include "schedules/Scadenziario.h"
#include "schedules/TipoScadenze.h"
#include "store/Dialog.h"
#include "store/SchemaVersion.h"
#include "store/ScriptedDialog.h"
#include "store/WorkingContext.h"
#include "support/TempDatabase.h"

using schedules::TipoScadenze;
using store::Money;
using store::SqlValue;

TEST_F(ScadenzeTest, NewRowsGetTheirKeyAndDefaultsAndMarkTheCompanyChanged)
{
    for (const TipoScadenze* tipo : {&schedules::attive(), &schedules::passive()}) {
        SCOPED_TRACE(tipo->tabella.toStdString());
        store::Dataset& d = scadenze.di(*tipo).dataset();
        // The side's key counter is read before append, because the new row's ID must be exactly
        // one past it; a counter at 41 gives ID 42, and the same key later finds the saved row.
        const int64_t chiave = store::Statement::scalar(w.azienda.principale(),
                                                        QString("SELECT %1 FROM KEYGEN").arg(tipo->contatore))
                                   .toInt();
        d.append();
        EXPECT_EQ(campo(d, "ID").asInteger(), chiave + 1);
        for (const char* nome : {"STATUS", "RATA", "RATE"})
            EXPECT_EQ(campo(d, nome).asInteger(), 1) << nome;
        EXPECT_EQ(campo(d, "TIPO_EFF").asInteger(), 0);
        EXPECT_EQ(importo(d, "ACCONTI"), Money());
        EXPECT_EQ(importo(d, "ACCONTI_CONT"), Money());
        // Only a side with conFattura set is checked for a STATO_EFF default.
        if (tipo->conFattura)
            EXPECT_EQ(campo(d, "STATO_EFF").asInteger(), 0);
        campo(d, "CODICE").setValue(QString::fromUtf8(tipo->clienti ? kCliente : kFornitore));
        // Setting CODICE alone fills CODICE_DESC with the party's name from that side's register.
        EXPECT_EQ(campo(d, "CODICE_DESC").asString(), tipo->clienti ? "Rossi Spa" : "Bianchi Srl");
        // The text uses comma decimals and dot thousands; the amount entered as invoice total is
        // also found in IMP_SCAD, the due amount.
        campo(d, "IMP_FATT").setText("1.220,00");
        EXPECT_EQ(importo(d, "IMP_SCAD"), euro("1220"));
        campo(d, "ACCONTI").setText("200");
        // DIFF is IMP_SCAD less ACCONTI: 1,220.00 - 200.00 = 1,020.00. DIFF_CONT stays at
        // 1,220.00, so ACCONTI does not reduce it.
        EXPECT_EQ(importo(d, "DIFF"), euro("1020"));
        EXPECT_EQ(importo(d, "DIFF_CONT"), euro("1220"));
        d.post();
        // Posting marks the company as having open changes and enables saving; only after salva is
        // the row read back from the table by its key.
        EXPECT_TRUE(w.azienda.ModificheAperte);
        EXPECT_TRUE(store::politica().saveEnabled());
        salva();
        EXPECT_EQ(colonna(*tipo, chiave + 1, "IMP_SCAD").toMoney(), euro("1220"));
    }
}

// Receivables: the invoice date fills only an empty due date. Payables: a
// filled document date always gives the due date.
TEST_F(ScadenzeTest, InvoiceDateAndDueDate)
{
    const QDate scad(2026, 7, 31), fatt(2026, 6, 1);
    struct Caso {
        const TipoScadenze* tipo;
        // attesa is the DATA_SCAD expected once DATA_FATT is set; a null QDate stands for an empty
        // field.
        QDate scadenza, fattura, attesa;
    } casi[] = {
        {&schedules::attive(), {}, fatt, fatt},      {&schedules::attive(), scad, fatt, scad},
        {&schedules::passive(), {}, fatt, fatt},     {&schedules::passive(), scad, fatt, fatt},
        {&schedules::passive(), scad, {}, scad},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo->tabella.toStdString() + " " + c.scadenza.toString().toStdString() + " " +
                     c.fattura.toString().toStdString());
        store::Dataset& d = scadenze.di(*c.tipo).dataset();
        d.append();
        campo(d, "DATA_SCAD").setValue(c.scadenza);
        // DATA_FATT is set after DATA_SCAD, so the rule under test runs with the due date already
        // in place.
        campo(d, "DATA_FATT").setValue(c.fattura);
        EXPECT_EQ(campo(d, "DATA_SCAD").asDate(), c.attesa);
        // cancel drops the row, so each case starts from a fresh append.
        d.cancel();
    }
}

TEST_F(ScadenzeTest, AClosedStateFillsOnlyAnEmptyCollectionDate)
{
    // DataLavoro is the context's working date. A closing STATUS (2 here on receivables, 3 or 2 on
    // payables) fills an empty DATA_PAG with it. STATUS 1 leaves DATA_PAG empty, and a date
    // already there is kept.
    const QDate lavoro = store::contesto().DataLavoro, prima(2026, 3, 1);
    struct Caso {
        const TipoScadenze* tipo;
        int stato;
        QDate pagamento, atteso;
    } casi[] = {
        {&schedules::attive(), 2, {}, lavoro},  {&schedules::attive(), 2, prima, prima},
        {&schedules::attive(), 1, {}, {}},      {&schedules::passive(), 3, {}, lavoro},
        {&schedules::passive(), 2, prima, prima},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo->tabella.toStdString() + " " + std::to_string(c.stato));
        schedules::Scadenziario& s = scadenze.di(*c.tipo);
        // Inserts a row of 100.00 for the side's party with the case's DATA_PAG, then mostra loads
        // just that row by its ID.
        const int64_t id = scadenza(*c.tipo, c.tipo->clienti ? kCliente : kFornitore, "100", {{"DATA_PAG", c.pagamento}});
        s.mostra("ID", id);
        s.dataset().edit();
        campo(s.dataset(), "STATUS").setValue(c.stato);
        s.dataset().post();
        // The stored column is checked right after post, with no salva in between.
        EXPECT_EQ(colonna(*c.tipo, id, "DATA_PAG").toDate(), c.atteso);
    }
}

TEST_F(ScadenzeTest, CodesOutsideTheRegisterOfTheSideAreRefused)
{
    store::Dataset& d = attive().dataset();
    d.append();
    campo(d, "CODICE").setValue(QString(kCliente));
    // a supplier's code is no customer: the list offered is cancelled
    EXPECT_THROW(campo(d, "CODICE").setValue(QString(kFornitore)), store::Abort);
    // After the refusal CODICE still holds the customer code, so a refused setValue leaves the
    // field as it was.
    EXPECT_EQ(campo(d, "CODICE").asString(), kCliente);
    d.cancel();
    passive().dataset().append();
    EXPECT_THROW(campo(passive().dataset(), "CODICE").setValue(QString(kCliente)), store::Abort);
    // On a freshly appended payable row the refused code leaves CODICE null.
    EXPECT_TRUE(campo(passive().dataset(), "CODICE").isNull());
}

TEST_F(ScadenzeTest, ShowReadsTheRowsOfTheConditionAndOnlyWhenItChanged)
{
    const int64_t a = scadenza(schedules::attive(), kCliente, "100", {{"FATTURA_ID", 7}, {"RATA", 1}});
    scadenza(schedules::attive(), kCliente, "200", {{"FATTURA_ID", 7}, {"RATA", 2}});
    scadenza(schedules::attive(), kCliente, "300", {{"FATTURA_ID", 8}});
    store::Dataset& d = attive().dataset();
    // letture counts afterOpen signals, that is, actual reads of the dataset.
    int letture = 0;
    d.afterOpen.connect([&](store::Dataset&) { ++letture; });
    attive().mostra("FATTURA_ID", 7);
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_EQ(campo(d, "CODICE_DESC").asString(), "Rossi Spa");
    // Same value and a name differing only in case: the condition counts as unchanged, so no read
    // happens and letture stays at 1.
    attive().mostra("fattura_id", 7);
    EXPECT_EQ(letture, 1);
    attive().mostra("ID", a);
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_EQ(letture, 2);
    // A field name carrying extra SQL text is refused with std::invalid_argument.
    EXPECT_THROW(attive().mostra("1 = 1 OR ID", 0), std::invalid_argument);
}

// 1,000.00 with 300.00 paid: the row closes at 300.00, a new open row of
// 700.00 follows as the next instalment, and for receivables the invoice's
// other rows count one instalment more (the later ones move up by one).
TEST_F(ScadenzeTest, CreaNuovaScadenzaSplitsTheRow)
{
    struct Caso {
        const TipoScadenze* tipo;
        const char *totale, *acconto, *resto;
    } casi[] = {{&schedules::attive(), "1000", "300", "700"}, {&schedules::passive(), "500", "200", "300"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo->tabella.toStdString());
        const char* codice = c.tipo->clienti ? kCliente : kFornitore;
        // Fields shared by the three instalments of one document; only the middle instalment
        // carries the amount under test.
        std::vector<std::pair<const char*, SqlValue>> documento{{"NUM_FATT", "12/2026"}, {"DATA_FATT", QDate(2026, 5, 2)},
                                                                {"RATE", 3}, {"TIPO_EFF", 2}};
        if (c.tipo->conFattura)
            documento.push_back({"FATTURA_ID", 9});
        auto rata = [&](int n, const char* imp, QDate data) {
            auto v = documento;
            v.push_back({"RATA", n});
            v.push_back({"DATA_SCAD", data});
            return scadenza(*c.tipo, codice, imp, v);
        };
        const int64_t prima = rata(1, "1000", QDate(2026, 6, 30));
        const int64_t seconda = rata(2, c.totale, QDate(2026, 7, 31));
        const int64_t terza = rata(3, "1000", QDate(2026, 8, 31));
        schedules::Scadenziario& s = scadenze.di(*c.tipo);
        s.mostra("ID", seconda);
        // With no advance entered there is nothing to split, so the split is not offered.
        EXPECT_FALSE(s.PuoCreareNuovaScadenza());
        s.dataset().edit();
        campo(s.dataset(), "ACCONTI").setText(c.acconto);
        // Once ACCONTI is below the amount (300 of 1,000), the split is offered while the row is
        // still being edited.
        ASSERT_TRUE(s.PuoCreareNuovaScadenza());
        s.CreaNuovaScadenza();

        // After the split the dataset stands on the new row, so the fields read below belong to
        // the remaining instalment.
        const int64_t nuova = campo(s.dataset(), "ID").asInteger();
        EXPECT_NE(nuova, seconda);
        EXPECT_EQ(importo(s.dataset(), "IMP_SCAD"), euro(c.resto));
        EXPECT_EQ(campo(s.dataset(), "STATUS").asInteger(), 1);
        EXPECT_EQ(campo(s.dataset(), "NUM_FATT").asString(), "12/2026");
        EXPECT_EQ(campo(s.dataset(), "DATA_SCAD").asDate(), QDate(2026, 7, 31));
        EXPECT_EQ(campo(s.dataset(), "TIPO_EFF").asInteger(), 2);
        // The split row is closed: its amount becomes the advance, with STATUS 2 and the working
        // date as DATA_PAG.
        EXPECT_EQ(colonna(*c.tipo, seconda, "IMP_SCAD").toMoney(), euro(c.acconto));
        EXPECT_EQ(colonna(*c.tipo, seconda, "STATUS").toInt(), 2);
        EXPECT_EQ(colonna(*c.tipo, seconda, "DATA_PAG").toDate(), store::contesto().DataLavoro);
        const bool rinumera = c.tipo->rinumeraRate;
        struct Attesa {
            int64_t id;
            int rata, rate;
        } attese[] = {{prima, 1, rinumera ? 4 : 3}, {seconda, 2, 4}, {nuova, 3, 4}, {terza, rinumera ? 4 : 3, rinumera ? 4 : 3}};
        for (const Attesa& a : attese) {
            EXPECT_EQ(colonna(*c.tipo, a.id, "RATA").toInt(), a.rata) << a.id;
            EXPECT_EQ(colonna(*c.tipo, a.id, "RATE").toInt(), a.rate) << a.id;
        }
        if (c.tipo->conFattura)
            EXPECT_EQ(colonna(*c.tipo, nuova, "FATTURA_ID").toInt(), 9);
        salva();
        // Once salva has run, no open changes remain for the company.
        EXPECT_FALSE(w.azienda.ModificheAperte);
    }
}

TEST_F(ScadenzeTest, LongInvoiceNumbersAreStoredWhole)
{
    for (auto [tipo, numero] : {std::pair{&schedules::attive(), "12/2013/FI"}, std::pair{&schedules::passive(), "FT-2026/000123/AB"}}) {
        store::Dataset& d = scadenze.di(*tipo).dataset();
        d.append();
        campo(d, "NUM_FATT").setValue(QString::fromUtf8(numero));
        const int64_t id = campo(d, "ID").asInteger();
        d.post();
        salva();
        // Each number is read back from the table after salva and must come back whole, not cut to
        // a column width.
        EXPECT_EQ(colonna(*tipo, id, "NUM_FATT").toString(), numero);
    }
}

TEST_F(ScadenzeTest, NamesFollowTheRegister)
{
    // Name lookup for the payables side, over the register's suppliers.
    schedules::NomiParti& nomi = scadenze.nomi(schedules::passive());
    EXPECT_EQ(nomi.telefono(kFornitore), "055 123");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(nomi.ragione("FO.01.999999"), "");
    sql("INSERT INTO ANAGRAFICA (FORNITORE, RAGIONE, COD_FOR) VALUES ('S', 'Verdi Snc', 'FO.01.000002')");
    // rileggi is needed: a supplier inserted after the lookup was filled is seen only after
    // rereading.
    nomi.rileggi();
    EXPECT_EQ(nomi.ragione("FO.01.000002"), "Verdi Snc");
    EXPECT_EQ(scadenze.nomi(schedules::attive()).ragione(kFornitore), "") << "a supplier is not a customer";
}

// The shipped upgrade widens PASSCADE.NUM_FATT of a 1.13 company database.
TEST(ScadenzeSchema, UpgradeWidensTheSupplierInvoiceNumber)
{
    testsupport::TempDatabase db;
    // Only what the upgrade touches is built: DUMMY holding the version, and PASSCADE with a
    // ten-character NUM_FATT.
    db.ddl({"CREATE TABLE DUMMY (VERSION VARCHAR(10))", "CREATE TABLE PASSCADE (ID INTEGER, NUM_FATT VARCHAR(10))"});
    store::Statement::exec(db.transaction(), "INSERT INTO DUMMY VALUES ('1.13')");
    db.transaction().commit();
    store::ScopedScriptedDialog dialog;
    // Brings the database from 1.13 to the required 1.14; the version row is read back right
    // after.
    store::ControllaVersione(db.transaction(), db.folder() + "/nessuna/", "azienda", "1.14");
    EXPECT_EQ(store::LeggiVersione(db.transaction()), "1.14");
    // A 17-character number is stored and read back whole, which the ten-character column created
    // above could not hold.
    store::Statement::exec(db.transaction(), "INSERT INTO PASSCADE VALUES (1, '12/2013/FI/000001')");
    EXPECT_EQ(store::Statement::scalar(db.transaction(), "SELECT NUM_FATT FROM PASSCADE").toString(), "12/2013/FI/000001");
}
