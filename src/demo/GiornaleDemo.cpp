/*
 * Writes a year of journal entries through accounting::CostruttoreMovimento, one working day at a
 * time. The mix covers sales, purchases, reverse-charge purchases, receipts, collections,
 * payments, cash deposits, quarterly VAT settlements and their payments. All state lives in
 * GiornaleDemo::Stato: the prima nota module, the company transaction, the generator, the party
 * codes and the queues of open receivables and payables. Collections and payments come from the
 * schedules tables when the prima nota keeps due dates for that side, answered by a ScelteDemo
 * that replaces the schedules dialog while the object lives; otherwise they come from the queues
 * filled by sales and purchases. Every saved entry counts toward the requested total and is a
 * point where a request to end is honoured.
 */
#include "demo/GiornaleDemo.h"
#include "demo/Casuale.h"

#include "accounting/CostruttoreMovimento.h"
#include "accounting/PrimaNota.h"
#include "schedules/SceltaScadenza.h"
#include "store/Terminazione.h"
#include "store/Dataset.h"
#include "store/Money.h"
#include "store/Statement.h"

#include <deque>
#include <optional>

namespace demo {

using store::Money;

namespace {

// Accounts and causali of the starting set.
const QString kCassa = QStringLiteral("LQ.01.000001");
const QString kBanca = QStringLiteral("LQ.02.000001");
const QString kErarioIva = QStringLiteral("DT.01.000004");
// liquidaIva brings the balances of these four accounts to zero against kErarioIva.
const QString kContiIva[] = {QStringLiteral("ER.01.000001"), QStringLiteral("DT.01.000001"),
                             QStringLiteral("DT.01.000002"), QStringLiteral("DT.01.000003")};

struct Acquisto {
    const char* conto;
    const char* iva;
};
// Purchase rows are drawn uniformly. The first pair appears twice, so it comes up 2 times in 10.
const Acquisto kAcquisti[] = {{"AC.01.000001", "22D"}, {"AC.01.000001", "22D"}, {"AC.01.000001", "10D"},
                              {"AC.01.000002", "22D"}, {"SE.01.000001", "22D"}, {"SE.01.000002", "22D"},
                              {"SE.01.000003", "22D"}, {"SE.01.000008", "22A"}, {"SE.01.000011", "22I"},
                              {"SE.01.000006", "E10"}};

// An open item: the party's account, the amount to settle, and the date from which it may be
// settled.
struct Aperta {
    QString conto;
    Money importo;
    QDate scadenza;
};

// The schedules' collection and payment dialog, answered with the due
// date the demo is settling, for its whole remainder.
class ScelteDemo : public schedules::DialogoScadenze {
public:
    // Installs itself as the schedules dialog and restores the previous one on destruction, so any
    // other replacement made meanwhile must end first.
    ScelteDemo() : prima_(schedules::dialogoScadenze()) { schedules::setDialogoScadenze(this); }
    ~ScelteDemo() override { schedules::setDialogoScadenze(prima_); }

    // Id of the instalment to settle. dalloScadenziario sets it, and chiudi clears it to 0 before
    // the save.
    int64_t bersaglio = 0;

    // Settles the whole remainder (daPagare) of the offered instalment whose id equals bersaglio,
    // using Registra. When none matches, a default-built SceltaOperatore is returned; if ids
    // repeat, the last match wins.
    schedules::SceltaOperatore scegli(const schedules::TipoScadenze&, const std::vector<schedules::ScadenzaAperta>& scadenze,
                                      const schedules::NomiParti&) override
    {
        schedules::SceltaOperatore scelta;
        for (size_t i = 0; i < scadenze.size(); ++i)
            if (scadenze[i].id == bersaglio) {
                scelta.pulsante = schedules::SceltaOperatore::Pulsante::Registra;
                scelta.riga = int(i);
                scelta.importo = scadenze[i].daPagare();
                scelta.descrizione = schedules::SceltaScadenza::descrizione(scadenze[i], scelta.importo);
            }
        return scelta;
    }

private:
    schedules::DialogoScadenze* prima_;
};

// Monday to Friday, since dayOfWeek runs 1..7 with 6 and 7 as the weekend.
bool lavorativo(QDate d) { return d.dayOfWeek() <= 5; }

// The last day of d's month, so 15 March gives 31 March.
QDate fineMese(QDate d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

}  // namespace

struct GiornaleDemo::Stato {
    accounting::PrimaNota& primaNota;
    store::Transaction& azienda;
    Casuale& caso;
    QStringList clienti, fornitori;
    std::function<void(int)> avanzamento;
    // dallElenco looks only at the front, so an item due earlier but queued behind it waits until
    // the front falls due.
    std::deque<Aperta> crediti, debiti;  // in order of issue
    // fatture numbers the sales invoices, and salvate counts every saved entry.
    int fatture = 0, salvate = 0;
    ScelteDemo scelte;

