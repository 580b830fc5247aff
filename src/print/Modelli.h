#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace print {

// A document template of table MODELLI: its file name T (no extension; empty
// when there is none) and its document lines per page (20 when not set).
struct Modello {
    QString file;
    int righe = 20;
};

// The template named `nome`, or without a name the default template
// (PREDEFINITO = 1) of the genre. Reads the company database.
Modello ModelloDoc(const QString& genere, const QString& nome = {});

// --- Printer and copies of a print ---------------------------------------

struct SceltaStampante {
    QString stampante;  // empty: the default printer
    int copie = 0;      // fewer than 1: editable preview instead of paper
};

// Given the print name ("FATTURA", "BOLLA", "RICVERS" or the caller's own)
// and the copies asked for (already 0 in test mode), gives the printer and
// the copies; nothing when the current operator cannot be found, and then
// nothing is printed. The company settings install the operator's printer
// table here; until then stampantePredefinita answers.
using RicercaStampante = std::function<std::optional<SceltaStampante>(const QString& stampa, int copie)>;
RicercaStampante& ricercaStampante();
// The default printer and the copies asked for (0 in test mode).
std::optional<SceltaStampante> stampantePredefinita(const QString& stampa, int copie);

// "FATTURA" for "F", "BOLLA" for "B", "RICVERS" for "R", otherwise the kind.
QString nomeStampa(const QString& tipo);

// --- Files of one print ------------------------------------------------------

// Host, process and a random part of this program ("ufficio2-4711-0f3a"):
// data and result files carry it, so two workstations sharing the folders
// (cloned ones too), or two programs on one machine, never use each other's
// files.
QString etichettaProcesso();
// Whether an editor holds the file (LibreOffice's ".~lock.NAME#" beside it).
bool fileInUso(const QString& path);
// Deletes this host's filled documents in `cartella` (CartellaOutput) older
// than `giorni` days, except those an editor holds. Returns how many went.
int PulisciRisultati(const QString& cartella, int giorni = 3);
// The data file a print writes for the template at `base`
// (CartellaModelli + T): base + "_" + tag + ".xml".
QString fileDati(const QString& base);
// The filled document of template T: CartellaOutput + T + "_result_" + tag + ".rtf".
QString fileRisultato(const QString& T);
// A relative result name is taken in the program folder; ".rtf" is added
// unless the name ends with it (any case).
QString nomeRisultato(const QString& risultato);
// A PDF file name without any "." gets ".pdf" (dots in folder names do not count).
QString nomePdf(const QString& pdf);

// --- Rendering ---------------------------------------------------------------

// Fills the template base + ".rtf" with the data file fileDati(base) into
// `risultato`, then: copies < 1 opens it for editing; with a PDF name makes
// that PDF; otherwise prints it on `stampante` (empty: the default) with the
// copies. The data file is deleted. Every failure shows its message; the
// result says whether the output was made.
bool ElaboraModello(const QString& base, int copie, const QString& risultato, const QString& pdf,
                    const QString& stampante, bool solaLettura);

// Prints template T on paper for a kind of print (genre letter or name),
// with the printer and copies of ricercaStampante(); `cancella` deletes the
// filled RTF afterwards unless it was opened for editing.
bool StampaModello(const QString& tipo, const QString& T, int copie, bool cancella = false);

// Makes the PDF `pdf` (".pdf" added by nomePdf) from template T; `apri`
// opens it in the viewer, `cancella` deletes the filled RTF.
bool StampaModelloPDF(const QString& T, const QString& pdf, bool apri, bool cancella = false);

}  // namespace print
