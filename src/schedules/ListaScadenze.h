#pragma once

#include "store/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace print {
class TReport;
}

namespace schedules {

// The printed list "ListaB" of a schedule: the rows as the list window
// shows them, laid out in fixed-width lines of at most 199 characters on
// pages of 44 lines, each page opening with the column line between two
// rules, and the totals after the rows.
class ListaScadenze {
public:
    struct Riga {
        QString codice, nome, telefono, numero;
        QDate data;
        store::Money totale;
        QDate scadenza;
        store::Money importo, acconto, daIncassare;
        int tipoEffetto = 0;
        QString descrizioneEffetto;
        int rata = 0, rate = 0;
        bool chiusa = false;
    };

    struct Testata {
        QString titolo;        // "STAMPA ELENCO SCADENZE CLIENTI"
        QString rigaTotali;    // "TOTALI: scadenze / acconti / da incassare:"
        QString ragione, ragione2;
        QDate dataStampa;
        QDate dal, al;  // the list's dates; invalid when not given
        bool tutteLeDate = false;
    };

    static constexpr int kRighePerPagina = 44;
    static constexpr int kLarghezza = 199;
    static const QString& rigaColonne();

    // The title with " DAL " and " AL " parts for the dates in use, and the
    // heading "AZIENDA : ..." + tab + "Data di Stampa : ...".
    static QString titolo(const Testata& t);
    static QString intestazione(const Testata& t);
    static QString riga(const Riga& r);
    static QString rigaTotali(const Testata& t, const std::vector<Riga>& righe);

    // Writes the whole report into `report` (begun here).
    static void scrivi(print::TReport& report, const Testata& t, const std::vector<Riga>& righe);

    // The PDF's name without extension: CartellaOutput + "ListaB_" + dal
    // + "_" + al (dates as YYYY_MM_DD, empty when not in use).
    static QString nomePdf(const Testata& t);
    // Writes the data file, renders the PDF and opens it; false (after the
    // print engine's message) when no PDF was made.
    static bool stampa(const Testata& t, const std::vector<Riga>& righe);
};

}  // namespace schedules
