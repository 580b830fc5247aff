#pragma once

#include "print/XmlWriter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace print {

// The paged text report of register-like prints: fixed-width rows, a fixed
// number of rows per page. The data file holds
//   doc / <report name> / intestazione, titolo, pagina*
//   pagina / numero (prefix + "/" + page), numero_old (page),
//            data_inizio, data_fine (DD.MM.YYYY), riga* / testo
// and a page that ends early is filled up to its rows, with a diagonal
// stroke ("*****", " *****", "  *****" ...) unless CancellaRighe is off.
class TReport {
public:
    TReport();
    ~TReport();

    void IniziaReport(int ultimaPagina, int righePerPagina, const QString& prefisso, const QString& nomeReport,
                      const QString& titolo, const QString& intestazione, QDate dataFine, QDate dataInizio);
    // Closes the page that is open and opens the next.
    void NuovaPagina();
    // One row on the current page (a page is opened when none is).
    void AggiungiRiga(const QString& testo);
    // The rows together, on a new page when they do not fit on this one (an
    // open page without rows is reused), split over pages when longer than
    // a page; the list is emptied.
    void AggiungiRighe(QStringList& righe);
    // Fills and closes the open page; nothing when none is open.
    void ChiudiPagina();
    // One element at the current level.
    void ScriviCampo(const QString& nome, const QString& valore);
    // Closes everything and saves the data file (std::runtime_error when it
    // cannot be written).
    void FineReport(const QString& file);

    bool CancellaRighe = true;

    int pagina() const { return pagina_; }
    int righe() const { return righe_; }
    int righePerPagina() const { return perPagina_; }
    bool attivo() const { return bool(xml_); }
    QString GetXml() const;

private:
    TXmlWriter& xml();

    std::unique_ptr<TXmlWriter> xml_;
    int pagina_ = 0;
    int righe_ = 0;
    int perPagina_ = 0;
    int profonditaPagina_ = -1;  // depth outside the open page; -1: no page open
    QString prefisso_;
    QString inizio_, fine_;
};

}  // namespace print