    // Draws between minimo × 100 and massimo × 100, then scales by another 100.
    Money importo(int minimo, int massimo) { return Money::fromUnits(qint64(caso.tra(minimo * 100, massimo * 100)) * 100); }

    // The amount of the entry's party row, as the posting rules made it.
    Money totalePartita(int64_t id)
    {
        // Reads back the saved row with RIGA = 'A', so the queued amount is the one the posting
        // rules produced, not the one drawn.
        return store::Statement::scalar(primaNota.tabMovgen().transaction(),
                                        QStringLiteral("SELECT IMPORTO FROM MOVRIG WHERE MGEN_ID = ? AND RIGA = 'A'"), {id})
            .toMoney();
    }
    Money saldo(const QString& conto)
    {
        // DARE - AVERE is positive for a debit balance and negative for a credit balance.
        return store::Statement::scalar(primaNota.tabMovgen().transaction(),
                                        QStringLiteral("SELECT DARE - AVERE FROM PCONTI WHERE CODICE = ?"), {conto})
            .toMoney();
    }

    void salva(accounting::CostruttoreMovimento& m)
    {
        m.salva();
        // The callback hears 5000, 10000, and so on, and only when one is set.
        if (++salvate % 5000 == 0 && avanzamento)
            avanzamento(salvate);
        // between two saved entries nothing is pending: a safe point to stop
        store::fermaSeRichiesto();
    }

    void vendita(QDate oggi)
    {
        accounting::CostruttoreMovimento m(primaNota);
        const int64_t id = m.nuovo(QStringLiteral("02"), oggi);
        m.documento(QStringLiteral("%1/FI").arg(++fatture), oggi);
        const QString cliente = clienti[caso.sotto(int(clienti.size()))];
        m.partita(cliente);
        // Rates are 22D in 85 cases out of 100 and 10D otherwise; a second row is added in 30
        // cases out of 100.
        m.riga(QStringLiteral("VE.01.000001"), importo(50, 3000), caso.probabile(85) ? QStringLiteral("22D") : QStringLiteral("10D"));
        if (caso.probabile(30))
            m.riga(QStringLiteral("VE.01.000002"), importo(20, 800), QStringLiteral("22D"));
        // A queued credit falls due at the end of the month 30 or 60 days later: a sale on 10
        // January with 60 days lands in March, so 31 March.
        salva(m);
        // one sale in ten is never collected: it stays overdue
        if (!caso.probabile(10))
            crediti.push_back({cliente, totalePartita(id), fineMese(oggi.addDays(30 * caso.tra(1, 2)))});
    }

    void acquisto(QDate oggi, bool reverseCharge)
    {
        accounting::CostruttoreMovimento m(primaNota);
        // Causale "06" is used for reverse charge and "04" otherwise. The supplier's document is
        // dated 0..4 days back, and every purchase is queued, unlike sales, due at the end of the
        // month 30 days on.
        const int64_t id = m.nuovo(reverseCharge ? QStringLiteral("06") : QStringLiteral("04"), oggi);
        m.documento(QStringLiteral("F%1").arg(caso.tra(1, 99999)), oggi.addDays(-caso.sotto(5)));
        const QString fornitore = fornitori[caso.sotto(int(fornitori.size()))];
        m.partita(fornitore);
        if (reverseCharge) {
            m.riga(QStringLiteral("SE.01.000014"), importo(100, 2000), QStringLiteral("R22"));
        } else {
            const Acquisto& a = kAcquisti[caso.sotto(int(std::size(kAcquisti)))];
            m.riga(QString::fromLatin1(a.conto), importo(20, 2500), QString::fromLatin1(a.iva));
        }
        salva(m);
        debiti.push_back({fornitore, totalePartita(id), fineMese(oggi.addDays(30))});
    }

    void corrispettivi(QDate oggi)
    {
        accounting::CostruttoreMovimento m(primaNota);
        // Receipts go against kCassa and are never queued; versaCassa later moves their cash to
        // the bank.
        m.nuovo(QStringLiteral("08"), oggi);
        m.partita(kCassa);
        m.rigaCorrispettivo(QStringLiteral("VE.01.000003"), importo(100, 1500), QStringLiteral("22D"));
        salva(m);
    }

