#pragma once

#include "accounting/PrimaNota.h"
#include "store/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace store {
class Dataset;
class Transaction;
}  // namespace store

namespace schedules {

class NomiParti;
class Scadenze;
struct TipoScadenze;

// An open due date offered to a collection or payment entry.
struct ScadenzaAperta {
    int64_t id = 0;
    QString codice, numFatt;
    QDate dataFatt, dataScad;
    store::Money impScad, accontiCont;
    int rata = 1, rate = 1, status = 1;
    // "Da pagare": what the entries have not collected yet.
    store::Money daPagare() const { return impScad - accontiCont; }
};

// What the operator did in the collection or payment dialog.
struct SceltaOperatore {
    enum class Pulsante { Annulla, Registra, RegistraERiapri };
    Pulsante pulsante = Pulsante::Annulla;
    int riga = -1;  // in the list offered; none: nothing to apply
    store::Money importo;
    QString descrizione;
};

// The dialog of the due dates ("TfrmSelAScade" / "TfrmSelPScade"): the
// window in the program, a script in the tests.
class DialogoScadenze {
public:
    virtual ~DialogoScadenze() = default;
    virtual SceltaOperatore scegli(const TipoScadenze& tipo, const std::vector<ScadenzaAperta>& scadenze,
                                   const NomiParti& nomi) = 0;
};
void setDialogoScadenze(DialogoScadenze* dialogo);
DialogoScadenze* dialogoScadenze();

// The journal's collection (EXTRA 3) and payment (EXTRA 5) rule: the open
// due dates of the row's account are offered, and the one chosen settles
// the row and the due date.
class SceltaScadenza {
public:
    explicit SceltaScadenza(Scadenze& scadenze) : scadenze_(scadenze) {}

    // The due dates not settled by entries (STATUS <> 3) of `conto`.
    static std::vector<ScadenzaAperta> aperte(store::Transaction& tr, const TipoScadenze& tipo, const QString& conto);
    // "SALDO" (the whole remainder of the last instalment) or "ACCONTO",
    // " FT. " number " DEL " date, at most `larghezza` characters.
    static QString descrizione(const ScadenzaAperta& s, store::Money importo, int larghezza = 30);

    // Offers the due dates of `conto` for the entry row `riga`; nothing is
    // offered when there are none.
    accounting::PrimaNota::EsitoSelezione seleziona(const TipoScadenze& tipo, store::Dataset& riga,
                                                    store::Dataset& testa, const QString& conto);
    // The row gets the side, the amount and the description; the due date
    // is settled; an empty document number and date of the entry's head
    // take the invoice's.
    void applica(const TipoScadenze& tipo, const ScadenzaAperta& s, store::Money importo, const QString& descrizione,
                 store::Dataset& riga, store::Dataset& testa);

    // Fills the journal's hooks.
    void collega(accounting::PrimaNota& primaNota);

private:
    Scadenze& scadenze_;
};

}  // namespace schedules
