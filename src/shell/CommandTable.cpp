/*
 * Builds the program's menu command table once and answers lookups on it. costruisci lists the
 * entries in menu order through Costruttore, sets window, procedure, document kind or mode with
 * small helpers, and then marks the company-bound entries. tabella() turns that list into named
 * items and named submenus, using one counter per base name so that repeated captions get distinct
 * names. tabellaComandi, sottomenuComandi and voceComando all read the same static table.
 */
#include "shell/CommandTable.h"
#include "shell/ShortCut.h"

#include <QHash>

namespace shell {

namespace {

using Tipo = VoceComando::Tipo;

// Builds the table in menu order; every entry lands in the current menu.
class Costruttore {
public:
    // Every entry is appended to out_ under the menu path set by the last call to in().
    explicit Costruttore(std::vector<VoceComando>& out) : out_(out) {}

    // Replaces the whole current path. Each later entry copies it, so changing the path never
    // alters entries already added.
    Costruttore& in(std::initializer_list<const char*> menu)
    {
        menu_.clear();
        for (const char* m : menu)
            menu_ << QString::fromUtf8(m);
        return *this;
    }
    // Opens a task window.
    VoceComando& finestra(const char* caption, const char* finestra)
    {
        // The returned reference points into out_. It stays valid only until the next append
        // reallocates the vector, so the helpers use it at once.
        VoceComando& v = aggiungi(caption, Tipo::Comando);
        v.finestra = QString::fromLatin1(finestra);
        return v;
    }
    // Runs a procedure of the shell.
    VoceComando& procedura(const char* caption, const char* procedura)
    {
        VoceComando& v = aggiungi(caption, Tipo::Comando);
        v.procedura = QString::fromLatin1(procedura);
        return v;
    }
    // Disabled entries and headers get neither a window nor a procedure.
    void disattivata(const char* caption) { aggiungi(caption, Tipo::Disattivata); }
    void intestazione(const char* caption) { aggiungi(caption, Tipo::Intestazione); }

private:
    VoceComando& aggiungi(const char* caption, Tipo tipo)
    {
        VoceComando v;
        v.menu = menu_;
        v.caption = QString::fromUtf8(caption);
        v.tipo = tipo;
        out_.push_back(std::move(v));
        return out_.back();
    }