    // A simple entry of two rows: `dare` in debit, `avere` in credit.
    void semplice(const QString& causale, QDate oggi, const QString& dare, const QString& avere, Money somma)
    {
        accounting::CostruttoreMovimento m(primaNota);
        m.nuovo(causale, oggi);
        m.riga(dare, somma, {}, QStringLiteral("D"));
        m.riga(avere, somma, {}, QStringLiteral("A"));
        salva(m);
    }

    // Collects (or pays) the oldest open item that fell due; false when none.
    bool chiudi(QDate oggi, bool incasso)
    {
        // The source follows the prima nota's due-date flag for that side: the schedules tables
        // when set, the queue otherwise.
        const bool conScadenze = incasso ? bool(primaNota.InsScadAttiva) : bool(primaNota.InsScadPassiva);
        const std::optional<Aperta> a = conScadenze ? dalloScadenziario(oggi, incasso) : dallElenco(oggi, incasso);
        if (!a)
            return false;
        accounting::CostruttoreMovimento m(primaNota);
        m.nuovo(incasso ? QStringLiteral("10") : QStringLiteral("11"), oggi);
        m.riga(kBanca, a->importo, {}, incasso ? QStringLiteral("D") : QStringLiteral("A"));
        rigaParte(a->conto, a->importo, incasso ? QStringLiteral("A") : QStringLiteral("D"));
        // Cleared once the party row is in, so no later offer during the same entry is answered.
        scelte.bersaglio = 0;
        salva(m);
        return true;
    }

    // The party's row of a collection or payment: typing the account offers
    // its due dates, and the one the demo settles writes and posts the row.
    void rigaParte(const QString& conto, Money somma, const QString& lato)
    {
        store::Dataset& b = primaNota.tabMovrig();
        b.append();
        b.field(QStringLiteral("NUM_CONTO")).setValue(conto);
        // If typing the account left the dataset out of editing, the dialog's answer has already
        // written and posted the row. Otherwise the row is written here from the open item.
        if (!b.isEditing())
            return;
        b.field(QStringLiteral("D_A")).setValue(lato);
        b.field(QStringLiteral("IMPORTO")).setValue(somma);
        b.post();
    }

    std::optional<Aperta> dallElenco(QDate oggi, bool incasso)
    {
        std::deque<Aperta>& aperte = incasso ? crediti : debiti;
        // Returns nothing when the queue is empty or its front is not yet due.
        if (aperte.empty() || aperte.front().scadenza > oggi)
            return std::nullopt;
        const Aperta a = aperte.front();
        aperte.pop_front();
        return a;
    }

    // The oldest instalment due by `oggi` of a party that pays; the dialog
    // will settle it.
    std::optional<Aperta> dalloScadenziario(QDate oggi, bool incasso)
    {
        // Reads at most 50 instalments with STATUS 1 due by today, oldest first, each with
        // IMP_SCAD - ACCONTI_CONT as the remainder. If all 50 belong to customers that never pay,
        // nothing is collected that day.
        store::Statement q(azienda, QStringLiteral("SELECT FIRST 50 ID, CODICE, IMP_SCAD - ACCONTI_CONT FROM %1 "
                                                   "WHERE STATUS = 1 AND DATA_SCAD <= ? ORDER BY DATA_SCAD, ID")
                                        .arg(incasso ? QStringLiteral("ATTSCADE") : QStringLiteral("PASSCADE")));
        q.bind(0, oggi);
        while (q.fetch()) {
            const QString conto = q.value(1).toString();
            if (incasso && insolvente(conto))
                continue;
            scelte.bersaglio = q.value(0).toInt();
            return Aperta{conto, q.value(2).toMoney(), oggi};
        }
        return std::nullopt;
    }

    // Customer codes ending in '7' (CL.IT.000007, CL.IT.000017, ...) never pay through the
    // schedules.
    static bool insolvente(const QString& cliente) { return cliente.endsWith(QLatin1Char('7')); }

    // Takes the cash to the bank; a sale when there is none.
    void versaCassa(QDate oggi)
    {
        // A positive cash balance moves whole to the bank with causale "12". Otherwise a sale
        // takes its place, so the day's count still grows.
        const Money contanti = saldo(kCassa);
        if (contanti > Money())
            semplice(QStringLiteral("12"), oggi, kBanca, kCassa, contanti);
        else
            vendita(oggi);
    }

