#include "schedules/Scadenziario.h"
#include "schedules/NomiParti.h"
#include "schedules/TipoScadenze.h"

#include "store/Dataset.h"
#include "store/TdmAzienda.h"

namespace schedules {

namespace {

QString selezione(const TipoScadenze& t)
{
    return QStringLiteral("SELECT S.*, CAST(NULL AS VARCHAR(50)) AS CODICE_DESC, "
                          "CAST(S.IMP_SCAD - S.ACCONTI AS NUMERIC(18,2)) AS DIFF, "
                          "CAST(S.IMP_SCAD - S.ACCONTI_CONT AS NUMERIC(18,2)) AS DIFF_CONT "
                          "FROM %1 S WHERE S.ID = :VALORE ORDER BY %2")
        .arg(t.tabella, t.ordine);
}

}  // namespace

Scadenziario::Scadenziario(store::TdmAzienda& azienda, const TipoScadenze& tipo, NomiParti& nomi)
    : azienda_(azienda), tipo_(tipo), nomi_(nomi),
      dataset_(azienda, azienda.principale(), tipo.nomeDataset, selezione(tipo), tipo.tabella),
      colonna_(QStringLiteral("ID"))
{
    collega();
    dataset_.apri();
}

Scadenziario::~Scadenziario() = default;

void Scadenziario::collega() {}
void Scadenziario::mostra(const QString& colonna, int64_t valore) {}
bool Scadenziario::PuoCreareNuovaScadenza() const { return false; }
void Scadenziario::CreaNuovaScadenza() {}
void Scadenziario::NewRecord() {}
void Scadenziario::CODICEValidate(store::Field& campo) {}
void Scadenziario::CODICE_DESCValidate(store::Field& campo) {}
void Scadenziario::DATA_FATTValidate(store::Field& campo) {}
void Scadenziario::IMP_FATTValidate(store::Field& campo) {}
void Scadenziario::STATUSValidate(store::Field& campo) {}
void Scadenziario::AfterPost() {}
void Scadenziario::ricalcola() {}
void Scadenziario::inModifica() {}

}  // namespace schedules
