#pragma once

#include "accounting/FiltroConti.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace store {
class Field;
class Statement;
class Transaction;
}  // namespace store

namespace accounting {

// The rows of the account lookup list "Piano dei Conti": the accounts of
// the chosen groups (and class), searched by the start of the code or of
// the description (anywhere with a leading "%"), ordered by LIVELLO, TIPO
// and CODICE. Only a sottoconto can be chosen.
class ListaPConti {
public:
    struct Riga {
        QString codice;
        QString desc;
        QString tipo;
        QString gruppo;
        QString descrizione;  // indented by level
        int livello = 5;
        bool sceglibile() const;
    };
    enum class Colonna { Codice, Descrizione };

    explicit ListaPConti(store::Transaction& tr);
    ~ListaPConti();

    // The group and class condition of the query.
    void ImpostaFiltro(Gruppi gruppi, TipoConto tipo = TipoConto::Tutti);
    // Re-reads with `testo` (upper-cased) searched in the search column. A
    // text the query cannot use shows "I valori immessi come ricerca non
    // sono validi e non sono considerati!" and reads every row.
    void cerca(const QString& testo);
    // F6: the other search column, searched again.
    void invertiColonna();
    // "%": puts or removes a leading "%" and searches again.
    void percentuale();

    Colonna colonna() const { return colonna_; }
    void setColonna(Colonna c) { colonna_ = c; }
    const QString& testo() const { return testo_; }
    const std::vector<Riga>& righe() const { return righe_; }
    // The row to show as current for `codice`: its own, else the first.
    int rigaDi(const QString& codice) const;

private:
    bool leggi(const QString& codice, const QString& descrizione);

    store::Transaction& tr_;
    std::unique_ptr<store::Statement> query_;
    Gruppi gruppi_ = Gruppi::tutti();
    TipoConto tipo_ = TipoConto::Tutti;
    Colonna colonna_ = Colonna::Descrizione;
    QString testo_;
    std::vector<Riga> righe_;
};

// The list window (TfrmListPConti) as the lookups see it: it shows the list
// positioned on a row and returns the row chosen with OK or a double
// click, nothing after "Annulla". Tests install a scripted one.
class PresentatoreConti {
public:
    virtual ~PresentatoreConti() = default;
    virtual std::optional<ListaPConti::Riga> mostra(ListaPConti& lista, int rigaCorrente) = 0;
};
void setPresentatoreConti(PresentatoreConti* presentatore);

struct ContoScelto {
    QString codice;
    QString descrizione;
};

// Opens the list with its filter; a search text (`codice`, else
// `descrizione`) goes into the search box, and when exactly one sottoconto
// matches it is taken without showing the list. Never returns a mastro or
// a conto.
std::optional<ContoScelto> ListSearch(const QString& codice, const QString& descrizione, TipoConto tipo,
                                      Gruppi gruppi);
// ListSearch on the field's code; the chosen code goes into the field and
// its description into the field's "_DESC" companion, each only when it
// differs.
bool ScegliConto(store::Field& campo, Gruppi gruppi, TipoConto tipo = TipoConto::Tutti);
// The check of an account code field: an empty field clears its
// description (and fails only when required); a sottoconto of the groups
// (and class) fills its description; anything else opens the list
// pre-searched on the code when `interattivo`, or fails.
bool CheckLookUp(store::Field& campo, bool interattivo, TipoConto tipo, Gruppi gruppi);
// The check of an account description field: the list searched on the
// typed description fills code and description; an empty text clears the
// code and fails only when the code is required.
bool CheckLookUpDesc(store::Field& descrizione, TipoConto tipo, Gruppi gruppi);

}  // namespace accounting