    // Closes the VAT accounts into the VAT settlement account; returns what
    // is owed (zero for a credit, which stays there).
    Money liquidaIva(QDate oggi)
    {
        // Each VAT account with a non-zero balance gets a row on the opposite side, and kErarioIva
        // takes the opposite of their sum. Example: balances +300 and -500 give rows of 300 in
        // credit and 500 in debit; netto is -200, so 200 goes in credit on kErarioIva.
        accounting::CostruttoreMovimento m(primaNota);
        m.nuovo(QStringLiteral("12"), oggi);
        Money netto;
        int righe = 0;
        for (const QString& conto : kContiIva) {
            const Money s = saldo(conto);
            if (s == Money())
                continue;
            m.riga(conto, s > Money() ? s : -s, {}, s > Money() ? QStringLiteral("A") : QStringLiteral("D"));
            netto += s;
            ++righe;
        }
        if (righe == 0 || netto == Money()) {
            // When there is nothing to settle, the head opened by nuovo is cancelled, zero is
            // returned and no entry counts.
            primaNota.tabMovgen().cancel();
            return {};
        }
        m.riga(kErarioIva, netto > Money() ? netto : -netto, {}, netto > Money() ? QStringLiteral("D") : QStringLiteral("A"));
        salva(m);
        // The owed amount is kErarioIva's whole credit balance after the save, so leftovers from
        // earlier quarters count. A debit balance returns zero.
        const Money debito = -saldo(kErarioIva);
        return debito > Money() ? debito : Money();
    }
};

// Both queues start empty. ScelteDemo is built inside Stato, so the schedules dialog stays
// replaced from here until the object is destroyed.
GiornaleDemo::GiornaleDemo(accounting::PrimaNota& primaNota, store::Transaction& azienda, Casuale& caso,
                           QStringList clienti, QStringList fornitori, std::function<void(int)> avanzamento)
    : s_(new Stato{primaNota, azienda, caso, std::move(clienti), std::move(fornitori), std::move(avanzamento), {}, {}})
{
}

GiornaleDemo::~GiornaleDemo() = default;

int GiornaleDemo::registra(int quante, QDate dal, QDate al)
{
    QList<QDate> giorni;
    for (QDate d = dal; d <= al; d = d.addDays(1))
        if (lavorativo(d))
            giorni << d;
    if (giorni.isEmpty())
        return 0;
    Stato& s = *s_;
    Money ivaDaVersare;
    QDate versamento;
    const qint64 n = giorni.size();
    for (qint64 i = 0; i < n && s.salvate < quante; ++i) {
        const QDate oggi = giorni[i];
        // The last working day of March, June, September or December settles VAT, and the last
        // listed day counts as a month end.
        const bool fineTrimestre = i + 1 == n || giorni[i + 1].month() != oggi.month() ? oggi.month() % 3 == 0 : false;
        // Spreads the entries evenly in integer steps that add up to quante: 10 entries over 4
        // days gives 2, 3, 2 and 3. The qint64 product keeps i × quante from overflowing.
        int oggiDaFare = int((i + 1) * quante / n - i * quante / n);
        // On the first working day from the 16th of the second month after a settlement, the owed
        // VAT is paid from the bank. This uses one of the day's slots even when nothing is owed.
        if (versamento.isValid() && oggi >= versamento && s.salvate < quante) {
            if (ivaDaVersare > Money())
                s.semplice(QStringLiteral("20"), oggi, kErarioIva, kBanca, ivaDaVersare);
            versamento = {};
            --oggiDaFare;
        }
        for (int k = 0; k < oggiDaFare && s.salvate < quante; ++k) {
            // One draw of 0..99 picks the kind: 25 sales, 18 purchases, 3 reverse-charge
            // purchases, 8 receipts, 26 collection tries, 14 payment tries and 6 deposits. A
            // collection or payment with nothing due falls through to the deposit on Fridays and a
            // sale on other days.
            const int tiro = s.caso.sotto(100);
            if (tiro < 25)
                s.vendita(oggi);
            else if (tiro < 43)
                s.acquisto(oggi, false);
            else if (tiro < 46)
                s.acquisto(oggi, true);
            else if (tiro < 54)
                s.corrispettivi(oggi);
            else if (tiro < 80 && s.chiudi(oggi, true))
                continue;
            else if (tiro >= 80 && tiro < 94 && s.chiudi(oggi, false))
                continue;
            else if (oggi.dayOfWeek() == 5 || tiro >= 94)
                s.versaCassa(oggi);
            else
                s.vendita(oggi);
        }
        if (fineTrimestre && s.salvate < quante) {
            ivaDaVersare = s.liquidaIva(oggi);
            // The settlement on the last working day of March leads to a payment from 16 May.
            versamento = QDate(oggi.year(), oggi.month(), 16).addMonths(2);
        }
    }
    // Sales dated on the last working day fill whatever the loop left short; a slot spent on a VAT
    // payment of zero saves nothing.
    while (s.salvate < quante)  // days whose settlement had nothing to post
        s.vendita(giorni.last());
    return s.salvate;
}

}  // namespace demo
