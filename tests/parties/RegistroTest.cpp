// The register's questions and refusals, and the chart and list that
// follow it after Save.
#include "AnagraficaFixture.h"

#include <QCoreApplication>

using parties::Ruolo;
using store::DialogButton;

namespace {
// Both numbers are used as valid ones; kPIva2 only serves to change the field and then change it
// back.
const QString kPIva = QStringLiteral("01234560017");  // a valid VAT number
const QString kPIva2 = QStringLiteral("12345670017");
}  // namespace

TEST_F(AnagraficaTest, VatNumberQuestionsCountOtherPartiesOnly)
{
    party(QStringLiteral("Rossi"), QStringLiteral("CL.IT.000001"), {}, kPIva);
    EXPECT_TRUE(w.dialog.texts().isEmpty());
    // the party's own row does not count
    t().edit();
    // Changes to another number and back to the row's own. The duplicate search leaves out the row
    // being edited, so no question is asked.
    f("P_IVA").setValue(kPIva2);
    f("P_IVA").setValue(kPIva);
    EXPECT_TRUE(w.dialog.texts().isEmpty());
    t().post();
    // another party: asked, and No refuses
    t().append();
    f("RAGIONE").setValue(QStringLiteral("Bianchi"));
    f("COD_FOR").setValue(QStringLiteral("FO.IT.000001"));
    // Answers are queued before the value is set. No refuses with Abort, and the field stays null.
    w.dialog.answer(DialogButton::No);
    EXPECT_THROW(f("P_IVA").setValue(kPIva), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esiste già l'anagrafica del cliente CL.IT.000001 - Rossi con "
                                            "la stessa partita IVA, vuoi inserirla lo stesso?"));
    EXPECT_TRUE(f("P_IVA").isNull());
    // a wrong number asks first; Yes then the duplicate question, Yes
    w.dialog.clear();
    w.dialog.answer(DialogButton::Yes);
    // This number differs from kPIva only in the check digit. The single queued Yes accepts it
    // after the wrong-number question, and no duplicate question follows because no party holds
    // it.
    f("P_IVA").setValue(QStringLiteral("01234560018"));
    EXPECT_EQ(w.dialog.texts(), QStringList{QStringLiteral("ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?")});
    w.dialog.answer(DialogButton::Yes);
    // kPIva still belongs to Rossi: the duplicate question is answered by the queued Yes, and the
    // value is taken.
    f("P_IVA").setValue(kPIva);
    EXPECT_EQ(f("P_IVA").asString(), kPIva);
}

TEST_F(AnagraficaTest, TaxCodeOfElevenDigitsForANaturalPersonAsksTipoThenChecksTheVatNumber)
{
    party(QStringLiteral("Verdi"), QStringLiteral("CL.IT.000001"));
    t().edit();
    // PERSONA F is the natural-person case, in which an 11-digit tax code is questioned.
    f("PERSONA").setValue(QStringLiteral("F"));
    const QString tipo = QStringLiteral("ATTENZIONE! Persona fisica con codice fiscale \"tipo\" partita IVA, vuoi "
                                        "inserirlo lo stesso?");
    struct Caso {
        const char* valore;
        std::vector<DialogButton> risposte;
        QStringList domande;
        bool accettato;
    };
    // An 11-digit code asks the "tipo" question first. After Yes, its VAT check digit is verified,
    // so 01234560018 asks a second time and No refuses it. A valid 16-character code asks nothing,
    // and a wrong check letter asks once.
    const Caso casi[] = {
        {"01234560017", {DialogButton::Yes}, {tipo}, true},
        {"01234560017", {DialogButton::No}, {tipo}, false},
        {"01234560018",
         {DialogButton::Yes, DialogButton::No},
         {tipo, QStringLiteral("ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?")},
         false},
        {"RSSMRA80A01H501U", {}, {}, true},
        {"RSSMRA80A01H501X",
         {DialogButton::No},
         {QStringLiteral("ATTENZIONE! Codice fiscale errato, vuoi inserirlo lo stesso?")},
         false},
    };
    for (const Caso& c : casi) {
        w.dialog.clear();
        // Each case starts from a null field and an empty dialog, so a refused value leaves the
        // field empty.
        f("C_FISC").setValue(store::SqlValue());
        for (DialogButton b : c.risposte)
            w.dialog.answer(b);
        const QString valore = QString::fromUtf8(c.valore);
        if (c.accettato) {
            EXPECT_NO_THROW(f("C_FISC").setValue(valore)) << c.valore;
        } else {
            EXPECT_THROW(f("C_FISC").setValue(valore), store::Abort) << c.valore;
        }
        EXPECT_EQ(w.dialog.texts(), c.domande) << c.valore;
        EXPECT_EQ(f("C_FISC").asString(), c.accettato ? valore : QString()) << c.valore;
    }
}

