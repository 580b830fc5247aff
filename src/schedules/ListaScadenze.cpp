/*
 * Lays out the schedule list as fixed-width text lines and writes them into a print report, then
 * renders the "ListaB" model to a PDF. titolo, intestazione, riga and rigaTotali only build
 * strings. scrivi begins the report and paginates it, adding the rule, column line and rule block
 * whenever a page starts. stampa runs scrivi, writes the report's data file next to the ListaB
 * model and asks the print engine for the PDF named by nomePdf, with both folders taken from the
 * working context.
 */
#include "schedules/ListaScadenze.h"

#include "print/Modelli.h"
#include "print/Report.h"
#include "store/WorkingContext.h"

namespace schedules {

namespace {

const QString kNomeReport = QStringLiteral("ListaB");

// An invalid date becomes ten blanks, the width of "dd/MM/yyyy", so the columns after it stay
// aligned.
QString data(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, QLatin1Char(' ')); }

// Left-aligned in `n`, cut to `n`.
QString colonna(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

// Unlike colonna, this pads without cutting, so an amount wider than `n` pushes the rest of its
// line to the right.
QString importo(const store::Money& m, int n) { return m.toItalian(2).rightJustified(n); }

QString regola() { return QString(ListaScadenze::kLarghezza, QLatin1Char('-')); }

// When the list covers every date, dal and al are left out of both the title and the PDF name,
// even if they are valid.
bool dataInUso(const ListaScadenze::Testata& t, QDate d) { return !t.tutteLeDate && d.isValid(); }

}  // namespace

const QString& ListaScadenze::rigaColonne()
{
    static const QString r = QStringLiteral(
        "   Codice           Ragione Sociale              Telefono        Fatt.    Data Ft.   Importo Ft.   "
        "Data Scad.  Importo Scad.      Acconto  Da incassare  Tipo effetto                  Rata  Stato");
    return r;
}

// Each date is added only when it is in use; with only dal given, the title ends in " DAL " and
// that date and has no AL part.
QString ListaScadenze::titolo(const Testata& t)
{
    QString s = t.titolo;
    if (dataInUso(t, t.dal))
        s += QStringLiteral(" DAL ") + data(t.dal);
    if (dataInUso(t, t.al))
        s += QStringLiteral(" AL ") + data(t.al);
    return s;
}

QString ListaScadenze::intestazione(const Testata& t)
{
    QString s = QStringLiteral("AZIENDA : ") + t.ragione;
    if (!t.ragione2.isEmpty())
        s += QLatin1Char(' ') + t.ragione2;
    return s + QLatin1Char('\t') + QStringLiteral("Data di Stampa : ") + data(t.dataStampa);
}

QString ListaScadenze::riga(const Riga& r)
{
    // an invoice number longer than its column is kept whole: the row
    // shifts rather than lose the number
    return colonna(r.codice, 12) + QStringLiteral("  ") + colonna(r.nome, 30) + QLatin1Char(' ')
           + colonna(r.telefono, 16) + QLatin1Char(' ') + r.numero.rightJustified(10) + QLatin1Char(' ')
           + data(r.data) + QLatin1Char(' ') + importo(r.totale, 13) + QStringLiteral("  ") + data(r.scadenza)
           + QLatin1Char(' ') + importo(r.importo, 13) + QLatin1Char(' ') + importo(r.acconto, 13) + QLatin1Char(' ')
           + importo(r.chiusa ? store::Money() : r.daIncassare, 13) + QStringLiteral("  ")
           + QString::number(r.tipoEffetto) + QLatin1Char(' ') + colonna(r.descrizioneEffetto, 25)
           + QStringLiteral("  ") + QStringLiteral("%1/%2").arg(r.rata).arg(r.rate).rightJustified(5)
           + (r.chiusa ? QStringLiteral("  CHIUSA") : QStringLiteral("  APERTA"));
}

// Closed rows count in the amounts and advances totals but not in the amount still to collect,
// which matches riga printing zero for closed rows.
QString ListaScadenze::rigaTotali(const Testata& t, const std::vector<Riga>& righe)
{
    store::Money importi, acconti, aperti;
    for (const Riga& r : righe) {
        importi += r.importo;
        acconti += r.acconto;
        if (!r.chiusa)
            aperti += r.daIncassare;
    }
    // 110 is the width of a row up to the instalment amount (12+2+30+1+16+1+10+1+10+1+13+2+10+1),
    // so the three totals, at widths 13, 14 and 14, fall under the amount, advance and to-collect
    // columns of riga.
    return t.rigaTotali.rightJustified(110) + importo(importi, 13) + importo(acconti, 14) + importo(aperti, 14);
}

void ListaScadenze::scrivi(print::TReport& report, const Testata& t, const std::vector<Riga>& righe)
{
    report.IniziaReport(0, kRighePerPagina, QString(), kNomeReport, titolo(t), intestazione(t), t.al, t.dal);
    report.CancellaRighe = false;
    // every page opens with the column line between two rules
    auto aggiungi = [&](const QString& testo) {
        // A page is opened before the very first line and whenever the current page holds
        // kRighePerPagina lines; the three header lines are added through AggiungiRiga like any
        // other line.
        if (report.righe() == 0 || report.righe() >= kRighePerPagina) {
            report.NuovaPagina();
            report.AggiungiRiga(regola());
            report.AggiungiRiga(rigaColonne());
            report.AggiungiRiga(regola());
        }
        report.AggiungiRiga(testo);
    };
    for (const Riga& r : righe)
        aggiungi(riga(r));
    // the totals stay together with their rule
    if (report.righe() + 2 > kRighePerPagina)
        report.ChiudiPagina();
    aggiungi(regola());
    aggiungi(rigaTotali(t, righe));
    // The last page, holding the totals, is closed here, so every page scrivi opens is also
    // closed.
    report.ChiudiPagina();
}

QString ListaScadenze::nomePdf(const Testata& t)
{
    // With tutteLeDate set, both parts are empty and the name becomes CartellaOutput + "ListaB__".
    auto parte = [&](QDate d) { return dataInUso(t, d) ? d.toString(QStringLiteral("yyyy_MM_dd")) : QString(); };
    return store::contesto().CartellaOutput + kNomeReport + QLatin1Char('_') + parte(t.dal) + QLatin1Char('_')
           + parte(t.al);
}

bool ListaScadenze::stampa(const Testata& t, const std::vector<Riga>& righe)
{
    print::TReport report;
    scrivi(report, t, righe);
    // The data file is written before the PDF is requested, so StampaModelloPDF runs only after
    // every line is in the report.
    report.FineReport(print::fileDati(store::contesto().CartellaModelli + kNomeReport));
    return print::StampaModelloPDF(kNomeReport, nomePdf(t), true, true);
}

}  // namespace schedules
