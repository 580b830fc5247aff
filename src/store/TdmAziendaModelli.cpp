// Rules of the company module on the templates table.
#include "store/Dataset.h"
#include "store/ImpostaValore.h"
#include "store/TdmAzienda.h"

#include <QFileInfo>

namespace store {

QString nomeFileModello(const QString& chosenPath)
{
    // fileName drops the folder part, and then the last four characters are cut. For example,
    // "C:/modelli/Fattura.rtf" becomes "Fattura.rtf" and then "Fattura". The max with 0 keeps a
    // name shorter than four characters from giving a negative count; such a name yields an empty
    // string.
    const QString name = QFileInfo(chosenPath).fileName();
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

void TdmAzienda::preparaModelli()
{
    const std::pair<const char*, const char*> labels[] = {
        {"GENERE", "Genere"},          {"NOME", "Modello"},          {"DESCRIZIONE", "Descrizione"},
        {"NUM_RIGHE", "Righe pag."},   {"NOME_FILE", "File modello"}, {"NOME_FILEPDF", "File modello PDF"},
        {"PREDEFINITO", "Pred."}};
    for (const auto& [column, label] : labels)
        tabModelli.field(QString::fromLatin1(column)).setDisplayLabel(QString::fromUtf8(label));
    // A new template starts as not the default one (PREDEFINITO 0).
    tabModelli.onNewRecord.connect([](Dataset& ds) { ds.field(QStringLiteral("PREDEFINITO")).setValue(0); });
    // the PDF variant follows the template's file, except for counter sales
    tabModelli.field(QStringLiteral("NOME_FILE")).onChange.connect([this](Field& f) {
        const QString file = f.asString();
        // GENERE is read only when NOME_FILE changes, so changing the genre afterwards does not
        // recompute NOME_FILEPDF. For example, file "Fattura" with genre "F" gives "FatturaPDF",
        // while with genre "D" it gives empty.
        const bool dettaglio = tabModelli.field(QStringLiteral("GENERE")).asString() == QLatin1String("D");
        ImpostaValore(tabModelli.field(QStringLiteral("NOME_FILEPDF")),
                      file.isEmpty() || dettaglio ? QString() : file + QStringLiteral("PDF"));
    });
}

}  // namespace store
