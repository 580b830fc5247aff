#include "store/TdmGenerale.h"
#include "store/CausaApertura.h"
#include "store/DatabaseCreator.h"
#include "store/Dataset.h"
#include "store/Dialog.h"
#include "store/Statement.h"
#include "store/TestoErrore.h"
#include "store/WorkingContext.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace store {

namespace {
TdmGenerale* g_instance = nullptr;
}

TdmGenerale* dmGenerale() { return g_instance; }

TdmGenerale::TdmGenerale()
    : DataModule(QStringLiteral("generale"), store::requiredVersion(DatabaseKind::Generale)),
      tabUtenti(own(std::make_unique<Dataset>(QStringLiteral("tabUtenti"), operatori(),
                                              QStringLiteral("SELECT * FROM UTENTI ORDER BY UTENTE"),
                                              QStringLiteral("UTENTI")))),
      tabAccessi(own(std::make_unique<Dataset>(QStringLiteral("tabAccessi"), operatori(),
                                               QStringLiteral("SELECT * FROM ACCESSI WHERE UTENTE = :UTENTE ORDER BY AZIENDA"),
                                               QStringLiteral("ACCESSI"))))
{
    g_instance = this;
    nomeTabella(QStringLiteral("UTENTI"), QStringLiteral("un utente"));
    nomeTabella(QStringLiteral("ACCESSI"), QStringLiteral("l'accesso di un utente a un'azienda"));
    tabAccessi.setMaster(&tabUtenti, {{QStringLiteral("UTENTE"), QStringLiteral("UTENTE")}});

    Field& utente = tabUtenti.field(QStringLiteral("UTENTE"));
    utente.setDisplayLabel(QStringLiteral("Nome utente"));
    utente.onValidate.connect([this](Field&) { tabUtentiUTENTEValidate(); });
    utente.onChange.connect([this](Field&) { tabUtentiUTENTEChange(); });
    // the stored password is a hash: it is never shown anywhere
    tabUtenti.field(QStringLiteral("PASSWORD")).setVisible(false);
    tabUtenti.beforePost.connect([this](Dataset&) { tabUtentiBeforePost(); });
    tabUtenti.beforeDelete.connect([this](Dataset&) { tabUtentiBeforeDelete(); });
    tabAccessi.field(QStringLiteral("AZIENDA")).setDisplayLabel(QStringLiteral("Azienda"));
    tabAccessi.field(QStringLiteral("LIVELLO")).setDisplayLabel(QStringLiteral("Livello"));
    tabAccessi.field(QStringLiteral("UTENTE")).setVisible(false);
    for (Dataset* d : {&tabUtenti, &tabAccessi}) {
        d->afterPost.connect([this](Dataset&) { OperatoriAfterChange(); });
        d->afterDelete.connect([this](Dataset&) { OperatoriAfterChange(); });
    }
    // the access rows deleted before a refused operator delete come back,
    // or the next post on the operators would commit their loss
    tabUtenti.deleteFailed.connect([this](Dataset&) { operatori().rollbackRetaining(); });
}

TdmGenerale::~TdmGenerale()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString TdmGenerale::connectionName() const { return contesto().DBPath + QStringLiteral("generale.fdb"); }

void TdmGenerale::OpenDatabase()
{
    ModificheAperte = false;
    CloseDatabase();
    const QString name = connectionName();
    const WorkingContext& c = contesto();
    const QString intestazione = QStringLiteral("ATTENZIONE! Errore nell'apertura del database principale!");
    const QString database = QStringLiteral("principale");
    if (!causaImpostazioni(c.DBPath, name).isEmpty())
        rifiutaApertura(intestazione, name, database, {});
    // a new installation: the general database does not exist yet
    if (auto local = cartellaLocale(c.DBPath); local && !QFileInfo::exists(*local + QStringLiteral("generale.fdb"))) {
        if (!QFileInfo(*local).isDir())
            rifiutaApertura(intestazione, name, database, {});
        try {
            creaDatabase(name, DatabaseKind::Generale, {c.DBUser, c.DBPassword});
        } catch (const std::exception& e) {
            rifiutaApertura(intestazione, name, database, QString::fromUtf8(e.what()));
        }
    }
    if (const std::optional<QString> engine = connetti(name))
        rifiutaApertura(intestazione, name, database, *engine);
    completaApertura(principale());
}

// The operator's name is the key: it is written only while the operator is
// being created, so that an existing operator is never renamed.
void TdmGenerale::tabUtentiUTENTEValidate()
{
    Field& f = tabUtenti.field(QStringLiteral("UTENTE"));
    if (tabUtenti.state() != DatasetState::Insert && f.value() != f.oldValue())
        throw DatasetError(QStringLiteral("Il campo %1 non può essere modificato.").arg(f.displayLabel()).toStdString());
}

// Names are kept in upper case.
void TdmGenerale::tabUtentiUTENTEChange()
{
    Field& f = tabUtenti.field(QStringLiteral("UTENTE"));
    const QString name = f.asString();
    if (name != name.toUpper())
        f.setValue(name.toUpper());
}

void TdmGenerale::tabUtentiBeforePost()
{
    if (tabUtenti.field(QStringLiteral("UTENTE")).asString().trimmed().isEmpty())
        refuse(QStringLiteral("Inserire il nome utente prima di continuare!"));
}

void TdmGenerale::tabUtentiBeforeDelete()
{
    const QString name = tabUtenti.field(QStringLiteral("UTENTE")).asString();
    if (name.toUpper() == QLatin1String("ADMIN"))
        refuse(QStringLiteral("Non è possibile cancellare l'utente ADMIN!"));
    // The operator's row is locked first, so that a row held by another
    // workstation stops the delete before anything changed. Its access rows
    // (and printers) go with it through the cascading keys, in the one DELETE
    // statement: a refused delete leaves every one of them in place, with
    // nothing pending on the operators transaction.
    if (Statement::scalar(operatori(), QStringLiteral("SELECT UTENTE FROM UTENTI WHERE UTENTE = ? WITH LOCK"), {name}).isNull())
        throw DatasetError("ATTENZIONE! Il record non esiste più: è stato cancellato da un altro utente.");
}

// Operators and access rows are committed at once; the operators are then
// re-read, staying on the same one.
void TdmGenerale::OperatoriAfterChange()
{
    operatori().commitRetaining();
    if (tabUtenti.isEditing())
        return;
    const SqlValue azienda = tabAccessi.isOpen() && !tabAccessi.isEmpty() && !tabAccessi.isEditing()
                                 ? tabAccessi.field(QStringLiteral("AZIENDA")).value()
                                 : SqlValue();
    tabUtenti.refresh();
    if (!azienda.isNull())
        tabAccessi.locate(QStringLiteral("AZIENDA"), azienda);
}

bool TdmGenerale::LocateUtente()
{
    const QString& name = contesto().UtenteCorrente;
    if (tabUtenti.isOpen() && !tabUtenti.isEmpty() && tabUtenti.field(QStringLiteral("UTENTE")).asString() == name)
        return true;
    if (tabUtenti.locate(QStringLiteral("UTENTE"), SqlValue(name)))
        return true;
    showMessage(QStringLiteral("Non trovo l'utente = ") + name + QStringLiteral("! Impossibile continuare!!!"),
                DialogIcon::Error);
    return false;
}

}  // namespace store
