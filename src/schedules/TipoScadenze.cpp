/*
 * Defines the two schedule descriptions as function-local statics, built on the first call and
 * returned by reference. The references that Scadenziario keeps in tipo_ therefore stay valid for
 * the whole run. The designated initializers list the members in the order the struct declares
 * them, which C++ requires.
 */
#include "schedules/TipoScadenze.h"

namespace schedules {

const TipoScadenze& attive()
{
    // Receivables: the invoice columns exist, a split renumbers the invoice's instalments, and
    // DATA_SCAD is filled only when empty. Registra e riapri is offered here, and the settling
    // journal row goes on the A side.
    static const TipoScadenze t{
        .clienti = true,
        .tabella = QStringLiteral("ATTSCADE"),
        .contatore = QStringLiteral("ATTSCADE"),
        .nomeDataset = QStringLiteral("tabAScad"),
        .filtroParte = QStringLiteral("cliente = 'S'"),
        .colonnaParte = QStringLiteral("COD_CLI"),
        .ordine = QStringLiteral("DATA_SCAD, DATA_FATT, FATTURA_ID"),
        .ordineSelezione = QStringLiteral("DATA_SCAD, DATA_FATT, CONTAB_ID, FATTURA_ID"),
        .conFattura = true,
        .rinumeraRate = true,
        .scadenzaSegueFattura = false,
        .alFineMese = false,
        .riapri = true,
        .dareAvere = QStringLiteral("A"),
        .gruppoLista = QStringLiteral(" Scadenze Clienti "),
        .parte = QStringLiteral("Cliente"),
        .statoLista = QStringLiteral("Stato incasso"),
        .daPagareLista = QStringLiteral("Da incass."),
        .dataPagLista = QStringLiteral("Data incasso"),
        .gruppoDettaglio = QStringLiteral(" Dettaglio scadenza cliente "),
        .dataPagDettaglio = QStringLiteral("Data incasso"),
        .accontiDettaglio = QStringLiteral("Acconti incassati e contabilizz."),
        .statoDettaglio = QStringLiteral("Stato dell'incasso"),
        .diffDettaglio = QStringLiteral("Importo ancora da incassare"),
        .gruppoSelezione = QStringLiteral(" Elenco scadenze attive "),
        .importoSelezione = QStringLiteral("Importo incassato"),
        .titoloSelezione = QStringLiteral("Selezione scadenze clienti"),
        .titoloStampa = QStringLiteral("STAMPA ELENCO SCADENZE CLIENTI"),
        .totaleStampa = QStringLiteral("TOTALI: scadenze / acconti / da incassare:"),
    };
    return t;
}

const TipoScadenze& passive()
{
    // Payables: there is no invoice link, so NewRecord skips STATO_EFF and a split renumbers
    // nothing. DATA_SCAD follows every non-null DATA_FATT, RegistraERiapri becomes Registra, and
    // the settling row goes on the D side.
    static const TipoScadenze t{
        .clienti = false,
        .tabella = QStringLiteral("PASSCADE"),
        .contatore = QStringLiteral("PASSCADE"),
        .nomeDataset = QStringLiteral("tabPScad"),
        .filtroParte = QStringLiteral("fornitore = 'S'"),
        .colonnaParte = QStringLiteral("COD_FOR"),
        .ordine = QStringLiteral("DATA_SCAD, DATA_FATT, CONTAB_ID"),
        .ordineSelezione = QStringLiteral("DATA_SCAD, DATA_FATT, CONTAB_ID"),
        .conFattura = false,
        .rinumeraRate = false,
        .scadenzaSegueFattura = true,
        .alFineMese = true,
        .riapri = false,
        .dareAvere = QStringLiteral("D"),
        .gruppoLista = QStringLiteral(" Scadenze Fornitori "),
        .parte = QStringLiteral("Fornitore"),
        .statoLista = QStringLiteral("Stato pagamento"),
        .daPagareLista = QStringLiteral("Da pagare"),
        .dataPagLista = QStringLiteral("Data pag"),
        .gruppoDettaglio = QStringLiteral(" Dettaglio scadenza fornitore "),
        .dataPagDettaglio = QStringLiteral("Data pagamento"),
        .accontiDettaglio = QStringLiteral("Acconti pagati e contabilizz."),
        .statoDettaglio = QStringLiteral("Stato del pagamento"),
        .diffDettaglio = QStringLiteral("Importo ancora da pagare"),
        .gruppoSelezione = QStringLiteral(" Elenco scadenze passive "),
        .importoSelezione = QStringLiteral("Importo pagato"),
        .titoloSelezione = QStringLiteral("Selezione scadenze fornitori"),
        .titoloStampa = QStringLiteral("STAMPA ELENCO SCADENZE FORNITORI"),
        .totaleStampa = QStringLiteral("TOTALI: scadenze / acconti / da pagare:"),
    };
    return t;
}

}  // namespace schedules