    std::vector<VoceComando>& out_;
    QStringList menu_;
};

// A document entry also sets chiedeCanClose, like chiede.
VoceComando& documento(VoceComando& v, const char* genere, const char* tipo)
{
    v.chiedeCanClose = true;
    v.genere = QString::fromLatin1(genere);
    v.tipoDoc = QString::fromLatin1(tipo);
    return v;
}

VoceComando& modo(VoceComando& v, const char* m)
{
    v.modo = QString::fromLatin1(m);
    return v;
}

VoceComando& chiede(VoceComando& v)
{
    v.chiedeCanClose = true;
    return v;
}

std::vector<VoceComando> costruisci()
{
    std::vector<VoceComando> t;
    Costruttore c(t);

    c.in({"&Archivi", "&Clienti"});
    // frmAnagraf serves both customers and suppliers; the mode "C" or "F" tells them apart.
    modo(chiede(c.finestra("&Anagrafica Clienti", "frmAnagraf")), "C");
    c.finestra("&Scadenziario", "frmAttscadeG");
    c.in({"&Archivi", "&Fornitori"});
    modo(chiede(c.finestra("&Anagrafica", "frmAnagraf")), "F");
    c.finestra("&Scadenziario", "frmPasscadeG");
    c.in({"&Archivi"});
    c.disattivata("S&tampe");
    c.disattivata("&Agenti");
    c.in({"&Archivi", "&Piano dei conti"});
    c.finestra("&Gestione", "frmPConti");
    // frmBilancio is reached in two modes, "PianoConti" here and "Bilancio" under Stampe
    // contabili.
    modo(c.finestra("&Stampa", "frmBilancio"), "PianoConti");
    c.in({"&Archivi", "&Tabelle dei codici"});
    // tables of the company database, then of the year database
    c.intestazione("--------- Azienda --------");
    c.finestra("Codici &Pagamento", "frmPagam");
    c.finestra("&Causali Contabili", "frmCausali");
    c.finestra("Codici &I.V.A.", "frmTabIVA");
    c.finestra("Importo &Bolli", "frmBolli");
    c.finestra("Tipi &Documento", "frmTipiDoc");
    c.finestra("Settori &Merceologici", "frmSettori");
    c.intestazione("---------- Anno ----------");
    c.finestra("&Registri e Liquidazioni I.V.A.", "frmRegIVA");
    c.finestra("&Numerazione Documenti", "frmNumeratori");
    c.in({"&Archivi"});
    c.finestra("&Banche", "frmBanche");

    c.in({"&Magazzino"});
    c.finestra("&Magazzino", "frmArticoG");
    c.finestra("&Gestione Articoli", "frmArtico");
    c.disattivata("Variazione &Listini");
    c.disattivata("&Variazione codici articolo");
    c.finestra("&Import / Export articoli", "frmImpExp");
    // frmFATgen and frmFatgenT are shared by many entries, each with its own kind and document
    // type.
    documento(c.finestra("&Registra Bolle Carico", "frmFATgen"), "C", "BC");
    documento(c.finestra("&Utilità bolle di carico", "frmFatgenT"), "C", "BC");
    documento(c.finestra("&Richiesta preventivo fornit.", "frmFATgen"), "R", "F");
    documento(c.finestra("&Visualizza preventivi fornit.", "frmFatgenT"), "R", "F");
    documento(c.finestra("Inserimento &ordini fornitori", "frmFATgen"), "O", "F");
    documento(c.finestra("Visualizza ordini &fornitori", "frmFatgenT"), "O", "F");

    c.in({"&Vendite"});
    documento(c.finestra("&Vendita al banco", "frmFATgen"), "D", "DT");
    documento(c.finestra("&Emissione documento di trasporto", "frmFATgen"), "B", "C");
    documento(c.finestra("&Utilità documento di trasporto", "frmFatgenT"), "B", "C");
    documento(c.finestra("Emissione fatture &accompagnatorie", "frmFATgen"), "F", "FA");
    documento(c.finestra("Emissione fatture &immediate", "frmFATgen"), "F", "FI");
    c.finestra("Emissione fatture &differite", "frmFatDiff");
    documento(c.finestra("Emissione &note accredito", "frmFATgen"), "F", "NC");
    documento(c.finestra("Utilità &fatture", "frmFatgenT"), "F", "FI");
    documento(c.finestra("&Inserimento preventivi clienti", "frmFATgen"), "P", "PR");
    documento(c.finestra("&Visualizza preventivi", "frmFatgenT"), "P", "PR");
    c.in({"&Vendite", "&Gestione effetti"});
    c.finestra("Emissione effetti", "frmEffetti");
    c.disattivata("&Stampa distinta effetti");
    c.disattivata("&Controllo dischetto");

    c.in({"&Contabilità"});
    c.finestra("&Gestione Prima Nota", "frmMovgen");
    modo(c.finestra("&Visualizza partitario", "frmPartitario"), "Visualizza");
    c.in({"&Contabilità", "&Stampe contabili"});
    c.finestra("&Giornale", "frmGiornale");
    modo(c.finestra("&Partitario", "frmPartitario"), "Stampa");
    modo(c.finestra("&Bilancio a Sezioni", "frmBilancio"), "Bilancio");
    c.finestra("&Registri IVA", "frmSRegIVA");
    c.finestra("&Liquidazione IVA", "frmLiqIVA");
    c.finestra("&Intestazione libri contabili", "frmIntestazione");
    c.disattivata("Libro &inventario");
    c.in({"&Contabilità"});
    c.finestra("&Elenco clienti/fornitori (spesometro)", "frmElencoCF");

    c.in({"&Procedure"});
    c.finestra("Registraz. automatica &Fatture", "frmRegFatt");
    c.in({"&Procedure", "Procedure di fine &Anno"});
    c.procedura("&Crea DB nuovo anno", "CreaDBNuovoAnno");
    c.disattivata("Ripresa &giacenze magazzino");
    c.in({"&Procedure", "Procedure &Contabili"});
    chiede(c.procedura("&Ricostruzione Conti", "RicostruzioneConti"));
    c.finestra("Bilancio di &Chiusura", "frmBilChiu");
    c.finestra("Bilancio di &Apertura", "frmBilAper");
    c.finestra("Cancellazione &X Causale", "frmCancCausale");
    c.disattivata("&Variazioni conti P.d.C.");

    c.in({"&Statistiche"});
    chiede(c.finestra("Riepilogo &Fatturato", "frmStatFatt"));
    chiede(c.finestra("Dettaglio &Vendite", "frmStatArtV"));
    c.intestazione("-------- Contabilità --------");
    chiede(c.finestra("Imponibile-IVA Costi/Ricavi", "frmStatImpIVA"));
    chiede(c.finestra("Ripartizione IVA indet. Pro-rata", "frmStatProrata"));

    c.in({"&Impostazioni"});
    c.procedura("&Data di lavoro", "CambioDataLavoro");
    c.procedura("&Cambio annualità", "CambioAnnualita");
    c.procedura("Scelta &azienda", "SceltaAzienda");
    c.procedura("Cambio &password", "CambioPassword");
    c.disattivata("Cambio &operatore");
    c.in({"&Impostazioni", "&Tabelle"});
    c.finestra("&Modelli", "frmModelli");
    c.finestra("&Stampanti", "frmStampanti");
    c.finestra("&Operatori", "frmOperatori");
    c.finestra("&Preferenze", "frmDomini");
    // The same frmDomini window opens as Preferenze with no mode, and here on the "VETTORE" mode.
    modo(chiede(c.finestra("&Vettori", "frmDomini")), "VETTORE");
    c.disattivata("&Registratore di cassa");
    c.in({"&Impostazioni"});
    c.procedura("Tasti &scelta rapida", "TastiSceltaRapida");

    c.in({"&Manutenzione"});
    c.procedura("&Backup archivi", "Backup");
    c.disattivata("&Ripristino archivi");

    c.in({"Assisten&za"});
    c.procedura("&Informazioni", "Informazioni");
    c.procedura("&Controllo Aggiornamenti", "ControlloAggiornamenti");
    c.procedura("Teleassistenza &Remota", "TeleassistenzaRemota");
    c.procedura("Hotline (&Telefonica)", "HotlineTelefonica");
    c.procedura("Hotline (&Skype)", "HotlineSkype");

    c.in({"&Uscita"});
    c.procedura("&Termina programma", "Esci");

    // the items switched off while the company changes
    static const char* const aziendali[] = {
        "frmPConti", "frmBilancio", "frmMovgen", "frmPartitario", "frmGiornale", "frmSRegIVA", "frmLiqIVA",
        "frmElencoCF", "frmIntestazione", "frmRegFatt", "frmBilChiu", "frmBilAper", "frmCancCausale",
        "frmFatDiff", "frmEffetti", "frmFATgen", "frmFatgenT"};
    // Matching is by window name, so every entry opening a listed window is marked, whatever its
    // mode or menu. RicostruzioneConti is the only procedure marked.
    for (VoceComando& v : t) {
        for (const char* f : aziendali)
            if (v.finestra == QLatin1String(f))
                v.aziendale = true;
        if (v.procedura == QLatin1String("RicostruzioneConti"))
            v.aziendale = true;
    }
    return t;
}

struct Tabella {
    std::vector<VoceComando> voci;
    std::vector<Sottomenu> sottomenu;
};

// Item names follow menu order: each menu is named where it first appears,
// before the entries it holds.
const Tabella& tabella()
{
    // Built on first use by a static local. C++ initialises it once even with concurrent calls, so
    // names are fixed for the program's life.
    static const Tabella t = [] {
        Tabella out;
        out.voci = costruisci();
        QHash<QString, int> occorrenze;
        // Counts are keyed by nomeVoceMenu(caption, 0), shared by submenus and items. Two captions
        // with the same base get numbers 1 and 2, as "&Scadenziario" does under Clienti and
        // Fornitori.
        auto nome = [&](const QString& caption) {
            const QString base = nomeVoceMenu(caption, 0);
            return nomeVoceMenu(caption, ++occorrenze[base]);
        };
        QList<QStringList> visti;
        for (VoceComando& v : out.voci) {
            // For the path {"&Archivi", "&Clienti"}, the prefixes {"&Archivi"} and {"&Archivi",
            // "&Clienti"} are each added once, the first time an entry under them appears. So a
            // submenu always comes after its parent and before its entries.
            for (qsizetype n = 1; n <= v.menu.size(); ++n) {
                const QStringList percorso = v.menu.mid(0, n);
                if (visti.contains(percorso))
                    continue;
                visti << percorso;
                out.sottomenu.push_back({percorso, nome(percorso.last())});
            }
            // The item is named after its submenus, so the counter order follows menu order.
            v.nome = nome(v.caption);
        }
        return out;
    }();
    return t;
}

}  // namespace

const std::vector<VoceComando>& tabellaComandi() { return tabella().voci; }

const std::vector<Sottomenu>& sottomenuComandi() { return tabella().sottomenu; }

// A linear, case-insensitive search returns the first match, or nullptr when none matches. The
// pointer stays valid because the table is static.
const VoceComando* voceComando(const QString& nome)
{
    for (const VoceComando& v : tabellaComandi())
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

}  // namespace shell
