/*
 * Checks a company's settings and tables for references to codes that do not exist. The Verifica
 * constructor reads, once, the sets every check looks codes up in: causali, VAT codes, registers,
 * numerators, and the chart's account-to-group map. esegui then runs the checks in a fixed order,
 * each appending Italian messages to guasti_, and returns them. parametri must run before mastri,
 * because it reads the customer and supplier ledger codes that mastri checks.
 */
#include "demo/VerificaArchivi.h"

#include "shell/CommandTable.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <tuple>

namespace demo {

using store::Statement;
using store::Transaction;

namespace {

// The first column of every row, as text.
QSet<QString> codici(Transaction& tr, const QString& sql)
{
    QSet<QString> out;
    Statement q(tr, sql);
    while (q.fetch())
        out.insert(q.value(0).toString().trimmed());
    return out;
}

// Wraps a value in double quotes so that blank or padded codes stay visible in messages.
QString tra(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

class Verifica {
public:
    explicit Verifica(const ArchiviDaVerificare& a) : a_(a), generale_(a.generale), azienda_(a.azienda), anno_(a.anno)
    {
        causali_ = codici(azienda_, QStringLiteral("SELECT CODICE FROM CAUSALI"));
        iva_ = codici(azienda_, QStringLiteral("SELECT COD_IVA FROM TABIVA"));
        registri_ = codici(anno_, QStringLiteral("SELECT CODICE FROM REGIVA"));
        registriVendite_ = codici(anno_, QStringLiteral("SELECT CODICE FROM REGIVA WHERE CHIUSURA = '+'"));
        numeratori_ = codici(anno_, QStringLiteral("SELECT NUMERATORE FROM NUMERATORI"));
        Statement conti(anno_, QStringLiteral("SELECT CODICE, GRUPPO FROM PCONTI"));
        while (conti.fetch())
            gruppi_.insert(conti.value(0).toString(), conti.value(1).toString().trimmed());
    }
    QStringList esegui()
    {
        parametri();
        causali();
        tipiDocumento();
        effetti();
        mastri();
        modelli();
        return guasti_;
    }

private:
    void guasto(const QString& testo) { guasti_ << testo; }

    // True when `conto` is in the chart, its text from the seventh character on is not "000000",
    // and, if `gruppo` is given, its group matches. "AF.PO.000001" passes; a ledger "CL.00.000000"
    // or a type account "CL.IT.000000" does not.
    bool sottoconto(const QString& conto, const QString& gruppo = {}) const
    {
        const auto it = gruppi_.find(conto);
        return it != gruppi_.end() && conto.mid(6) != QStringLiteral("000000") && (gruppo.isEmpty() || *it == gruppo);
    }

    void parametri()
    {
        Statement q(generale_, QStringLiteral("SELECT * FROM AZIENDE_DATI WHERE ID_AZIENDA = ?"));
        q.bind(0, a_.codiceAzienda);
        // Without the company's row no setting can be checked, and the ledger codes stay empty, so
        // mastri later skips both roles.
        if (!q.fetch()) {
            guasto(QStringLiteral("Manca la riga dei parametri dell'azienda ") + a_.codiceAzienda);
            return;
        }
        // Tests each named column against the given predicate; blank settings are skipped, and
        // only non-empty codes must exist.
        auto controlla = [&](std::initializer_list<const char*> colonne, auto esiste, const QString& cosa) {
            for (const char* c : colonne) {
                const QString valore = q.value(QString::fromLatin1(c)).toString().trimmed();
                if (!valore.isEmpty() && !esiste(valore))
                    guasto(QStringLiteral("Parametri azienda: %1 indica %2 %3, che non esiste")
                               .arg(QString::fromLatin1(c), cosa, tra(valore)));
            }
        };
        controlla({"CAUS_FATT", "CAUS_NC", "CAUS_APER", "CAUS_CHIU"},
                  [&](const QString& v) { return causali_.contains(v); }, QStringLiteral("la causale"));
        // Sales registers are those with CHIUSURA '+'; a register of another kind named here
        // counts as missing.
        controlla({"REG_IVA_FI", "REG_IVA_FA", "REG_IVA_NC"},
                  [&](const QString& v) { return registriVendite_.contains(v); }, QStringLiteral("il registro vendite"));
        // These settings must name sub-accounts of group P, not ledger or type accounts.
        controlla({"C_SP_INC", "C_SC_CAS", "C_SP_TRA", "C_BIL_APER", "C_BIL_CHIU", "C_PROF_PER", "C_UTILE", "C_PERDITA"},
                  [&](const QString& v) { return sottoconto(v, QStringLiteral("P")); },
                  QStringLiteral("il sottoconto generale"));
        controlla({"IVA_NORM", "IVA_ART15", "CODIVAIND", "IVA_CORR", "IVA_FATT", "IVA_SP_INC", "IVA_SC_CAS", "IVA_SP_TRA"},
                  [&](const QString& v) { return iva_.contains(v); }, QStringLiteral("il codice IVA"));
        mastroClienti_ = q.value(QStringLiteral("M_CLI")).toString().trimmed();
        mastroFornitori_ = q.value(QStringLiteral("M_FOR")).toString().trimmed();
    }

    void causali()
    {
        Statement q(azienda_, QStringLiteral("SELECT CODICE, TIPO, REG, C_DARE, C_AVERE, NEXTCAU FROM CAUSALI ORDER BY CODICE"));
        while (q.fetch()) {
            const QString codice = q.value(0).toString();
            const int tipo = int(q.value(1).toInt());
            const QString reg = q.value(2).toString().trimmed();
            // Only causali of types 1 to 5 need an existing VAT register; others may leave REG
            // blank.
            if (tipo >= 1 && tipo <= 5 && !registri_.contains(reg))
                guasto(QStringLiteral("Causale %1: il registro IVA %2 non esiste").arg(codice, tra(reg)));
            // Columns 3 and 4 are C_DARE and C_AVERE; when set, each must be a sub-account of any
            // group.
            for (int i : {3, 4}) {
                const QString conto = q.value(i).toString().trimmed();
                if (!conto.isEmpty() && !sottoconto(conto))
                    guasto(QStringLiteral("Causale %1: il conto %2 %3 non è un sottoconto del piano dei conti")
                               .arg(codice, i == 3 ? QStringLiteral("dare") : QStringLiteral("avere"), conto));
            }
            const QString collegata = q.value(5).toString().trimmed();
            // NEXTCAU is looked up among the causali read by the constructor.
            if (!collegata.isEmpty() && !causali_.contains(collegata))
                guasto(QStringLiteral("Causale %1: la causale collegata %2 non esiste").arg(codice, tra(collegata)));
        }
    }

    void tipiDocumento()
    {
        if (!numeratori_.contains(QStringLiteral("N_REGIST")))
            guasto(QStringLiteral("Manca il numeratore N_REGIST delle registrazioni di prima nota"));
        QSet<QString> tipi;
        Statement q(azienda_, QStringLiteral("SELECT GENERE, TIPO, NUMERATORE FROM TIPIDOC ORDER BY GENERE, TIPO"));
        while (q.fetch()) {
            // Types are keyed as "GENERE TIPO" with one space, the same form built from each menu
            // command below.
            const QString tipo = q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
            tipi.insert(tipo);
            const QString numeratore = q.value(2).toString().trimmed();
            if (!numeratore.isEmpty() && !numeratori_.contains(numeratore))
                guasto(QStringLiteral("Tipo documento %1: il numeratore %2 non esiste").arg(tipo, tra(numeratore)));
        }
        for (const shell::VoceComando& v : shell::tabellaComandi()) {
            const QString tipo = v.genere + QLatin1Char(' ') + v.tipoDoc;
            // A command with an empty genere or document type needs no document type.
            if (!v.genere.isEmpty() && !v.tipoDoc.isEmpty() && !tipi.contains(tipo))
                guasto(QStringLiteral("Comando %1: manca il tipo documento %2").arg(tra(QString(v.caption).remove(QLatin1Char('&'))), tipo));
        }
    }

    void effetti()
    {
        // The posting of bank bills needs causale 14 and the sub-account AF.PO.000001; both codes
        // are fixed here.
        if (!causali_.contains(QStringLiteral("14")))
            guasto(QStringLiteral("Manca la causale 14 \"Presentazione effetti\""));
        if (!sottoconto(QStringLiteral("AF.PO.000001")))
            guasto(QStringLiteral("Manca il sottoconto AF.PO.000001 \"Effetti Italia\""));
    }

    // The register asks, for every party code, the ledger and the type
    // account with the role's group.
    void mastri()
    {
        // Example with ledger "CL": "CL.00.000000" must have group C. Every other account
        // "CL.xx.000000" is a type account that must have group C too, and having none at all is
        // itself reported.
        for (const auto& [mastro, gruppo, ruolo] : {std::tuple{mastroClienti_, QStringLiteral("C"), QStringLiteral("clienti")},
                                                    std::tuple{mastroFornitori_, QStringLiteral("F"), QStringLiteral("fornitori")}}) {
            // A ledger not set in the company's settings is not checked.
            if (mastro.isEmpty())
                continue;
            const QString codiceMastro = mastro + QStringLiteral(".00.000000");
            if (gruppi_.value(codiceMastro) != gruppo)
                guasto(QStringLiteral("Il mastro %1 dei %2 manca o non è del gruppo %3").arg(codiceMastro, ruolo, gruppo));
            int tipi = 0;
            for (auto it = gruppi_.cbegin(); it != gruppi_.cend(); ++it) {
                const QString& conto = it.key();
                if (!conto.startsWith(mastro + QLatin1Char('.')) || !conto.endsWith(QStringLiteral(".000000"))
                    || conto == codiceMastro)
                    continue;
                ++tipi;
                if (*it != gruppo)
                    guasto(QStringLiteral("Il conto %1 dei %2 non è del gruppo %3").arg(conto, ruolo, gruppo));
            }
            if (tipi == 0)
                guasto(QStringLiteral("Il mastro %1 dei %2 non ha alcun conto di tipo").arg(codiceMastro, ruolo));
        }
    }

    void modelli()
    {
        Statement q(azienda_, QStringLiteral("SELECT NOME, NOME_FILE, NOME_FILEPDF FROM MODELLI WHERE PREDEFINITO = 1 ORDER BY NOME"));
        while (q.fetch())
            for (int i : {1, 2}) {
                const QString file = q.value(i).toString().trimmed();
                if ((i == 1 || !file.isEmpty()) && !QFileInfo::exists(a_.cartellaModelli + file + QStringLiteral(".rtf")))
                    guasto(QStringLiteral("Modello %1: manca il file %2.rtf").arg(q.value(0).toString().trimmed(), file));
            }
    }

    // Held by reference, so a Verifica must not outlive the ArchiviDaVerificare it was built from.
    const ArchiviDaVerificare& a_;
    Transaction generale_, azienda_, anno_;
    QSet<QString> causali_, iva_, registri_, registriVendite_, numeratori_;
    QHash<QString, QString> gruppi_;  // account -> group
    QString mastroClienti_, mastroFornitori_;
    QStringList guasti_;
};

}  // namespace

// A temporary Verifica reads its sets on construction and is discarded once the list is returned.
QStringList verificaArchivi(const ArchiviDaVerificare& archivi) { return Verifica(archivi).esegui(); }

}  // namespace demo
