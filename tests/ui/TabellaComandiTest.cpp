/*
 * Checks shell::tabellaComandi against a list written out by hand. Each entry of kind Comando is
 * keyed by its menu path and caption, and when the key is in the list its window, procedure,
 * changes question, genre, document type, mode and company flag are compared with that row. The
 * ordered list of keys found must then equal the ordered list expected. Both key lists go through
 * the same chiave normalisation, so the two spellings of one caption compare equal.
 */
#include "shell/CommandTable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The commands as the menu must offer them, written out here and not taken
// from the table the menu is built from: menu path, caption, window (a
// procedure of the shell when empty), asks for pending changes, genre, type,
// mode, and whether the company change switches it off.
struct Riga {
    const char* menu;
    const char* caption;
    const char* finestra;
    // true where the command asks whether pending changes can be closed first.
    bool canClose;
    const char* genere;
    const char* tipo;
    const char* modo;
    // true where changing company switches the command off.
    bool aziendale;
};

// The order matters: the final comparison is between ordered lists, so rows must follow the order
// tabellaComandi yields. The same caption may appear under different menus ("&Scadenziario") and
// the same window under different genre and type (frmFATgen), since the key includes the menu
// path. An empty window marks a procedure of the shell.
const Riga kComandi[] = {
    {"&Archivi > &Clienti", "&Anagrafica Clienti", "frmAnagraf", true, "", "", "C", false},
    {"&Archivi > &Clienti", "&Scadenziario", "frmAttscadeG", false, "", "", "", false},
    {"&Archivi > &Fornitori", "&Anagrafica", "frmAnagraf", true, "", "", "F", false},
    {"&Archivi > &Fornitori", "&Scadenziario", "frmPasscadeG", false, "", "", "", false},
    {"&Archivi > &Piano dei conti", "&Gestione", "frmPConti", false, "", "", "", true},
    {"&Archivi > &Piano dei conti", "&Stampa", "frmBilancio", false, "", "", "PianoConti", true},
    {"&Archivi > &Tabelle dei codici", "Codici &Pagamento", "frmPagam", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "&Causali Contabili", "frmCausali", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "Codici &I.V.A.", "frmTabIVA", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "Importo &Bolli", "frmBolli", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "Tipi &Documento", "frmTipiDoc", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "Settori &Merceologici", "frmSettori", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "&Registri e Liquidazioni I.V.A.", "frmRegIVA", false, "", "", "", false},
    {"&Archivi > &Tabelle dei codici", "&Numerazione Documenti", "frmNumeratori", false, "", "", "", false},
    {"&Archivi", "&Banche", "frmBanche", false, "", "", "", false},
    {"&Magazzino", "&Magazzino", "frmArticoG", false, "", "", "", false},
    {"&Magazzino", "&Gestione Articoli", "frmArtico", false, "", "", "", false},
    {"&Magazzino", "&Import / Export articoli", "frmImpExp", false, "", "", "", false},
    {"&Magazzino", "&Registra Bolle Carico", "frmFATgen", true, "C", "BC", "", true},
    {"&Magazzino", "&Utilità bolle di carico", "frmFatgenT", true, "C", "BC", "", true},
    {"&Magazzino", "&Richiesta preventivo fornit.", "frmFATgen", true, "R", "F", "", true},
    {"&Magazzino", "&Visualizza preventivi fornit.", "frmFatgenT", true, "R", "F", "", true},
    {"&Magazzino", "Inserimento &ordini fornitori", "frmFATgen", true, "O", "F", "", true},
    {"&Magazzino", "Visualizza ordini &fornitori", "frmFatgenT", true, "O", "F", "", true},
    {"&Vendite", "&Vendita al banco", "frmFATgen", true, "D", "DT", "", true},
    {"&Vendite", "&Emissione documento di trasporto", "frmFATgen", true, "B", "C", "", true},
    {"&Vendite", "&Utilità documento di trasporto", "frmFatgenT", true, "B", "C", "", true},
    {"&Vendite", "Emissione fatture &accompagnatorie", "frmFATgen", true, "F", "FA", "", true},
    {"&Vendite", "Emissione fatture &immediate", "frmFATgen", true, "F", "FI", "", true},
    {"&Vendite", "Emissione fatture &differite", "frmFatDiff", false, "", "", "", true},
    {"&Vendite", "Emissione &note accredito", "frmFATgen", true, "F", "NC", "", true},
    {"&Vendite", "Utilità &fatture", "frmFatgenT", true, "F", "FI", "", true},
    {"&Vendite", "&Inserimento preventivi clienti", "frmFATgen", true, "P", "PR", "", true},
    {"&Vendite", "&Visualizza preventivi", "frmFatgenT", true, "P", "PR", "", true},
    {"&Vendite > &Gestione effetti", "Emissione effetti", "frmEffetti", false, "", "", "", true},
    {"&Contabilità", "&Gestione Prima Nota", "frmMovgen", false, "", "", "", true},
    {"&Contabilità", "&Visualizza partitario", "frmPartitario", false, "", "", "Visualizza", true},
    {"&Contabilità > &Stampe contabili", "&Giornale", "frmGiornale", false, "", "", "", true},
    {"&Contabilità > &Stampe contabili", "&Partitario", "frmPartitario", false, "", "", "Stampa", true},
    {"&Contabilità > &Stampe contabili", "&Bilancio a Sezioni", "frmBilancio", false, "", "", "Bilancio", true},
    {"&Contabilità > &Stampe contabili", "&Registri IVA", "frmSRegIVA", false, "", "", "", true},
    {"&Contabilità > &Stampe contabili", "&Liquidazione IVA", "frmLiqIVA", false, "", "", "", true},
    {"&Contabilità > &Stampe contabili", "&Intestazione libri contabili", "frmIntestazione", false, "", "", "", true},
    {"&Contabilità", "&Elenco clienti/fornitori (spesometro)", "frmElencoCF", false, "", "", "", true},
    {"&Procedure", "Registraz. automatica &Fatture", "frmRegFatt", false, "", "", "", true},
    {"&Procedure > Procedure di fine &Anno", "&Crea DB nuovo anno", "", false, "", "", "", false},
    {"&Procedure > Procedure &Contabili", "&Ricostruzione Conti", "", true, "", "", "", true},
    {"&Procedure > Procedure &Contabili", "Bilancio di &Chiusura", "frmBilChiu", false, "", "", "", true},
    {"&Procedure > Procedure &Contabili", "Bilancio di &Apertura", "frmBilAper", false, "", "", "", true},
    {"&Procedure > Procedure &Contabili", "Cancellazione &X Causale", "frmCancCausale", false, "", "", "", true},
    {"&Statistiche", "Riepilogo &Fatturato", "frmStatFatt", true, "", "", "", false},
    {"&Statistiche", "Dettaglio &Vendite", "frmStatArtV", true, "", "", "", false},
    {"&Statistiche", "Imponibile-IVA Costi/Ricavi", "frmStatImpIVA", true, "", "", "", false},
    {"&Statistiche", "Ripartizione IVA indet. Pro-rata", "frmStatProrata", true, "", "", "", false},
    {"&Impostazioni", "&Data di lavoro", "", false, "", "", "", false},
    {"&Impostazioni", "&Cambio annualità", "", false, "", "", "", false},
    {"&Impostazioni", "Scelta &azienda", "", false, "", "", "", false},
    {"&Impostazioni", "Cambio &password", "", false, "", "", "", false},
    {"&Impostazioni > &Tabelle", "&Modelli", "frmModelli", false, "", "", "", false},
    {"&Impostazioni > &Tabelle", "&Stampanti", "frmStampanti", false, "", "", "", false},
    {"&Impostazioni > &Tabelle", "&Operatori", "frmOperatori", false, "", "", "", false},
    {"&Impostazioni > &Tabelle", "&Preferenze", "frmDomini", false, "", "", "", false},
    {"&Impostazioni > &Tabelle", "&Vettori", "frmDomini", true, "", "", "VETTORE", false},
    {"&Impostazioni", "Tasti &scelta rapida", "", false, "", "", "", false},
    {"&Manutenzione", "&Backup archivi", "", false, "", "", "", false},
    {"Assisten&za", "&Informazioni", "", false, "", "", "", false},
    {"Assisten&za", "&Controllo Aggiornamenti", "", false, "", "", "", false},
    {"Assisten&za", "Teleassistenza &Remota", "", false, "", "", "", false},
    {"Assisten&za", "Hotline (&Telefonica)", "", false, "", "", "", false},
    {"Assisten&za", "Hotline (&Skype)", "", false, "", "", "", false},
    {"&Uscita", "&Termina programma", "", false, "", "", "", false},
};

