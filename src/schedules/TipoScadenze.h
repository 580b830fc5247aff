#pragma once

#include <QString>

namespace schedules {

// What differs between the receivables schedule (ATTSCADE) and the payables
// schedule (PASSCADE), as data: the rules, datasets, windows and printed
// list are written once and read their table, captions and differences
// from here.
struct TipoScadenze {
    bool clienti;            // receivables
    QString tabella;         // "ATTSCADE"
    QString contatore;       // the KEYGEN column of the key
    QString nomeDataset;     // "tabAScad"
    QString filtroParte;     // lookup condition on LISTA_CLIFOR
    QString colonnaParte;    // ANAGRAFICA column of the party's code
    QString ordine;          // ORDER BY of the lists
    QString ordineSelezione; // ORDER BY of the collection/payment dialog

    // FATTURA_ID and STATO_EFF exist (receivables only).
    bool conFattura;
    // "Crea nuova scadenza" renumbers the other instalments of the invoice.
    bool rinumeraRate;
    // DATA_FATT typed: true, DATA_SCAD follows a filled document date;
    // false, an empty DATA_SCAD takes the document date.
    bool scadenzaSegueFattura;
    // "al" of the list starts at the month end of the working date.
    bool alFineMese;
    // "Registra e riapri" in the dialog.
    bool riapri;
    // D_A of the journal row that settles an instalment.
    QString dareAvere;

    // Captions.
    QString gruppoLista;       // " Scadenze Clienti "
    QString parte;             // "Cliente"
    QString statoLista;        // "Stato incasso"
    QString daPagareLista;     // "Da incass."
    QString dataPagLista;      // "Data incasso"
    QString gruppoDettaglio;   // " Dettaglio scadenza cliente "
    QString dataPagDettaglio;  // "Data incasso"
    QString accontiDettaglio;  // "Acconti incassati e contabilizz."
    QString statoDettaglio;    // "Stato dell'incasso"
    QString diffDettaglio;     // "Importo ancora da incassare"
    QString gruppoSelezione;   // " Elenco scadenze attive "
    QString importoSelezione;  // "Importo incassato"
    QString titoloSelezione;   // window title of the dialog
    QString titoloStampa;      // "STAMPA ELENCO SCADENZE CLIENTI"
    QString totaleStampa;      // "TOTALI: scadenze / acconti / da incassare:"
};

const TipoScadenze& attive();
const TipoScadenze& passive();

}  // namespace schedules
