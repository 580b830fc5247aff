/*
 * Builds the company data module, registers it as the instance that dmAzienda() returns, and opens
 * the company database inside the current company's folder. drawKey increments one named column of
 * the KEYGEN row with ID 1 on the counters transaction and reads the new value back;
 * runCounterWrite repeats the attempt until the lambda reports a positive id. GetNewKey writes
 * that id into the key field of the row being inserted. The constructor sets the registered
 * instance, and the destructor clears it only if it still points to this object.
 */
#include "store/TdmAzienda.h"
#include "store/CausaApertura.h"
#include "store/Dataset.h"
#include "store/DatabaseCreator.h"
#include "store/Dialog.h"
#include "store/RetryPolicy.h"
#include "store/Statement.h"
#include "store/WorkingContext.h"

namespace store {

namespace {
// The destructor clears this only when it still points to the object being destroyed, so
// destroying an older instance does not unset a newer one.
TdmAzienda* g_instance = nullptr;
const char* const kRetryQuestion = "Impossibile creare nuovo record! Premere si per riprovare, no per annullare!";
}

TdmAzienda* dmAzienda() { return g_instance; }

TdmAzienda::TdmAzienda()
    : DataModule(QStringLiteral("azienda"), store::requiredVersion(DatabaseKind::Azienda)),
      tabModelli(own(std::make_unique<Dataset>(QStringLiteral("tabModelli"), principale(),
                                               QStringLiteral("SELECT * FROM MODELLI ORDER BY GENERE, NOME"),
                                               QStringLiteral("MODELLI"))))
{
    g_instance = this;
    statisticheAllApertura_ = true;
    // tabModelli is already built by the initializer list, which preparaModelli needs because it
    // wires that dataset's fields.
    preparaModelli();
}

TdmAzienda::~TdmAzienda()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString TdmAzienda::connectionName() const
{
    // No separator is added between DBPath and the company code, so DBPath must end with one. For
    // example, "/dati/" plus "ACME" gives "/dati/ACME/azienda.fdb".
    return contesto().DBPath + contesto().AziendaCorrente + QStringLiteral("/azienda.fdb");
}

void TdmAzienda::OpenDatabase()
{
    ModificheAperte = false;
    // Closes any open connection first, so reopening for a different company starts without a
    // connection.
    CloseDatabase();
    const QString azienda = contesto().AziendaCorrente;
    controllaCodiceAzienda(azienda);
    // connetti returns a value only when it fails, carrying the engine's text. That text goes to
    // rifiutaApertura along with the path and the company name.
    if (const std::optional<QString> engine = connetti(connectionName()))
        rifiutaApertura(QStringLiteral("ATTENZIONE! Errore nell'apertura del database dell'azienda ") + azienda,
                        connectionName(), QStringLiteral("dell'azienda ") + azienda, *engine);
    completaApertura(contatori());
}

int64_t TdmAzienda::drawKey(const QString& keygenColumn)
{
    // The column name is pasted into the SQL text, so only these six names may reach it. The check
    // ignores case because the input is upper-cased first, so "movgen" is accepted as MOVGEN.
    static const QStringList columns = {"TABGEN", "TABRIG", "ATTSCADE", "MOVGEN", "MOVRIG", "PASSCADE"};
    const QString column = keygenColumn.toUpper();
    if (!columns.contains(column))
        throw std::invalid_argument("colonna KEYGEN sconosciuta: " + keygenColumn.toStdString());
    // RETURNING reads the incremented value in the same statement that writes it. For example,
    // with TABGEN at 41 the statement stores 42 and returns 42.
    const QString sql = QStringLiteral("UPDATE KEYGEN SET \"%1\" = \"%1\" + 1 WHERE ID = 1 RETURNING \"%1\"").arg(column);
    int64_t id = 0;
    // The lambda reports success only when the returned id is positive. Retrying is left to
    // runCounterWrite, with kRetryQuestion as its prompt.
    runCounterWrite({contatori(), QString::fromUtf8(kRetryQuestion), [&] {
                         Statement& s = statement(contatori(), sql);
                         s.execute();
                         id = s.value(0).toInt();
                         return id > 0;
                     }});
    return id;
}

void TdmAzienda::GetNewKey(Dataset& dataset, const QString& keyColumn, const QString& keygenColumn)
{
    // An unknown column throws here, before the dataset's field is touched.
    const int64_t id = drawKey(keygenColumn);
    dataset.field(keyColumn).setValue(id);
}

}  // namespace store
