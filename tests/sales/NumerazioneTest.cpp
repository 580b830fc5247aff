// Printed numbers, and the number life cycle of document heads written by
// the test on real company and year databases.
#include "sales/FormatoNumero.h"
#include "sales/TipiDocumento.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/WorkingContext.h"
#include "support/OpenCompany.h"

#include <gtest/gtest.h>

using sales::formattaNumero;
using sales::formatoNumeroValido;

// Each case gives number, type, format and year, and the expected print; for example 1 with
// "ANNNN" in 2013 gives "20130001", so the year comes first and the four N pad the number to four
// digits, while 1234 with "NN" gives "1234", so a run narrower than the number does not cut it.
TEST(FormatoNumero, PrintedNumbers)
{
    struct Caso {
        int64_t numero;
        const char *tipo, *formato;
        int anno;
        const char* atteso;
    };
    const Caso casi[] = {
        {1, "FI", "N.A", 2013, "1.2013"},     {1, "FI", "N/A/T", 2013, "1/2013/FI"},
        {1, "FI", "ANNNN", 2013, "20130001"}, {1, "NC", "N/A/T", 2013, "1/2013/NC"},
        {57, "FI", "", 2014, "57"},           {57, "FI", "NNN/A", 2014, "057/2014"},
        {1234, "FI", "NN", 2014, "1234"},     {5, "NC", "TN", 2014, "NC5"},
        {7, "FN", "TNN", 2014, "FN07"},       {3, "FI", "n-N", 2014, "n-3"},
        // a format the type window refuses prints the bare number
        {9, "FI", "A/T", 2014, "9"},          {9, "FI", "NAN", 2014, "9"},
    };
    // Only the year of the date reaches the expected strings; a failure names the format and type
    // of the case.
    for (const Caso& c : casi)
        EXPECT_EQ(formattaNumero(c.numero, QString::fromUtf8(c.tipo), QString::fromUtf8(c.formato), QDate(c.anno, 5, 1)),
                  QString::fromUtf8(c.atteso))
            << c.formato << " " << c.tipo;
    // Accepted: the empty format, one N, a padded run with the year, and a type prefix before the
    // run.
    for (const char* f : {"", "N", "NNN/A", "T-NN"})
        EXPECT_TRUE(formatoNumeroValido(QString::fromUtf8(f))) << f;
    // Refused: formats with no N run ("A/T", and "nn", since lowercase n is printed as is, as in
    // "n-3"), or with the N split into two runs ("NAN", "N.N").
    for (const char* f : {"A/T", "NAN", "N.N", "nn"})
        EXPECT_FALSE(formatoNumeroValido(QString::fromUtf8(f))) << f;
}

namespace {

// Fixture that writes document types and year counters into the databases opened by `w`, opens the
// head dataset over TABGEN and links it to `tipi`, so that setting a head's type or reserving its
// number drives the numbering.
class NumerazioneTest : public ::testing::Test {
protected:
    // `w` is declared before `tipi` and `testa`, so it is built first and both initialisers can
    // use its databases.
    NumerazioneTest()
        : tipi(w.azienda, w.anno),
          testa(QStringLiteral("testa"), w.anno.principale(), QStringLiteral("SELECT * FROM TABGEN ORDER BY ID"),
                QStringLiteral("TABGEN"))
    {
        struct Tipo {
            const char *genere, *tipo, *numeratore, *lista, *formato;
        };
        // FI and NC share FATTURE, C and S share DDT, R alone uses RESI with list "F", FX and X
        // have no numerator, and FZ names NUOVO, which gets no counter row below; only FI and NC
        // have a printed format.
        const Tipo tipiDoc[] = {
            {"F", "FI", "FATTURE", "C", "N/A/T"}, {"F", "NC", "FATTURE", "C", "TN"},
            {"F", "FX", nullptr, "C", nullptr},   {"F", "FZ", "NUOVO", "C", nullptr},
            {"B", "C", "DDT", "C", nullptr},      {"B", "S", "DDT", "C", nullptr},
            {"B", "R", "RESI", "F", nullptr},     {"B", "X", nullptr, "C", nullptr},
        };
        // A null numerator or format is written as a NULL column, not as an empty string.
        for (const Tipo& t : tipiDoc)
            store::Statement::exec(w.azienda.principale(),
                                   QStringLiteral("INSERT INTO TIPIDOC (GENERE, TIPO, DESC_IT, NUMERATORE, LISTA, FORMATO) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                                   {t.genere, t.tipo, t.tipo, t.numeratore ? store::SqlValue(t.numeratore) : store::SqlValue(),
                                    t.lista, t.formato ? store::SqlValue(t.formato) : store::SqlValue()});
        // The types are committed before `tipi` reloads its type table.
        w.azienda.principale().commitRetaining();
        tipi.tabTipiDoc().refresh();
        // Counters hold the last number used: with FATTURE at 41, DDT at 7 and RESI at 2 the next
        // numbers are 42, 8 and 3, as the tests expect.
        for (auto [n, v] : {std::pair{"FATTURE", 41}, {"DDT", 7}, {"RESI", 2}})
            store::Statement::exec(w.anno.contatori(), QStringLiteral("INSERT INTO NUMERATORI (NUMERATORE, VALORE) VALUES (?, ?)"),
                                   {n, int64_t(v)});
        w.anno.contatori().commit();
        testa.open();
        // The callback reports whether the head is new; `nuovaTesta` and `testaMemorizzata` switch
        // `nuovo` so that type changes on a saved head follow the stored-document rules.
        tipi.collegaTesta(testa, [this] { return nuovo; });
    }

