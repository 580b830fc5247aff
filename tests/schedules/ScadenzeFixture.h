#pragma once

#include "accounting/PrimaNotaFixture.h"
#include "schedules/SceltaScadenza.h"

#include <deque>

namespace schedules {
class Scadenze;
class Scadenziario;
}  // namespace schedules

inline store::Money euro(const char* testo) { return store::Money::parse(QString::fromUtf8(testo)); }

// The collection or payment dialog answered from a list; it records the due
// dates it was offered.
class DialogoScritto : public schedules::DialogoScadenze {
public:
    using Risposta = std::function<schedules::SceltaOperatore(const std::vector<schedules::ScadenzaAperta>&)>;
    schedules::SceltaOperatore scegli(const schedules::TipoScadenze& tipo,
                                      const std::vector<schedules::ScadenzaAperta>& scadenze,
                                      const schedules::NomiParti& nomi) override;
    // "Registra" (or another button) on row `riga` with `importo` (the
    // remainder when empty) and the description the window composes.
    void risposta(int riga, const char* importo = nullptr,
                  schedules::SceltaOperatore::Pulsante p = schedules::SceltaOperatore::Pulsante::Registra);

    std::deque<Risposta> risposte;
    std::vector<std::vector<schedules::ScadenzaAperta>> offerte;
};

// The journal fixture with the schedules attached, the supplier Bianchi Srl
// in the register, and the causali IN (collection, EXTRA 3) and PG
// (payment, EXTRA 5), both simple entries.
class ScadenzeTest : public PrimaNotaTest {
protected:
    ScadenzeTest();
    ~ScadenzeTest() override;

    schedules::Scadenziario& attive() const;
    schedules::Scadenziario& passive() const;
    // A due date written straight into the table and committed.
    int64_t scadenza(const schedules::TipoScadenze& tipo, const char* codice, const char* importo,
                     const std::vector<std::pair<const char*, store::SqlValue>>& altri = {});
    // One column of a due date as stored (pending changes included).
    store::SqlValue colonna(const schedules::TipoScadenze& tipo, int64_t id, const char* nome);
    // A collection (IN) or payment (PG) entry: the party row offers the
    // dialog, then the cash row balances it.
    void incasso(const char* causale, const char* conto);

    schedules::Scadenze& scadenze;
    schedules::SceltaScadenza scelta;
    DialogoScritto dialogo;
};