TEST_F(AnagraficaTest, PostNeedsNameCodeAndTheLedgerAccounts)
{
    struct Caso {
        const char *ragione, *codCli, *codFor, *messaggio;
    };
    // The ledger is the code with its progressive set to 000000, and ahead of it the top ledger
    // with type 00 is looked up. CL.XX.000001 fails on CL.XX.000000 because CL.00.000000 exists,
    // while ZZ.IT.000001 fails already on ZZ.00.000000.
    const Caso casi[] = {
        {"", "CL.IT.000001", "", "Inserire la ragione sociale prima di continuare!"},
        {"Rossi", "", "", "Inserire il codice cliente o fornitore prima di continuare!"},
        {"Rossi", "CL.XX.000001", "", "ERRORE! Non trovo il codice mastro CL.XX.000000 nel piano dei conti!"},
        {"Rossi", "ZZ.IT.000001", "", "ERRORE! Non trovo il codice mastro ZZ.00.000000 nel piano dei conti!"},
        // the customers' ledger is not a suppliers' one
        {"Rossi", "", "CL.IT.000001", "ERRORE! Non trovo il codice mastro CL.00.000000 nel piano dei conti!"},
    };
    for (const Caso& c : casi) {
        t().append();
        if (*c.ragione)
            f("RAGIONE").setValue(QString::fromUtf8(c.ragione));
        if (*c.codCli)
            f("COD_CLI").setValue(QString::fromUtf8(c.codCli));
        if (*c.codFor)
            f("COD_FOR").setValue(QString::fromUtf8(c.codFor));
        EXPECT_THROW(t().post(), store::Abort) << c.messaggio;
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.messaggio));
        // A refused post leaves the row in Insert; the row is cancelled before the next case.
        EXPECT_EQ(t().state(), store::DatasetState::Insert);
        t().cancel();
    }
}

TEST_F(AnagraficaTest, CodeWithJournalRowsCannotChangeAndEveryPendingChangeIsCancelled)
{
    party(QStringLiteral("Rossi"), QStringLiteral("CL.IT.000001"));
    save();
    // A journal row on Rossi's code is written by SQL and committed, so the register finds one
    // movement for it.
    sql("INSERT INTO MOVGEN (ID, NUM_REG, DATA_REG, CAUSALE) VALUES (1, 1, '2026-03-01', 'FV')");
    sql("INSERT INTO MOVRIG (ID, RIGA, NUM_CONTO, IMPORTO, IMPORTO_VAL, D_A, MGEN_ID) "
        "VALUES (1, 'A', 'CL.IT.000001', 10, 10, 'D', 1)");
    w.anno.principale().commitRetaining();
    party(QStringLiteral("Bianchi"), QStringLiteral("CL.IT.000002"));  // pending
    ASSERT_TRUE(t().locate(QStringLiteral("COD_CLI"), QStringLiteral("CL.IT.000001")));
    t().edit();
    f("RAGIONE").setValue(QStringLiteral("Rossi & C."));
    EXPECT_THROW(f("COD_CLI").setValue(QStringLiteral("CL.IT.000009")), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esistono nr. 1 movimenti contabili per il codice CL.IT.000001. "
                                            "Modifica e cancellazione non sono consentiti!"));
    // Refusing the code change cancels everything pending. The dataset is back in Browse with Save
    // disabled, Rossi's name change is undone, and Bianchi's row is gone from the dataset as well
    // as from the database.
    EXPECT_EQ(t().state(), store::DatasetState::Browse);
    EXPECT_FALSE(store::politica().saveEnabled());
    EXPECT_EQ(one("SELECT COUNT(*) FROM ANAGRAFICA").toInt(), 1);
    EXPECT_EQ(one("SELECT RAGIONE FROM ANAGRAFICA").toString(), QStringLiteral("Rossi"));
    EXPECT_EQ(t().recordCount(), 1);
}

