// Rules of the general module on companies, company settings, value lists
// and printers.
#include "shell/Aziende.h"
#include "shell/ArchiviAzienda.h"

#include "parties/Fiscale.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/NuovaAzienda.h"
#include "store/Statement.h"
#include "store/TdmGenerale.h"
#include "store/TestoErrore.h"
#include "store/WorkingContext.h"

#include <QFile>

namespace shell {

using namespace store;

namespace {

// Shown by accettaSeConfermato when a check fails. tabAziendeC_FISCValidate uses the VAT wording
// as well, for a C_FISC it checks as a VAT number.
const QString kPartitaIvaErrata = QStringLiteral("ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?");
const QString kCodiceFiscaleErrato = QStringLiteral("ATTENZIONE! Codice fiscale errato, vuoi inserirlo lo stesso?");

// Defaults of a new settings row.
struct Default {
    const char* column;
    SqlValue value;
};
// tabAzDatiNewRecord writes every pair into each new AZIENDE_DATI row, looking each column up by
// name. Values read from the parameters file by scriviCodiciIniziali afterwards replace the ones
// listed here.
const Default kDefaultDati[] = {
    {"EDIT_LEN", 35}, {"ART_COD_LEN", 13}, {"DEC", 2}, {"RDA_PERC", 20}, {"RIGHE_FATT", 20}, {"RIGHE_BOLLA", 20},
    {"SEGUE", "segue..."}, {"STAMPA_RV", "N"}, {"CRF", "N"}, {"FD_R_INI", 1}, {"FD_R_TRA", 1},
    {"FD_RIF_N", "Rif.Ns. D.d.t. nr."}, {"FD_RIF_D", "del"}, {"M_CLI", "CL"}, {"M_FOR", "FO"},
    {"IVA_NORM", "21D"}, {"IVA_ART15", "15F"}, {"CODIVAIND", "000"}, {"IVA_CORR", "21D"}, {"IVA_FATT", "21D"},
    {"IVA_TRIM", "S"}, {"MINIMPLIQ", Money::fromUnits(100)}, {"PERC_MAGG", Money::fromInt(1)}, {"PRO_RATA", "N"},
    {"INTESTA", "N"},
};

// Writes the starting codes (causali, registers, accounts, VAT codes of the
// starting set) into the settings row being edited: "COLUMN=value" lines
// of a shipped file, "#" lines are comments.
void scriviCodiciIniziali(Dataset& dati)
{
    // The file comes from the Qt resource system. When it cannot be opened, the row keeps the
    // kDefaultDati values and no message is shown.
    QFile file(QStringLiteral(":/sql/dati/parametri.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Both sides are trimmed and stored as text: "DEC = 3" sets DEC to "3". Blank lines and lines
    // with no '=' are skipped. Only a '#' in the first column marks a comment.
    for (const QString& riga : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (riga.startsWith(QLatin1Char('#')) || uguale < 0)
            continue;
        dati.field(riga.left(uguale).trimmed()).setValue(riga.mid(uguale + 1).trimmed());
    }
}

// A doubtful value the operator may keep: No refuses it.
void accettaSeConfermato(bool valido, const QString& domanda)
{
    // A valid value asks nothing. For an invalid one, Yes keeps the value, while No (also the
    // default button) calls abortSilently.
    if (!valido && !askYesNo(domanda, {}, DialogIcon::Warning, DialogButton::No))
        abortSilently();
}

}  // namespace

// Holds the six datasets only from creaTabelle to the end of the constructor, which moves each
// pointer into the module with adotta. The Dataset objects themselves are not moved, so the public
// references stay bound to them.
struct Aziende::Tabelle {
    std::unique_ptr<Dataset> aziende, azDati, tipiDominio, domini, stati, stampanti;
};

// The datasets must exist before the delegating constructor binds its reference members to them.
// The ":NAME" parameters of the detail queries are filled through the setMaster links made there.
Aziende::Tabelle Aziende::creaTabelle(TdmGenerale& dm)
{
    // Every dataset runs on dm.principale(), the transaction whose changes wait for Save.
    auto tabella = [&dm](const char* nome, const char* sql, const char* tabella) {
        return std::make_unique<Dataset>(QString::fromLatin1(nome), dm.principale(), QString::fromLatin1(sql),
                                         QString::fromLatin1(tabella));
    };
    return {tabella("tabAziende", "SELECT * FROM AZIENDE ORDER BY IDENTIFICATIVO", "AZIENDE"),
            tabella("tabAzDati", "SELECT * FROM AZIENDE_DATI WHERE ID_AZIENDA = :ID_AZIENDA", "AZIENDE_DATI"),
            tabella("tabTipiDominio", "SELECT * FROM TIPI_DOMINIO ORDER BY DOMINIO", "TIPI_DOMINIO"),
            tabella("tabDomini", "SELECT * FROM DOMINI WHERE DOMINIO = :DOMINIO ORDER BY VALORE", "DOMINI"),
            tabella("tabStati", "SELECT * FROM STATI ORDER BY GENERE, STATO", "STATI"),
            tabella("tabStampanti", "SELECT * FROM STAMPANTI WHERE UTENTE = :UTENTE ORDER BY STAMPA", "STAMPANTI")};
}

Aziende::Aziende(TdmGenerale& dm) : Aziende(dm, creaTabelle(dm)) {}

// One part per module: later calls return the registered Aziende instead of adding another.
Aziende& Aziende::attacca(TdmGenerale& dm)
{
    if (Aziende* p = dm.parte<Aziende>())
        return *p;
    return dm.aggiungiParte(std::make_unique<Aziende>(dm));
}

Aziende& aziende() { return Aziende::attacca(*dmGenerale()); }

// The datasets are linked and given their rules before the module adopts
// (and, when the database is open, opens) them.
Aziende::Aziende(TdmGenerale& dm, Tabelle t)
    : tabAziende(*t.aziende), tabAzDati(*t.azDati), tabTipiDominio(*t.tipiDominio), tabDomini(*t.domini),
      tabStati(*t.stati), tabStampanti(*t.stampanti), dm_(dm)
{
    // ID_AZIENDA follows IDENTIFICATIVO of the current company. DOMINI follows the current
    // value-list type. STAMPANTI follows the current operator row of tabUtenti.
    tabAzDati.setMaster(&tabAziende, {{QStringLiteral("ID_AZIENDA"), QStringLiteral("IDENTIFICATIVO")}});
    tabDomini.setMaster(&tabTipiDominio, {{QStringLiteral("DOMINIO"), QStringLiteral("DOMINIO")}});
    tabStampanti.setMaster(&dm_.tabUtenti, {{QStringLiteral("UTENTE"), QStringLiteral("UTENTE")}});

    // The code is editable only while a new row is entered. tabAziendeNewRecord unlocks it, and a
    // cancel or tabAziendeAfterPost locks it again. tabAziendeAfterPost also reads this flag to
    // tell an insert from an edit.
    Field& codice = tabAziende.field(QStringLiteral("IDENTIFICATIVO"));
    codice.setDisplayLabel(QStringLiteral("Identificativo breve (path)"));
    codice.setReadOnly(true);
    codice.onValidate.connect([this](Field&) { tabAziendeIDENTIFICATIVOValidate(); });
    tabAziende.onNewRecord.connect([this](Dataset&) { tabAziendeNewRecord(); });
    tabAziende.afterCancel.connect([&codice](Dataset&) { codice.setReadOnly(true); });
    tabAziende.field(QStringLiteral("PERS_FIS")).onChange.connect([this](Field&) { tabAziendePERS_FISChange(); });
    tabAziende.field(QStringLiteral("P_IVA")).onValidate.connect([this](Field&) { tabAziendeP_IVAValidate(); });
    tabAziende.field(QStringLiteral("P_IVA")).onChange.connect([this](Field&) { tabAziendeP_IVAChange(); });
    tabAziende.field(QStringLiteral("C_FISC")).onValidate.connect([this](Field&) { tabAziendeC_FISCValidate(); });
    tabAziende.beforePost.connect([this](Dataset&) { tabAziendeBeforePost(); });
    tabAziende.afterPost.connect([this](Dataset&) { tabAziendeAfterPost(); });
    tabAziende.beforeDelete.connect([this](Dataset&) { tabAziendeBeforeDelete(); });
    // The callback is optional; with none set, scrolling does nothing more.
    tabAziende.afterScroll.connect([this](Dataset&) {
        if (aziendaCorrenteCambiata)
            aziendaCorrenteCambiata();
    });

    tabAzDati.onNewRecord.connect([this](Dataset&) { tabAzDatiNewRecord(); });
    tabAzDati.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    tabTipiDominio.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    tabDomini.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    // Zero copies means "keep the caller's count" in RicercaStampante.
    tabStampanti.onNewRecord.connect([](Dataset& ds) { ds.field(QStringLiteral("COPIE")).setValue(0); });
    nomeTabella(QStringLiteral("AZIENDE"), QStringLiteral("un'azienda"));
    nomeTabella(QStringLiteral("AZIENDE_DATI"), QStringLiteral("la riga dei parametri di un'azienda"));
    nomeTabella(QStringLiteral("TIPI_DOMINIO"), QStringLiteral("un dominio"));
    nomeTabella(QStringLiteral("DOMINI"), QStringLiteral("un valore del dominio"));
    nomeTabella(QStringLiteral("STATI"), QStringLiteral("uno stato"));
    nomeTabella(QStringLiteral("STAMPANTI"), QStringLiteral("una stampante dell'utente per lo stesso tipo di stampa"));
    // The handlers are connected and the references taken before each pointer is moved, since *d
    // is empty afterwards.
    for (std::unique_ptr<Dataset>* d : {&t.aziende, &t.azDati, &t.tipiDominio, &t.domini, &t.stati, &t.stampanti})
        dm_.adotta(std::move(*d));
}

void Aziende::tabAziendeNewRecord()
{
    tabAziende.field(QStringLiteral("IDENTIFICATIVO")).setReadOnly(false);
    if (nuovaAziendaIniziata)
        nuovaAziendaIniziata();
}

// The code names the company's folder: upper case, and only characters that
// are safe in a folder name.
void Aziende::tabAziendeIDENTIFICATIVOValidate()
{
    // If the typed code fails but its upper-case form passes, the field is rewritten: "ab_1"
    // becomes "AB_1". An empty code passes here and is refused by tabAziendeBeforePost on insert.
    Field& f = tabAziende.field(QStringLiteral("IDENTIFICATIVO"));
    const QString code = f.asString();
    if (code.isEmpty() || codiceAziendaValido(code))
        return;
    if (codiceAziendaValido(code.toUpper())) {
        f.setValue(code.toUpper());
        return;
    }
    refuse(QStringLiteral("ATTENZIONE! L'identificativo può contenere solo lettere, cifre, \"_\" e \"-\" (al massimo 20 caratteri)!"));
}

void Aziende::tabAziendePERS_FISChange()
{
    // Only "F" clears P_IVA, through ImpostaValore. Any other value leaves it as it is.
    if (tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("F"))
        ImpostaValore(tabAziende.field(QStringLiteral("P_IVA")), QString());
}

void Aziende::tabAziendeP_IVAValidate()
{
    // An empty VAT number is not checked here. For a new company, tabAziendeBeforePost refuses it
    // at post.
    const QString piva = tabAziende.field(QStringLiteral("P_IVA")).asString();
    if (!piva.isEmpty())
        accettaSeConfermato(parties::VerificaPartitaIVA(piva), kPartitaIvaErrata);
}

// A legal person's tax code is its VAT number unless one was given.
void Aziende::tabAziendeP_IVAChange()
{
    const QString piva = tabAziende.field(QStringLiteral("P_IVA")).asString();
    Field& cf = tabAziende.field(QStringLiteral("C_FISC"));
    // A C_FISC already filled is never overwritten, and nothing is copied unless PERS_FIS is "G".
    if (!piva.isEmpty() && tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("G") && cf.isNull())
        cf.setValue(piva);
}

void Aziende::tabAziendeC_FISCValidate()
{
    const QString cf = tabAziende.field(QStringLiteral("C_FISC")).asString();
    if (cf.isEmpty())
        return;
    // For "G" a code of up to 11 characters is checked as a VAT number, so a P_IVA copied by
    // tabAziendeP_IVAChange passes the same test. Longer codes, and codes of any other PERS_FIS,
    // are checked as tax codes.
    if (tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("G") && cf.size() <= 11)
        accettaSeConfermato(parties::VerificaPartitaIVA(cf), kPartitaIvaErrata);
    else
        accettaSeConfermato(parties::VerificaCodiceFiscale(cf), kCodiceFiscaleErrato);
}

void Aziende::tabAziendeBeforePost()
{
    // Edits of an existing company post without these checks.
    if (tabAziende.state() != DatasetState::Insert)
        return;
    if (tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString().isEmpty())
        refuse(QStringLiteral("Inserire l'identificativo dell'azienda prima di continuare!"));
    if (tabAziende.field(QStringLiteral("RAGIONE")).asString().isEmpty())
        refuse(QStringLiteral("Inserire la ragione sociale dell'azienda prima di continuare!"));
    if (tabAziende.field(QStringLiteral("P_IVA")).asString().isEmpty())
        refuse(QStringLiteral("Inserire la partita IVA dell'azienda prima di continuare!"));
    // files left by a deleted company are never bound to a new one unasked
    // (a code still in use fails as a duplicate when posted)
    const QString code = tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString();
    // Kept for tabAziendeAfterPost, which then reuses these files rather than creating them.
    archiviEsistenti_ = archivioAziendaEsiste(code);
    const bool registrata =
        Statement::scalar(dm_.principale(), QStringLiteral("SELECT COUNT(*) FROM AZIENDE WHERE IDENTIFICATIVO = ?"), {code})
            .toInt()
        > 0;
    // Asks only when files exist and no row has the code yet. No, the default button, aborts the
    // post.
    if (archiviEsistenti_ && !registrata
        && !askYesNo(QStringLiteral("ATTENZIONE! Nella cartella %1 esistono già gli archivi di un'azienda con "
                                    "identificativo %2 (forse di un'azienda cancellata).\n"
                                    "Vuoi che la nuova azienda usi questi archivi?")
                         .arg(cartellaArchivi(code), code),
                     {}, DialogIcon::Warning, DialogButton::No))
        abortSilently();
}

// The open company stays; any other goes after a question, its files stay
// where they are.
void Aziende::tabAziendeBeforeDelete()
{
    // An empty code skips the open-company test and goes straight to the question.
    const QString code = tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString();
    if (!code.isEmpty() && code == contesto().AziendaCorrente)
        refuse(QStringLiteral("ATTENZIONE! Non è possibile cancellare l'azienda aperta: sceglierne un'altra prima di "
                              "cancellarla!"));
    // No is the default button, so an Enter does not delete.
    if (!askYesNo(QStringLiteral("Cancellare l'azienda %1?\nI suoi archivi restano nella cartella %2: per eliminarli "
                                 "bisogna cancellarli a mano.")
                      .arg(code, cartellaArchivi(code)),
                  {}, DialogIcon::Question, DialogButton::No))
        abortSilently();
}

void Aziende::tabAziendeAfterPost()
{
    const QString code = tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString();
    // Still editable only after tabAziendeNewRecord, so this is true just for a row that was
    // inserted.
    const bool nuova = !tabAziende.field(QStringLiteral("IDENTIFICATIVO")).readOnly();
    tabAziende.field(QStringLiteral("IDENTIFICATIVO")).setReadOnly(true);
    // The order matters here. append runs tabAzDatiNewRecord, so kDefaultDati is written first and
    // the file's values then replace it, all in one post.
    if (tabAzDati.isOpen() && tabAzDati.isEmpty()) {
        tabAzDati.append();
        // the defaults name codes no company has (today's ordinary rate is
        // 22 %): the same pending change points them at the starting set
        scriviCodiciIniziali(tabAzDati);
        tabAzDati.post();
    }
    // The refresh may move the cursor, and locate puts it back on the posted company.
    tabAziende.refresh();
    tabAziende.locate(QStringLiteral("IDENTIFICATIVO"), code);
    // Runs only for a new company posted while the window is open.
    if (nuova && finestraAziendaAperta) {
        concediAccesso(code);
        // With existing files, nothing is checked or created, and archiviAziendaCreati is still
        // called. CreaArchiviAzienda runs only when creazioneArchiviPossibile allows it.
        const bool creati = archiviEsistenti_ || (creazioneArchiviPossibile(code) && CreaArchiviAzienda(code));
        if (aziendaCorrenteCambiata)
            aziendaCorrenteCambiata();
        if (creati && archiviAziendaCreati)
            archiviAziendaCreati(code);
    }
}

// The operator who creates a company may open it (level "0"); the access
// row is committed at once like every operator row.
void Aziende::concediAccesso(const QString& azienda)
{
    const QString& utente = contesto().UtenteCorrente;
    if (utente.isEmpty())
        return;
    // Counting first keeps a second access row from being added when the operator already has one.
    const SqlValue esiste = Statement::scalar(
        dm_.operatori(), QStringLiteral("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = ? AND AZIENDA = ?"), {utente, azienda});
    if (esiste.toInt() == 0)
        Statement::exec(dm_.operatori(), QStringLiteral("INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES (?, ?, '0')"),
                        {utente, azienda});
    dm_.operatori().commitRetaining();
    // tabAccessi is not refreshed while being edited, so an edit in progress there is left alone.
    if (dm_.tabAccessi.isOpen() && !dm_.tabAccessi.isEditing())
        dm_.tabAccessi.refresh();
}

void Aziende::tabAzDatiNewRecord()
{
    // Runs for every new settings row, including the one tabAziendeAfterPost appends.
    for (const Default& d : kDefaultDati)
        tabAzDati.field(QString::fromLatin1(d.column)).setValue(d.value);
}

bool Aziende::LocateAzienda() { return LocateAzienda(contesto().AziendaCorrente); }

bool Aziende::LocateAzienda(const QString& code)
{
    // No search when the current row already has the code. With an empty code this also returns
    // true on a row whose IDENTIFICATIVO is empty.
    if (tabAziende.isOpen() && !tabAziende.isEmpty()
        && tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString() == code)
        return true;
    // An empty code is never searched for, so it reaches the message.
    if (!code.isEmpty() && tabAziende.locate(QStringLiteral("IDENTIFICATIVO"), code))
        return true;
    showMessage(QStringLiteral("Non trovo l'azienda corrente: ") + code + QStringLiteral("! Impossibile continuare!!!"),
                DialogIcon::Error);
    return false;
}

QString Aziende::DescrizioneDominio(const QString& dominio, const QString& valore)
{
    // The query goes through SQL on the main transaction rather than through tabDomini, so the
    // current rows of tabDomini and tabTipiDominio do not move.
    return Statement::scalar(dm_.principale(), QStringLiteral("SELECT DESC_IT FROM DOMINI WHERE DOMINIO = ? AND VALORE = ?"),
                             {dominio, valore})
        .toString();
}

std::optional<Aziende::Stampante> Aziende::RicercaStampante(const QString& stampa, int copie)
{
    // LocateUtente positions tabUtenti, which makes tabStampanti hold that operator's rows.
    if (!dm_.LocateUtente())
        return std::nullopt;
    // In test mode the count starts at 0 and stays 0, since the loop changes it only when it is
    // non-zero.
    Stampante scelta{QString(), contesto().ModoTest ? 0 : copie};
    const QString nome = stampa.toUpper();
    // Only the first row matching STAMPA (in any case) counts. With copie 2, a row with COPIE 3
    // gives 3 and a row with 0 keeps 2. With no match, the result is an empty printer with the
    // starting count.
    for (int r = 0; r < tabStampanti.recordCount(); ++r) {
        const Field& tipo = tabStampanti.field(QStringLiteral("STAMPA"));
        if (tabStampanti.valueAt(r, tipo.index()).toString().toUpper() != nome)
            continue;
        const int64_t copieRiga = tabStampanti.valueAt(r, tabStampanti.field(QStringLiteral("COPIE")).index()).toInt();
        if (scelta.copie != 0 && copieRiga != 0)
            scelta.copie = int(copieRiga);
        scelta.stampante = tabStampanti.valueAt(r, tabStampanti.field(QStringLiteral("STAMPANTE")).index()).toString();
        break;
    }
    return scelta;
}

}  // namespace shell
