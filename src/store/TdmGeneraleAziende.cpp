// Rules of the general module on companies, company settings, value lists
// and printers.
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/ImpostaValore.h"
#include "store/NuovaAzienda.h"
#include "store/Statement.h"
#include "store/TdmGenerale.h"
#include "store/WorkingContext.h"

#include "parties/Fiscale.h"

namespace store {

namespace {

const QString kPartitaIvaErrata = QStringLiteral("ATTENZIONE! Partita IVA errata, vuoi inserirla lo stesso?");
const QString kCodiceFiscaleErrato = QStringLiteral("ATTENZIONE! Codice fiscale errato, vuoi inserirlo lo stesso?");

// Defaults of a new settings row.
struct Default {
    const char* column;
    SqlValue value;
};
// tabAzDatiNewRecord writes these into a new settings row in this order. MINIMPLIQ and PERC_MAGG
// are Money values; the others are plain integers or strings.
const Default kDefaultDati[] = {
    {"EDIT_LEN", 35}, {"ART_COD_LEN", 13}, {"DEC", 2}, {"RDA_PERC", 20}, {"RIGHE_FATT", 20}, {"RIGHE_BOLLA", 20},
    {"SEGUE", "segue..."}, {"STAMPA_RV", "N"}, {"CRF", "N"}, {"FD_R_INI", 1}, {"FD_R_TRA", 1},
    {"FD_RIF_N", "Rif.Ns. D.d.t. nr."}, {"FD_RIF_D", "del"}, {"M_CLI", "CL"}, {"M_FOR", "FO"},
    {"IVA_NORM", "21D"}, {"IVA_ART15", "15F"}, {"CODIVAIND", "000"}, {"IVA_CORR", "21D"}, {"IVA_FATT", "21D"},
    {"IVA_TRIM", "S"}, {"MINIMPLIQ", Money::fromUnits(100)}, {"PERC_MAGG", Money::fromInt(1)}, {"PRO_RATA", "N"},
    {"INTESTA", "N"},
};

// A doubtful value the operator may keep: No refuses it.
void accettaSeConfermato(bool valido, const QString& domanda)
{
    // A valid value passes without a question. For an invalid one, the question defaults to No: No
    // ends the operation through abortSilently, and Yes keeps the doubtful value.
    if (!valido && !askYesNo(domanda, {}, DialogIcon::Warning, DialogButton::No))
        abortSilently();
}

}  // namespace

// Links each detail to its master: settings by company code, value-list entries by domain,
// printers by operator. It then wires the field and dataset events.
void TdmGenerale::preparaAziende()
{
    tabAzDati.setMaster(&tabAziende, {{QStringLiteral("ID_AZIENDA"), QStringLiteral("IDENTIFICATIVO")}});
    tabDomini.setMaster(&tabTipiDominio, {{QStringLiteral("DOMINIO"), QStringLiteral("DOMINIO")}});
    tabStampanti.setMaster(&tabUtenti, {{QStringLiteral("UTENTE"), QStringLiteral("UTENTE")}});

    Field& codice = tabAziende.field(QStringLiteral("IDENTIFICATIVO"));
    codice.setDisplayLabel(QStringLiteral("Identificativo breve (path)"));
    // The code stays read-only except while a company is being inserted. tabAziendeNewRecord
    // unlocks it, and both cancel and tabAziendeAfterPost lock it again.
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
    // Tells an optional listener that the current company row moved. Nothing happens when no
    // callback is set.
    tabAziende.afterScroll.connect([this](Dataset&) {
        if (aziendaCorrenteCambiata)
            aziendaCorrenteCambiata();
    });

    tabAzDati.onNewRecord.connect([this](Dataset&) { tabAzDatiNewRecord(); });
    // Each post of settings, domain types or domain values is followed by a re-read of that
    // dataset.
    tabAzDati.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    tabTipiDominio.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    tabDomini.afterPost.connect([](Dataset& ds) { ds.refresh(); });
    // A new printer row starts with 0 copies, which RicercaStampante treats as "keep the requested
    // count".
    tabStampanti.onNewRecord.connect([](Dataset& ds) { ds.field(QStringLiteral("COPIE")).setValue(0); });
}

void TdmGenerale::tabAziendeNewRecord()
{
    tabAziende.field(QStringLiteral("IDENTIFICATIVO")).setReadOnly(false);
    if (nuovaAziendaIniziata)
        nuovaAziendaIniziata();
}

// The code names the company's folder: upper case, and only characters that
// are safe in a folder name.
void TdmGenerale::tabAziendeIDENTIFICATIVOValidate()
{
    Field& f = tabAziende.field(QStringLiteral("IDENTIFICATIVO"));
    const QString code = f.asString();
    // An empty code is accepted here and is refused on insert by tabAziendeBeforePost. A code that
    // passes as typed is kept.
    if (code.isEmpty() || codiceAziendaValido(code))
        return;
    // If only the upper-case form passes, that form is written back. For example, "acme" is stored
    // as "ACME" when "ACME" is valid. Otherwise the code is refused.
    if (codiceAziendaValido(code.toUpper())) {
        f.setValue(code.toUpper());
        return;
    }
    refuse(QStringLiteral("ATTENZIONE! L'identificativo può contenere solo lettere, cifre, \"_\" e \"-\" (al massimo 20 caratteri)!"));
}

void TdmGenerale::tabAziendePERS_FISChange()
{
    // Choosing a natural person ("F") clears the VAT number through ImpostaValore.
    if (tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("F"))
        ImpostaValore(tabAziende.field(QStringLiteral("P_IVA")), QString());
}

void TdmGenerale::tabAziendeP_IVAValidate()
{
    const QString piva = tabAziende.field(QStringLiteral("P_IVA")).asString();
    // An empty VAT number skips the check. A nonempty one that fails VerificaPartitaIVA needs the
    // operator's Yes to stay.
    if (!piva.isEmpty())
        accettaSeConfermato(parties::VerificaPartitaIVA(piva), kPartitaIvaErrata);
}

// A legal person's tax code is its VAT number unless one was given.
void TdmGenerale::tabAziendeP_IVAChange()
{
    const QString piva = tabAziende.field(QStringLiteral("P_IVA")).asString();
    Field& cf = tabAziende.field(QStringLiteral("C_FISC"));
    // The tax code is filled only for a legal person ("G"), only with a nonempty VAT number, and
    // only while C_FISC is null. A tax code already typed is never overwritten.
    if (!piva.isEmpty() && tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("G") && cf.isNull())
        cf.setValue(piva);
}

void TdmGenerale::tabAziendeC_FISCValidate()
{
    const QString cf = tabAziende.field(QStringLiteral("C_FISC")).asString();
    if (cf.isEmpty())
        return;
    // For a legal person, a code of at most 11 characters is checked as a VAT number. Any longer
    // code, or any natural person's code, is checked as a tax code. For example, "G" with an
    // 11-digit code takes the VAT check.
    if (tabAziende.field(QStringLiteral("PERS_FIS")).asString() == QLatin1String("G") && cf.size() <= 11)
        accettaSeConfermato(parties::VerificaPartitaIVA(cf), kPartitaIvaErrata);
    else
        accettaSeConfermato(parties::VerificaCodiceFiscale(cf), kCodiceFiscaleErrato);
}

void TdmGenerale::tabAziendeBeforePost()
{
    // Required fields are checked only on insert, so editing an existing company skips them. They
    // are checked in the order identifier, company name, VAT number, and the first missing one
    // refuses the post.
    if (tabAziende.state() != DatasetState::Insert)
        return;
    if (tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString().isEmpty())
        refuse(QStringLiteral("Inserire l'identificativo dell'azienda prima di continuare!"));
    if (tabAziende.field(QStringLiteral("RAGIONE")).asString().isEmpty())
        refuse(QStringLiteral("Inserire la ragione sociale dell'azienda prima di continuare!"));
    if (tabAziende.field(QStringLiteral("P_IVA")).asString().isEmpty())
        refuse(QStringLiteral("Inserire la partita IVA dell'azienda prima di continuare!"));
}

void TdmGenerale::tabAziendeAfterPost()
{
    const QString code = tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString();
    // Read before the next line locks the field again. An unlocked identifier after a post means
    // the row was just inserted, because tabAziendeNewRecord unlocked it.
    const bool nuova = !tabAziende.field(QStringLiteral("IDENTIFICATIVO")).readOnly();
    tabAziende.field(QStringLiteral("IDENTIFICATIVO")).setReadOnly(true);
    // tabAzDati is filtered by the company code, so an empty open dataset means this company has
    // no settings row yet. The appended row gets the kDefaultDati values through onNewRecord.
    if (tabAzDati.isOpen() && tabAzDati.isEmpty()) {
        tabAzDati.append();
        tabAzDati.post();
    }
    // The refresh re-reads the companies. Locating the saved code afterwards returns to the
    // company just posted.
    tabAziende.refresh();
    tabAziende.locate(QStringLiteral("IDENTIFICATIVO"), code);
    // Access, archive creation and notifications happen only for a new company, and only when
    // finestraAziendaAperta is set. Access is granted before the archives are created.
    // aziendaCorrenteCambiata fires whether or not creation succeeded, while archiviAziendaCreati
    // fires only when it did.
    if (nuova && finestraAziendaAperta) {
        concediAccesso(code);
        const bool creati = CreaArchiviAzienda(code);
        if (aziendaCorrenteCambiata)
            aziendaCorrenteCambiata();
        if (creati && archiviAziendaCreati)
            archiviAziendaCreati(code);
    }
}

// The operator who creates a company may open it (level "0"); the access
// row is committed at once like every operator row.
void TdmGenerale::concediAccesso(const QString& azienda)
{
    const QString& utente = contesto().UtenteCorrente;
    // With no current operator, no access row is written.
    if (utente.isEmpty())
        return;
    const SqlValue esiste = Statement::scalar(
        operatori(), QStringLiteral("SELECT COUNT(*) FROM ACCESSI WHERE UTENTE = ? AND AZIENDA = ?"), {utente, azienda});
    // The count check keeps a repeated call from inserting a second access row for the same
    // operator and company.
    if (esiste.toInt() == 0)
        Statement::exec(operatori(), QStringLiteral("INSERT INTO ACCESSI (UTENTE, AZIENDA, LIVELLO) VALUES (?, ?, '0')"),
                        {utente, azienda});
    operatori().commitRetaining();
    // The visible access rows are re-read only when they are open and not being edited.
    if (tabAccessi.isOpen() && !tabAccessi.isEditing())
        tabAccessi.refresh();
}

void TdmGenerale::tabAzDatiNewRecord()
{
    // Every column listed in kDefaultDati gets its value, in the array's order.
    for (const Default& d : kDefaultDati)
        tabAzDati.field(QString::fromLatin1(d.column)).setValue(d.value);
}

bool TdmGenerale::LocateAzienda()
{
    const QString& code = contesto().AziendaCorrente;
    // If the current row is already the company, no search is made.
    if (tabAziende.isOpen() && !tabAziende.isEmpty()
        && tabAziende.field(QStringLiteral("IDENTIFICATIVO")).asString() == code)
        return true;
    // An empty code is never searched for and goes straight to the message.
    if (!code.isEmpty() && tabAziende.locate(QStringLiteral("IDENTIFICATIVO"), code))
        return true;
    showMessage(QStringLiteral("Non trovo l'azienda corrente: ") + code + QStringLiteral("! Impossibile continuare!!!"),
                DialogIcon::Error);
    return false;
}

QString TdmGenerale::DescrizioneDominio(const QString& dominio, const QString& valore)
{
    // Reads one entry of a value list on the main transaction, not the operators one.
    return Statement::scalar(principale(), QStringLiteral("SELECT DESC_IT FROM DOMINI WHERE DOMINIO = ? AND VALORE = ?"),
                             {dominio, valore})
        .toString();
}

std::optional<TdmGenerale::Stampante> TdmGenerale::RicercaStampante(const QString& stampa, int copie)
{
    // LocateUtente moves tabUtenti to the current operator, so the printers detail holds that
    // operator's rows. If it fails, the message has already been shown and the result is nullopt.
    if (!LocateUtente())
        return std::nullopt;
    // In test mode the copies start at 0 and stay 0, because a row's count replaces them only when
    // both are nonzero.
    Stampante scelta{QString(), contesto().ModoTest ? 0 : copie};
    const QString nome = stampa.toUpper();
    for (int r = 0; r < tabStampanti.recordCount(); ++r) {
        const Field& tipo = tabStampanti.field(QStringLiteral("STAMPA"));
        // Scans the rows by index with valueAt, without moving the cursor. STAMPA is matched
        // ignoring case, and the first matching row wins.
        if (tabStampanti.valueAt(r, tipo.index()).toString().toUpper() != nome)
            continue;
        const int64_t copieRiga = tabStampanti.valueAt(r, tabStampanti.field(QStringLiteral("COPIE")).index()).toInt();
        // For example, 2 requested and a row with 3 gives 3. A row with 0 keeps 2, and test mode
        // keeps 0.
        if (scelta.copie != 0 && copieRiga != 0)
            scelta.copie = int(copieRiga);
        // Without a matching row, stampante stays an empty string and a value is still returned.
        scelta.stampante = tabStampanti.valueAt(r, tabStampanti.field(QStringLiteral("STAMPANTE")).index()).toString();
        break;
    }
    return scelta;
}

}  // namespace store