    // A new head of the genre and type, in insert.
    void nuovaTesta(const char* genere, const char* tipo)
    {
        // Set before the type is written, so the linked code treats the head as new when it
        // previews a number.
        nuovo = true;
        testa.append();
        // IDs 1, 2, … keep each head in a test distinct.
        testa.field(QStringLiteral("ID")).setValue(++id);
        testa.field(QStringLiteral("GENERE")).setValue(QString::fromUtf8(genere));
        testa.field(QStringLiteral("TIPO")).setValue(QString::fromUtf8(tipo));
    }
    // A head saved with its reserved number.
    void testaMemorizzata(const char* genere, const char* tipo)
    {
        nuovaTesta(genere, tipo);
        // Reserve, post, commit, and only then mark the head as not new; a later `edit()` is
        // therefore checked as a stored document.
        tipi.RiservaNumero(testa);
        testa.post();
        w.anno.principale().commitRetaining();
        nuovo = false;
    }
    int64_t valore(const char* numeratore)
    {
        return store::Statement::scalar(w.anno.contatori(), QStringLiteral("SELECT VALORE FROM NUMERATORI WHERE NUMERATORE = ?"),
                                        {numeratore})
            .toInt();
    }
    store::Field& numero() { return testa.field(QStringLiteral("NUMERO")); }
    store::Field& tipo() { return testa.field(QStringLiteral("TIPO")); }

    testsupport::OpenCompany w;
    sales::TipiDocumento tipi;
    store::Dataset testa;
    bool nuovo = true;
    int64_t id = 0;
};

}  // namespace

// A preview shows 42 (counter 41 + 1) without moving the counter, so cancelling costs nothing;
// only the reservation and the committed post raise FATTURE to 42.
TEST_F(NumerazioneTest, PreviewCancelAndReservation)
{
    nuovaTesta("F", "FI");
    EXPECT_EQ(numero().asInteger(), 42);
    EXPECT_EQ(valore("FATTURE"), 41);
    testa.cancel();
    EXPECT_EQ(valore("FATTURE"), 41);

    nuovaTesta("F", "FI");
    tipi.RiservaNumero(testa);
    testa.post();
    w.anno.principale().commit();
    EXPECT_EQ(numero().asInteger(), 42);
    EXPECT_EQ(valore("FATTURE"), 42);
    // FI prints with its "N/A/T" format; the unknown type ZZ falls back to the bare number.
    EXPECT_EQ(tipi.DaiNumDoc(42, QStringLiteral("FI"), QStringLiteral("F"), QDate(2026, 3, 1)), QStringLiteral("42/2026/FI"));
    EXPECT_EQ(tipi.DaiNumDoc(42, QStringLiteral("ZZ"), QStringLiteral("F"), QDate(2026, 3, 1)), QStringLiteral("42"));
}

// FX has no numerator, so no number; FZ's numerator has no counter row and starts at 1. The 42
// previewed for FI is cleared by the switch to FX, and posting with FX leaves FATTURE at 41.
TEST_F(NumerazioneTest, NoNumeratorMissingNumeratorAndStalePreview)
{
    nuovaTesta("F", "FX");
    EXPECT_TRUE(numero().isNull());
    // the numerator missing from the year starts at 1
    tipo().setValue(QStringLiteral("FZ"));
    EXPECT_EQ(numero().asInteger(), 1);
    tipi.RiservaNumero(testa);
    EXPECT_EQ(numero().asInteger(), 1);
    // a preview does not survive a change to a type without a numerator
    tipo().setValue(QStringLiteral("FI"));
    EXPECT_EQ(numero().asInteger(), 42);
    tipo().setValue(QStringLiteral("FX"));
    EXPECT_TRUE(numero().isNull());
    tipi.RiservaNumero(testa);
    testa.post();
    EXPECT_TRUE(numero().isNull());
    EXPECT_EQ(valore("FATTURE"), 41);
}

