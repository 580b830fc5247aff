#pragma once

#include "accounting/DatasetCollegato.h"

#include <QDate>
#include <QString>
#include <functional>

namespace store {
class Dataset;
class Field;
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace sales {

// The document types of the company (TIPIDOC) and the numbering of the
// documents by the year's counters (NUMERATORI), attached to the modules
// while this object lives. The operations on a document head (number
// preview, reservation, type change) are the rules the document window and
// the Save steps call.
class TipiDocumento {
public:
    TipiDocumento(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~TipiDocumento();
    TipiDocumento(const TipiDocumento&) = delete;
    TipiDocumento& operator=(const TipiDocumento&) = delete;

    store::Dataset& tabTipiDoc() const { return *tabTipiDoc_; }

    // Positions the types on the context's GenereDoc and TipoDoc; false,
    // after a message, when there is no such type.
    bool LocateTipoDoc();
    // The numerator of the context's type; empty when the type is unknown
    // or numbers nothing.
    QString DaiNumeratore();
    // LISTA of the type ("C" customers, "F" suppliers); an empty genre or
    // type is taken from `documento`, else from the context.
    QString DaiListaCliFor(const QString& genere, const QString& tipo, const store::Dataset* documento = nullptr);
    // The printed number of a document (the type's FORMATO).
    QString DaiNumDoc(int64_t numero, const QString& tipo, const QString& genere, QDate data);

    // A new document of the head's type shows the next number of the
    // type's numerator, reserving nothing; a type without a numerator (or
    // an unknown one) leaves the number empty.
    void AnteprimaNumero(store::Dataset& testa);
    // Replaces the shown number with one drawn from the counter, in the
    // head's transaction (Save commits both).
    void RiservaNumero(store::Dataset& testa);
    // The head's TIPO was just changed to a new value (the previous one is
    // `vecchio`). A new document gets the preview of the new type; a stored
    // invoice, or a stored document whose new type numbers with another
    // counter, is refused (message "Blocco modifica", false). After an
    // accepted change the counterpart list follows the new type: when it
    // changed, a counterpart already chosen is cleared.
    bool CambiaTipo(store::Dataset& testa, const QString& vecchio, bool nuovoDocumento);
    // Binds CambiaTipo to the head's TIPO field: a refusal puts the old type
    // back. `nuovo` says whether the head is a document not yet saved.
    void collegaTesta(store::Dataset& testa, std::function<bool()> nuovo);

    // The counterpart filter of a list: "F" suppliers, otherwise customers.
    static QString filtroCliFor(const QString& lista);
    // Called with the new list when a type change changes the counterparts.
    std::function<void(const QString& lista)> listaCambiata;

    void tabTipiDocBeforePost();

private:
    void numera(store::Dataset& testa, bool riserva);
    QString colonna(const QString& genere, const QString& tipo, const QString& colonna);

    store::TdmAzienda& azienda_;
    store::TdmAnno& anno_;
    accounting::DatasetCollegato tabTipiDoc_;
};

// The attached document types, when the program has them.
TipiDocumento* tipiDocumento();

}  // namespace sales