TEST_F(AnagraficaTest, DeleteRefusedForDocumentsAndWarnsAboutSchedules)
{
    party(QStringLiteral("Rossi"), QStringLiteral("CL.IT.000001"));
    party(QStringLiteral("Bianchi"), {}, QStringLiteral("FO.IT.000001"));
    save();
    // A TABGEN row with Rossi's code counts as a document. It blocks both unticking the role and
    // deleting the party.
    sql("INSERT INTO TABGEN (ID, GENERE, CODICE) VALUES (1, 'F', 'CL.IT.000001')");
    w.anno.principale().commitRetaining();
    // The payable schedule lives in the company database, so it is written and committed there.
    store::Statement::exec(w.azienda.principale(), QStringLiteral("INSERT INTO PASSCADE (ID, CODICE) VALUES (1, ?)"),
                           {QStringLiteral("FO.IT.000001")});
    w.azienda.principale().commitRetaining();

    ASSERT_TRUE(t().locate(QStringLiteral("COD_CLI"), QStringLiteral("CL.IT.000001")));
    EXPECT_FALSE(registro.TogliRuolo(Ruolo::Cliente));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Per l'anagrafica numero CL.IT.000001 esistono dei documenti! Impossibile continuare!"));
    EXPECT_THROW(t().remove(), store::Abort);
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esistono nr. 1 documenti per il codice CL.IT.000001. "
                                            "Modifica e cancellazione non sono consentiti!"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM ANAGRAFICA").toInt(), 2);

    ASSERT_TRUE(t().locate(QStringLiteral("COD_FOR"), QStringLiteral("FO.IT.000001")));
    // A schedule only warns: the delete goes through and waits for Save, which is enabled.
    t().remove();
    EXPECT_EQ(lastMessage(), QStringLiteral("ATTENZIONE! Esistono nr. 1 scadenze passive per il codice FO.IT.000001. "
                                            "Per ripristinare la modifica o cancellazione del codice premere il "
                                            "pulsante annulla!"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM ANAGRAFICA").toInt(), 1);
    EXPECT_TRUE(store::politica().saveEnabled());
}

TEST_F(AnagraficaTest, ChartAndCounterpartListFollowTheRegisterAfterSave)
{
    ASSERT_TRUE(registro.InserisciNuovo(Ruolo::Cliente, QStringLiteral("IT")));
    f("RAGIONE").setValue(QStringLiteral("Rossi S.r.l."));
    // Counterpart accounts are completed like party codes, and their description is read from the
    // chart. A revenue account is refused as a purchase counterpart.
    f("C_PAR_VEN").setValue(QStringLiteral("RI.01.1"));
    EXPECT_EQ(f("C_PAR_VEN").asString(), QStringLiteral("RI.01.000001"));
    EXPECT_EQ(f("C_PAR_VEN_DESC").asString(), QStringLiteral("Vendite merci"));
    EXPECT_THROW(f("C_PAR_ACQ").setValue(QStringLiteral("RI.01.000001")), store::Abort);  // not a cost
    EXPECT_TRUE(registro.AggiungiRuolo(Ruolo::Fornitore));
    t().post();
    EXPECT_FALSE(f("ID").isNull());
    // The list is opened before Save, so the checks below show it is refreshed rather than read
    // for the first time afterwards.
    registro.qCliFor().open();
    save();
    EXPECT_FALSE(store::politica().saveEnabled());
    // Save adds one account per role, named after the party, with group C or F.
    EXPECT_EQ(one("SELECT \"DESC\" || '/' || GRUPPO FROM PCONTI WHERE CODICE = 'CL.IT.000001'").toString(),
              QStringLiteral("Rossi S.r.l./C"));
    EXPECT_EQ(one("SELECT \"DESC\" || '/' || GRUPPO FROM PCONTI WHERE CODICE = 'FO.IT.000001'").toString(),
              QStringLiteral("Rossi S.r.l./F"));
    // the chart datasets are marked stale once control is back in the event
    // loop and read the new accounts at their next use
    QCoreApplication::processEvents();
    EXPECT_TRUE(contabilita.tabPconti().locate(QStringLiteral("CODICE"), QStringLiteral("CL.IT.000001")));
    store::Dataset& lista = registro.qCliFor();
    // Two rows: one for each role of the same party.
    ASSERT_EQ(lista.recordCount(), 2);
    ASSERT_TRUE(lista.locate(QStringLiteral("CODICE"), QStringLiteral("CL.IT.000001")));
    EXPECT_EQ(lista.field(QStringLiteral("CLIENTE")).asString(), QStringLiteral("S"));
    ASSERT_TRUE(lista.locate(QStringLiteral("CODICE"), QStringLiteral("FO.IT.000001")));
    EXPECT_EQ(lista.field(QStringLiteral("FORNITORE")).asString(), QStringLiteral("S"));
    registro.Visualizza(parties::Anagrafica::Vista::Fornitori);
    // The suppliers' view holds only Rossi's supplier row.
    EXPECT_EQ(registro.Totale(), 1);
}

// One-line fields are copied into the bank and tax files: a control
// character typed or pasted is refused and the field keeps its value; the
// notes keep their line breaks.
TEST_F(AnagraficaTest, ControlCharactersRefusedInOneLineFieldsNotInNotes)
{
    t().append();
    f("RAGIONE").setValue(QStringLiteral("Rossi"));
    // Tab, CR LF, ESC, DEL and SOH: setText throws DatasetError, not Abort, and the earlier value
    // stays.
    for (const char* incollato : {"Rossi\tSrl", "Rossi\r\nSrl", "Rossi\x1b", "Rossi\x7f", "Rossi\x01"}) {
        EXPECT_THROW(f("RAGIONE").setText(QString::fromLatin1(incollato)), store::DatasetError) << incollato;
        EXPECT_EQ(f("RAGIONE").asString(), QStringLiteral("Rossi")) << incollato;
    }
    EXPECT_THROW(f("VIA").setValue(QStringLiteral("Via Roma 1\nTorino")), store::DatasetError);
    f("NOTE").setValue(QStringLiteral("Prima riga\nSeconda riga"));
    EXPECT_EQ(f("NOTE").asString(), QStringLiteral("Prima riga\nSeconda riga"));
    // The appended row is discarded, so nothing is left pending.
    t().cancel();
}