// The unknown type QQ shows its message and leaves the number empty.
TEST_F(NumerazioneTest, UnknownTypeSaysSoAndGivesNoNumber)
{
    nuovaTesta("F", "FI");
    w.dialog.clear();
    tipo().setValue(QStringLiteral("QQ"));
    EXPECT_TRUE(w.dialog.saw(QStringLiteral("Non trovo il tipo documento: F - QQ! Impossibile continuare!!!")));
    EXPECT_TRUE(numero().isNull());
}

// Changing the type of a saved invoice (genre F) throws Abort and keeps FI. A saved delivery note
// C gets 8 (DDT 7 + 1); switching to S keeps the number and the counterpart, while R or X is
// refused, and DDT stays at 8.
TEST_F(NumerazioneTest, StoredDocumentTypeChanges)
{
    testaMemorizzata("F", "FI");
    testa.edit();
    EXPECT_THROW(tipo().setValue(QStringLiteral("NC")), store::Abort);
    EXPECT_EQ(tipo().asString(), QStringLiteral("FI"));
    ASSERT_FALSE(w.dialog.shown().empty());
    EXPECT_EQ(w.dialog.shown().back().title, QStringLiteral("Blocco modifica"));
    EXPECT_EQ(w.dialog.shown().back().text, QStringLiteral("Non si può modificare il tipo documento di una fattura memorizzata!"));
    testa.cancel();

    testaMemorizzata("B", "C");
    EXPECT_EQ(numero().asInteger(), 8);
    testa.edit();
    testa.field(QStringLiteral("CODICE")).setValue(QStringLiteral("CL.IT.000001"));
    tipo().setValue(QStringLiteral("S"));  // same numerator: kept
    EXPECT_EQ(numero().asInteger(), 8);
    EXPECT_EQ(testa.field(QStringLiteral("CODICE")).asString(), QStringLiteral("CL.IT.000001"));
    const QString rifiuto =
        QStringLiteral("Non si può modificare in questo modo il tipo documento se il documento è già memorizzato!");
    for (const char* altro : {"R", "X"}) {  // another numerator, or none
        w.dialog.clear();
        EXPECT_THROW(tipo().setValue(QString::fromUtf8(altro)), store::Abort) << altro;
        EXPECT_TRUE(w.dialog.saw(rifiuto)) << altro;
        EXPECT_EQ(tipo().asString(), QStringLiteral("S"));
    }
    EXPECT_EQ(valore("DDT"), 8);
}

// On a new head, C to S keeps the counterpart because both use list "C"; S to R switches to list
// "F", clears CODICE, reports "F" through `listaCambiata` and previews 3 from RESI (2 + 1).
TEST_F(NumerazioneTest, NewDocumentCounterpartFollowsTheTypesList)
{
    QString lista;
    tipi.listaCambiata = [&lista](const QString& l) { lista = l; };
    nuovaTesta("B", "C");
    testa.field(QStringLiteral("CODICE")).setValue(QStringLiteral("CL.IT.000001"));
    tipo().setValue(QStringLiteral("S"));
    EXPECT_FALSE(testa.field(QStringLiteral("CODICE")).isNull());
    tipo().setValue(QStringLiteral("R"));
    EXPECT_TRUE(testa.field(QStringLiteral("CODICE")).isNull());
    EXPECT_EQ(lista, QStringLiteral("F"));
    EXPECT_EQ(sales::TipiDocumento::filtroCliFor(lista), QStringLiteral("fornitore = 'S'"));
    EXPECT_EQ(numero().asInteger(), 3);
    EXPECT_EQ(tipi.DaiListaCliFor({}, {}, &testa), QStringLiteral("F"));
}

// "N/A/N" splits the number into two runs, so the post throws Abort and the row stays in insert,
// which lets the format be corrected and posted again.
TEST_F(NumerazioneTest, TypeWithScatteredNumberRunIsRefused)
{
    store::Dataset& t = tipi.tabTipiDoc();
    t.append();
    t.field(QStringLiteral("GENERE")).setValue(QStringLiteral("P"));
    t.field(QStringLiteral("TIPO")).setValue(QStringLiteral("PR"));
    t.field(QStringLiteral("DESC_IT")).setValue(QStringLiteral("Preventivo"));
    t.field(QStringLiteral("FORMATO")).setValue(QStringLiteral("N/A/N"));
    EXPECT_THROW(t.post(), store::Abort);
    t.field(QStringLiteral("FORMATO")).setValue(QStringLiteral("NN/A"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("CANCELLA")).asInteger(), 0);
}