// "Utilitá" is the old spelling of "Utilità": both name the same command.
QString chiave(const QStringList& menu, const QString& caption)
{
    // The key is the menu levels joined by " > ", then " | " and the caption. For example
    // {"&Archivi", "&Clienti"} and "&Anagrafica Clienti" give "&Archivi > &Clienti | &Anagrafica
    // Clienti".
    QString k = menu.join(" > ") + " | " + caption;
    // Every U+00E1 in the key becomes U+00E0, on both the expected and the found side.
    return k.replace(QChar(0xE1), QChar(0xE0));
}

}  // namespace

// Every command of the menu, and only those, with the window or procedure,
// the question on pending changes, genre, type, mode and the company
// switch the list above gives.
TEST(CommandTable, MatchesTheCommandsAsListed)
{
    // One key per row, appended in table order, so a key's index in attese is also its row in
    // kComandi, which is what kComandi[i] relies on.
    QStringList attese;
    for (const Riga& r : kComandi)
        attese << chiave(QString::fromUtf8(r.menu).split(" > "), QString::fromUtf8(r.caption));
    QStringList trovate;
    for (const shell::VoceComando& v : shell::tabellaComandi()) {
        // Menu entries of any other kind are neither checked nor counted in trovate.
        if (v.tipo != shell::VoceComando::Tipo::Comando)
            continue;
        const QString k = chiave(v.menu, v.caption);
        trovate << k;
        const qsizetype i = attese.indexOf(k);
        // A key that is not in the list skips the field checks but stays in trovate, so the final
        // comparison reports it.
        if (i < 0)
            continue;
        const Riga& r = kComandi[i];
        const std::string quale = k.toStdString();
        EXPECT_EQ(v.finestra, QString::fromLatin1(r.finestra)) << quale;
        // Exactly one of the two is set: a window, or a shell procedure when the window is empty.
        EXPECT_EQ(v.finestra.isEmpty(), !v.procedura.isEmpty()) << quale;
        EXPECT_EQ(v.chiedeCanClose, r.canClose) << quale;
        EXPECT_EQ(v.genere, QString::fromLatin1(r.genere)) << quale;
        EXPECT_EQ(v.tipoDoc, QString::fromLatin1(r.tipo)) << quale;
        EXPECT_EQ(v.modo, QString::fromLatin1(r.modo)) << quale;
        EXPECT_EQ(v.aziendale, r.aziendale) << quale;
    }
    // An ordered equality catches missing, extra, repeated and reordered commands.
    EXPECT_EQ(trovate, attese);
}
