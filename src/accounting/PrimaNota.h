#pragma once

#include "accounting/Causale.h"
#include "accounting/DatasetCollegato.h"
#include "accounting/FiltroConti.h"

#include "store/Money.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace store {
class Field;
class TdmAnno;
class TdmAzienda;
}  // namespace store

namespace accounting {

class Contabilita;
class VistaPrimaNota;

// The journal entries of the year module: heads, their A, B, C and D rows
// and the reverse-charge companion head, with every posting and amount rule
// as a handler on them, and the journal's steps of Save. Windows and
// automatic postings drive these datasets; neither repeats a rule.
class PrimaNota {
public:
    PrimaNota(store::TdmAzienda& azienda, store::TdmAnno& anno, Contabilita& contabilita);
    ~PrimaNota();
    PrimaNota(const PrimaNota&) = delete;
    PrimaNota& operator=(const PrimaNota&) = delete;

    // Heads of ordinary entries by NUM_REG, with CONTO_IVA, DARE, AVERE and
    // DATA_REG_DAY computed when read.
    store::Dataset& tabMovgen() const { return *tabMovgen_; }
    store::Dataset& tabMovrig() const { return *tabMovrig_; }    // B rows
    store::Dataset& tabMovrigA() const { return *tabMovrigA_; }  // party row
    store::Dataset& tabMovrigC() const { return *tabMovrigC_; }  // VAT row
    store::Dataset& tabMovrigD() const { return *tabMovrigD_; }  // reverse-charge VAT row
    store::Dataset& tabMovgenRC() const { return *tabMovgenRC_; }

    // The entry window, while one is open (focus requests go to it).
    void setVista(VistaPrimaNota* vista) { vista_ = vista; }

    // The causale of the current entry, read from the company's causali.
    std::optional<Causale> causaleMovimento();
    std::optional<TipoCausale> tipoMovimento();
    // The causale chosen for the new entry: register, generated rows,
    // companion head; CAUSALE becomes read-only. An empty code on a saved
    // entry is refused.
    void ImpostaCausale(const QString& codice);
    // The party row of the current entry, created when missing.
    void ApriRigaA();
    // The protocol of the current entry may be typed ("Abilita forzatura
    // protocollo"): only the pending new VAT entry, until Save numbers it.
    // REG_IVA and NUM_PROT are read-only on every other entry.
    bool protocolloForzabile();

    bool LocateMovgen(int64_t id);
    // The entries search list (number and registration date, the number
    // searched by its inside); the chosen entry becomes the current one.
    // False when the list was closed without a choice.
    bool ListaMovgen();
    bool LocateRegiva(const QString& codice);
    // Account groups of the party row by the causale's type.
    QString GetPContiFilter();
    Gruppi gruppiPartita();
    QString GetMOVCliForFilter();
    bool CheckMovrigNUM_CONTO(int64_t id);
    // Debit minus credit of the entry's IMPORTO_VAL: 0 when it balances.
    store::Money DaiTotaleContab(int64_t id);
    // Debit and credit totals of the entry's IMPORTO_VAL.
    std::pair<store::Money, store::Money> DaiDareAvere(int64_t id);
    // Debit minus credit of an account over the whole year.
    store::Money SaldoConto(const QString& conto);
    // Every row of the entry (A, B, C, D, then by ID) with IMPORTO_VAL on
    // its side; a negative amount moves to the other side, zero to neither.
    struct RigaPartitaDoppia {
        QString conto, descrizioneConto, operazione;
        std::optional<store::Money> dare, avere;
    };
    std::vector<RigaPartitaDoppia> righePartitaDoppia(int64_t id);
    // The A, C and D rows recomputed from the B rows.
    void CalcolaTotaleMovime(int64_t id);
    void DES_OPERCheck();

    // Year and dates of a registration date (errors refuse, warnings pass).
    void controllaDataRegistrazione(QDate data);

