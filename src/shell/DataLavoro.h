#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace shell {

// The year typed in "Anno archivi", completed: "9" -> "2009", "15" -> "2015",
// "015" -> "2015"; four characters stay; any other length is no year.
std::optional<QString> completaAnno(const QString& typed);

// Where the working date goes when a year is typed: 31 December of a past
// year, 1 January of a future one, today for the current year. Nothing for a
// text that is no number.
std::optional<QDate> dataPerAnno(const QString& year, QDate today);

// The working-date and year commands may start: no exclusive window open
// (else "Bisogna chiudere la schermata attuale prima di continuare!") and
// no pending changes.
bool puoCambiareDataLavoro();

// Confirms the dialog: completes the year and moves the date to it when the
// year differs from the date's, then makes the date the working date and
// opens its year. False, after "Anno archivi non valido!", for a bad year;
// false, after its message, when the year cannot be opened or created: the
// previous date and year are back and that year is open again.
bool confermaDataLavoro(QDate date, const QString& yearText, QDate today = QDate::currentDate());

}  // namespace shell
