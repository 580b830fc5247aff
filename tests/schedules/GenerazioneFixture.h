#pragma once

#include "accounting/PrimaNotaFixture.h"
#include "schedules/DialogoNuoveScadenze.h"
#include "schedules/GeneraScadenze.h"

#include <functional>
#include <vector>

// The due-date dialog answered by the test: what it was shown is kept, the
// answer comes from `risposta` (by default the proposal as shown).
class DialogoProva : public schedules::DialogoNuoveScadenze {
public:
    std::optional<Scelta> chiedi(const schedules::TipoScadenze& tipo, const Fattura& fattura,
                                 const Scelta& proposta) override;

    std::vector<Fattura> fatture;
    std::vector<Scelta> proposte;
    std::vector<bool> clienti;
    std::function<std::optional<Scelta>(Scelta)> risposta = [](Scelta s) { return s; };
};

// The journal fixture with the generation attached, the payment terms
//   1 "Rimessa diretta" (1 instalment at 0 days),
//   3 "Ri.Ba. 30/60/90 gg f.m." (3 instalments, end of month, bill kind 4),
//   9 "Nessuna scadenza" (0 instalments),
// the causali SC (sales, opens receivables), NS (customer credit note,
// opens receivables) and PF (purchases, opens payables), and supplier
// Bianchi Srl in the register.
class GenerazioneTest : public PrimaNotaTest {
protected:
    GenerazioneTest();
    ~GenerazioneTest() override;

    // A sales document head written as the document part would.
    void documento(int64_t id, const char* genere, int numero, int tipoPag, const char* totale,
                   const char* ritenuta = "0");
    // A schedule row written by hand.
    void scadenzaEsistente(int64_t id, int64_t fattura, int status, int statoEff, int tipoEff = 0,
                           const char* acconti = "0");
    // Rows of the invoice (or entry) as "RATA/RATE IMP_SCAD DATA_SCAD STATUS",
    // by RATA: as this workstation reads them, or another after Save.
    QStringList righeSalvate(const char* tabella, const char* colonna, int64_t id);
    QStringList righe(const char* tabella, const char* colonna, int64_t id);
    // A new entry with `causale` of 100.00 + VAT 22 on `conto`, saved.
    int64_t movimento(const char* causale, const char* conto, const char* contropartita);

    schedules::GeneraScadenze& genera;
    DialogoProva dialogo;
};