    // Instalments of the schedules part, by the causale's EXTRA; each is
    // given the entry's id. Empty until that part fills them.
    std::function<void(int64_t)> InsScadAttiva, InsScadPassiva, ModScadAttiva, ModScadPassiva;
    // Selection of open due dates for a B row (EXTRA 3 customers, 5
    // suppliers) on the typed account: the schedules part fills the row.
    // The row is then posted; with RegistraERiapri a new row on the same
    // account follows.
    enum class EsitoSelezione { Nessuna, Registra, RegistraERiapri };
    std::function<EsitoSelezione(store::Dataset& riga, const QString& conto)> SelezioneScadAttive,
        SelezioneScadPassive;
    // VAT codes marked reverse charge, from the one source the VAT part
    // fills (`vat::Iva::collega`): the codes as read, or nothing when they
    // could not be read. While there is no list (unset, or nothing) the
    // totals of a VAT entry are refused: treating an unread list as empty
    // would post a reverse-charge purchase without its D row.
    std::function<std::optional<QStringList>()> codiciReverseCharge;

    // Save steps (bound to the transaction policy's hooks).
    void checkEntry();
    void numberEntry();
    void entryInstalments(int64_t id);
    void updateEntry();
    void entryFinalised();

private:
    struct CodiceIva {
        int aliquota = 0;
        int indetraib = 0;
    };

    void collegaTesta();
    void collegaRighe();
    void collegaImporti();
    void collegaRiga(store::Dataset& riga, const QString& tipoRiga);

    void tabMovgenNewRecord();
    void tabMovgenAfterInsert();
    void tabMovgenBeforePost();
    void tabMovgenBeforeDelete();
    void tabMovgenAfterScroll();
    void regolaRegistro();
    void creaCompagna(const QString& causale);
    void avvisoDataRegistro(QDate data);
    void tabMovrigBeforeInsert();
    void tabMovrigNewRecord();
    void presetRigaB(const Causale& c);
    void tabMovrigBeforePost();
    void contoRigaB(store::Field& conto);
    void dopoSelezione(store::Field& conto);
    void completaConto(store::Field& conto);

    // Amount rules of a B row.
    void regolaImporto();
    void regolaCodiceOTotale();
    void regolaImposta();
    void regolaImportoVal();
    std::optional<CodiceIva> codiceIva(const QString& codice, bool avvisa);
    QString impostazioneAzienda(const char* colonna);
    QString contoParte(const char* colonnaConto, const char* colonnaCodice, const QString& codice);

    void controllaProtocollo(store::Dataset& testa, const QString& messaggio);
    // The protocol preview written into a head's NUM_PROT (not typed).
    void proponiProtocollo(store::Dataset& testa);
    bool protocolloProposto(store::Dataset& testa);
    void prelevaProtocollo(store::Dataset& testa);
    void confermaProtocollo(store::Dataset& testa, const QString& registro);
    void quadratura(int64_t id);
    void controllaMovimento(int64_t id);
    void controllaModificate();
    void protocolloModificabile(bool modificabile);
    // The reverse-charge codes, or the refusal of the totals.
    QStringList codiciReverseChargeLetti();
    void scadenze(int64_t id, const std::function<void(int64_t)>& attive,
                  const std::function<void(int64_t)>& passive);
    int64_t idMovimento() const;
    bool movimentoNuovo() const;
    QString latoRiga(const QString& tipoRiga, std::optional<TipoCausale> tipo) const;
    void scrivi(store::Field& campo, const store::SqlValue& valore);

    store::TdmAzienda& azienda_;
    store::TdmAnno& anno_;
    Contabilita& contabilita_;
    VistaPrimaNota* vista_ = nullptr;
    int generazione_ = 0;
    int scritturaProgramma_ = 0;
    EsitoSelezione selezione_ = EsitoSelezione::Nessuna;  // of the account being written
    bool postDaRiga_ = false;
    int causaleProposta_ = 0;  // the proposed causale's rule is running
    int64_t causaleScelta_ = 0;  // the new entry whose causale was chosen
    QString ultimaCausale_;
    QDate ultimaData_;
    int64_t ultimaDescrizioneId_ = 0;
    QString ultimaDescrizione_;
    std::optional<Causale> causale_;
    std::map<int64_t, int64_t> proposti_;  // head id -> protocol previewed
    std::set<int64_t> totaliSospesi_;      // entries whose totals were refused
    DatasetCollegato tabMovgen_, tabMovgenRC_, tabMovrigA_, tabMovrig_, tabMovrigC_, tabMovrigD_;
};

// The attached journal, when the program has one.
PrimaNota* primaNota();

}  // namespace accounting
