#include "ui/Domini.h"
#include "ui/Azione.h"
#include "ui/Griglie.h"

#include "store/Dataset.h"
#include "store/TdmGenerale.h"
#include "store/TransactionPolicy.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TfrmDomini::TfrmDomini(store::TdmGenerale& dm, QWidget* parent) : QWidget(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmDomini"));
    setWindowTitle(QStringLiteral("Preferenze"));
    store::Dataset& tipi = dm_.tabTipiDominio;
    store::Dataset& valori = dm_.tabDomini;
    tipi.field(QStringLiteral("DOMINIO")).setDisplayLabel(QStringLiteral("Dominio"));
    tipi.field(QStringLiteral("DESCRIZIONE")).setDisplayLabel(QStringLiteral("Descrizione"));
    valori.field(QStringLiteral("DOMINIO")).setVisible(false);
    valori.field(QStringLiteral("VALORE")).setDisplayLabel(QStringLiteral("Valore"));
    valori.field(QStringLiteral("DESC_IT")).setDisplayLabel(QStringLiteral("Descrizione italiana"));
    valori.field(QStringLiteral("DESC_TE")).setDisplayLabel(QStringLiteral("Descrizione tedesca"));

    tipi_ = new GrigliaDataset(tipi, this, "grTipiDominio");
    valori_ = new GrigliaDataset(valori, this, "grDomini");
    attiva_ = tipi_;
    for (GrigliaDataset* g : {tipi_, valori_})
        g->installEventFilter(this);

    auto* nuovoValore = new QPushButton(QStringLiteral("Cliccare qui per inserire un nuovo valore"), this);
    nuovoValore->setObjectName(QStringLiteral("btnNuovoValore"));
    nuovoValore->setFlat(true);
    nuovoValore->setAutoDefault(false);
    connect(nuovoValore, &QPushButton::clicked, this, [this] {
        attiva_ = valori_;
        esegui([&] { valori_->nuovaRiga(); });
    });

    auto* boxTipi = new QGroupBox(QStringLiteral("Domini"), this);
    (new QVBoxLayout(boxTipi))->addWidget(tipi_);
    auto* boxValori = new QGroupBox(QStringLiteral("Valori"), this);
    auto* colValori = new QVBoxLayout(boxValori);
    colValori->addWidget(valori_, 1);
    colValori->addWidget(nuovoValore);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(boxTipi, 2);
    corpo->addWidget(boxValori, 3);

    ComandiRecord comandi = comandiDataset([this] { return &attiva_->dataset(); });
    comandi.nuovo = [this] { attiva_->nuovaRiga(); };
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    barraRecord(this, layout, comandi);
}

void TfrmDomini::mostraDominio(const QString& dominio)
{
    if (!dominio.isEmpty())
        dm_.tabTipiDominio.locate(QStringLiteral("DOMINIO"), store::SqlValue(dominio));
}

bool TfrmDomini::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == tipi_ || watched == valori_))
        attiva_ = static_cast<GrigliaDataset*>(watched);
    return QWidget::eventFilter(watched, event);
}

void apriDomini(TfrmMain& main, const QString& dominio)
{
    store::TdmGenerale* dm = store::dmGenerale();
    if (!dm || !dm->isConnected())
        return;
    esegui([&] {
        if (!dominio.isEmpty() && !store::politica().CanClose())
            return;
        if (!main.ActivateMDI(QStringLiteral("frmDomini")))
            main.mostraFinestra(new TfrmDomini(*dm));
        if (auto* window = qobject_cast<TfrmDomini*>(main.GetMDIForm(QStringLiteral("frmDomini"))))
            window->mostraDominio(dominio);
    });
}

}  // namespace ui
