#pragma once

#include "accounting/DatasetCollegato.h"
#include "sales/CalcoliArticolo.h"

#include <QString>
#include <functional>
#include <optional>

namespace store {
class Field;
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace sales {

// The article register of the year (ARTICO without the free-text row "*",
// with the main supplier's name), the suppliers of the current article
// (ART_FOR) and the product sectors of the company (SETTORI), with their
// rules, attached to the modules while this object lives.
class Articoli {
public:
    Articoli(store::TdmAzienda& azienda, store::TdmAnno& anno);
    ~Articoli();
    Articoli(const Articoli&) = delete;
    Articoli& operator=(const Articoli&) = delete;

    // Opened on demand: reading them computes every article's stock figures.
    store::Dataset& tabArtico() const { return tabArtico_.aperto(); }
    store::Dataset& tabArtFor() const { return tabArtico(), tabArtFor_.aperto(); }
    store::Dataset& tabSettori() const { return *tabSettori_; }

    // The computed figures of the current article.
    CalcoliArticolo calcoli() const;
    // "Totale articoli presenti": the articles but "*".
    int64_t Totale() const;
    // The article list searched by code and description; the chosen
    // article becomes current. False when nothing was chosen.
    bool CercaArticolo();
    // The same list; the chosen code goes into `campo`.
    bool ListaArticoli(store::Field& campo);

    // Called after every post and delete of an article (the windows
    // re-read their count).
    std::function<void()> articoliCambiati;

    void tabArticoNewRecord();
    void tabArticoART_CODValidate(store::Field& campo);
    void fornitoreValidate(store::Field& campo);
    void tabArticoBeforeDelete();
    void tabArticoDopoModifica();
    void tabArtForBeforeInsert();
    void tabSettoriCONT_PARValidate(store::Field& campo);

private:
    std::optional<QString> scegli(const QString& ricerca);

    store::TdmAnno& anno_;
    accounting::DatasetCollegato tabArtico_, tabArtFor_, tabSettori_;
};

// The attached article register, when the program has one.
Articoli* articoli();

}  // namespace sales
