/*
 * Handles the working-date dialog: it completes a typed year, picks the date that year implies and
 * applies it, putting the previous state back when the new year cannot be opened.
 * confermaDataLavoro runs completaAnno and then dataPerAnno, sets the date on the shared context
 * and calls AggiornaDataLavoro. On any failure, ripristinaDataLavoro restores the old date and
 * reopens the old year only if it was connected beforehand. puoCambiareDataLavoro is the gate
 * checked before these commands start.
 */
#include "shell/DataLavoro.h"
#include "shell/Guardia.h"
#include "shell/SceltaAzienda.h"

#include "store/Dialog.h"
#include "store/TdmAnno.h"
#include "store/TestoErrore.h"
#include "store/TransactionPolicy.h"
#include "store/WorkingContext.h"

namespace shell {

std::optional<QString> completaAnno(const QString& typed)
{
    const QString t = typed.trimmed();
    switch (t.size()) {
    // Shorter texts are completed into the 2000s, for example "7" gives "2007". Four non-digit
    // characters pass here and are rejected later by dataPerAnno.
    case 1: return QStringLiteral("200") + t;
    case 2: return QStringLiteral("20") + t;
    case 3: return QStringLiteral("2") + t;
    case 4: return t;
    default: return std::nullopt;
    }
}

std::optional<QDate> dataPerAnno(const QString& year, QDate today)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // The range keeps the QDate constructors below valid; "0000" and non-numeric text give
    // nothing.
    if (!ok || y < 1 || y > 9999)
        return std::nullopt;
    // With today at 10 May 2024, "2023" gives 31 Dec 2023, "2025" gives 1 Jan 2025 and "2024"
    // keeps today.
    if (y < today.year())
        return QDate(y, 12, 31);
    if (y > today.year())
        return QDate(y, 1, 1);
    return today;
}

bool puoCambiareDataLavoro()
{
    // An open exclusive window refuses with the warning before pending changes are even looked at.
    if (store::contesto().FinestraEsclusiva) {
        store::showMessage(shell::Guardia::MessaggioSchermataAperta(), store::DialogIcon::Warning);
        return false;
    }
    return store::politica().CanClose();
}

namespace {

// A year that could not be opened changes nothing: the previous date and
// year come back, and that year opens again when it was open.
void ripristinaDataLavoro(QDate previous, bool reopen)
{
    store::contesto().setDataLavoro(previous);
    // Reopening can fail too: an Abort has already shown its message, other errors are shown here,
    // and either way the previous date is still displayed below.
    try {
        if (reopen) {
            AggiornaDataLavoro();
            return;
        }
    } catch (const store::Abort&) {
    } catch (const std::exception& e) {
        store::mostraErrore(e);
    }
    // mostraDataLavoro is an optional callback, so it is tested before the call.
    if (vistaAzienda().mostraDataLavoro)
        vistaAzienda().mostraDataLavoro(previous);
}

}  // namespace

bool confermaDataLavoro(QDate date, const QString& yearText, QDate today)
{
    const auto year = completaAnno(yearText);
    // dataPerAnno only runs when completion succeeded; either failure takes the same message.
    const auto moved = year ? dataPerAnno(*year, today) : std::nullopt;
    if (!year || !moved) {
        store::showMessage(QStringLiteral("Anno archivi non valido!"), store::DialogIcon::Warning);
        return false;
    }
    // A date of 15 Mar 2024 with year "24" is kept; with year "23" it becomes 31 Dec 2023.
    if (year->toInt() != date.year())
        date = *moved;
    store::WorkingContext& c = store::contesto();
    const QDate previous = c.DataLavoro;
    // Captured before the change, because after a failed open the year module no longer tells
    // whether the old year was open.
    const bool previousOpen = store::dmAnno() && store::dmAnno()->isConnected();
    try {
        c.setDataLavoro(date);
        AggiornaDataLavoro();
        return true;
    } catch (const store::Abort&) {
        // the message was shown
    } catch (const std::exception& e) {
        store::mostraErrore(e);
    }
    ripristinaDataLavoro(previous, previousOpen);
    return false;
}

}  // namespace shell
