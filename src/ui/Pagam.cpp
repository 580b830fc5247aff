/*
 * Shows and edits the payment codes in a grid: the fields are relabelled, the instalment columns
 * are named "Rata n (gg)", SCAD_FM and BOLLI are shown as check boxes, and TIPO_EFF is picked from
 * a list of domain values. attivata reloads that list. registraPagam registers a factory for
 * "frmPagam" that builds the window only when a connected company is available.
 */
#include "ui/Pagam.h"
#include "ui/Azione.h"
#include "ui/Causali.h"
#include "ui/Griglie.h"
#include "ui/Main.h"

#include "schedules/Pagam.h"
#include "shell/Elenchi.h"
#include "store/Dataset.h"
#include "store/TdmAzienda.h"

#include <algorithm>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// A column of "S"/"N" shown as a check box: a click or the space bar
// toggles it.
class DelegatoSpunta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the cell's background and selection without its text, then a check box centred in the
    // cell, ticked only when the value is "S".
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem sfondo = option;
        initStyleOption(&sfondo, index);
        sfondo.text.clear();
        QStyle* stile = option.widget ? option.widget->style() : QApplication::style();
        stile->drawControl(QStyle::CE_ItemViewItem, &sfondo, painter, option.widget);
        QStyleOptionButton spunta;
        spunta.rect = rettangolo(option);
        spunta.state = QStyle::State_Enabled | (attiva(index) ? QStyle::State_On : QStyle::State_Off);
        stile->drawControl(QStyle::CE_CheckBox, &spunta, painter, option.widget);
    }
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Events on non-editable cells are left to the default handling.
        if (!(index.flags() & Qt::ItemIsEditable))
            return false;
        // A mouse release counts only inside the 16-pixel box. The space bar toggles wherever the
        // cell is.
        const bool click = event->type() == QEvent::MouseButtonRelease
                           && rettangolo(option).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool spazio = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (!click && !spazio)
            return false;
        // Any value other than "S" becomes "S", and "S" becomes "N". For example, "N" or an empty
        // value both become "S".
        esegui([&] { model->setData(index, attiva(index) ? QStringLiteral("N") : QStringLiteral("S"), Qt::EditRole); });
        return true;
    }

private:
    static bool attiva(const QModelIndex& index) { return index.data(Qt::EditRole).toString() == QLatin1String("S"); }
    static QRect rettangolo(const QStyleOptionViewItem& option)
    {
        // For a cell at QRect(0,0,40,20) the centre is (19,9), which gives a box at x 11, y 1, 16
        // by 16 pixels.
        const int lato = 16;
        return QRect(option.rect.center().x() - lato / 2, option.rect.center().y() - lato / 2, lato, lato);
    }
};

std::vector<shell::Voce> tipiEffetto() { return shell::vociDominio(QStringLiteral("TIPO_EFF")); }

}  // namespace

TfrmPagam::TfrmPagam(schedules::Pagam& pagam, QWidget* parent) : TfrmMDIChild(parent)
{
    setObjectName(QStringLiteral("frmPagam"));
    setWindowTitle(QStringLiteral("Codici Pagamento"));
    store::Dataset& termini = pagam.tabPagam;
    const std::pair<QString, QString> colonne[] = {
        {QStringLiteral("COD_PAG"), QStringLiteral("Cod.")},  {QStringLiteral("DESC_PAG"), QStringLiteral("Descrizione")},
        {QStringLiteral("NUM_RATE"), QStringLiteral("Rate")}, {QStringLiteral("SCAD_FM"), QStringLiteral("FM")},
        {QStringLiteral("TIPO_EFF"), QStringLiteral("Effetto")}, {QStringLiteral("SPESE"), QStringLiteral("Spese")},
        {QStringLiteral("BOLLI"), QStringLiteral("Bol.")},    {QStringLiteral("SC_INC"), QStringLiteral("% sconto")}};
    for (const auto& [colonna, etichetta] : colonne)
        termini.field(colonna).setDisplayLabel(etichetta);
    // Labels SCAD1 up to SCAD kMaxRate as "Rata 1 (gg)", "Rata 2 (gg)" and so on.
    for (int n = 1; n <= schedules::Pagam::kMaxRate; ++n)
        termini.field(QStringLiteral("SCAD%1").arg(n)).setDisplayLabel(QStringLiteral("Rata %1 (gg)").arg(n));
    termini.field(QStringLiteral("SC_INC")).setDisplayFormat(QStringLiteral("#0.00%"));

    griglia_ = new GrigliaDataset(termini, this, "grPagam");
    for (const char* spunta : {"SCAD_FM", "BOLLI"}) {
        const int c = griglia_->colonna(QLatin1String(spunta));
        griglia_->setItemDelegateForColumn(c, new DelegatoSpunta(this));
        griglia_->setColumnWidth(c, 40);
    }
    effetti_ = new DelegatoElenco(tipiEffetto, this);
    griglia_->setItemDelegateForColumn(griglia_->colonna(QStringLiteral("TIPO_EFF")), effetti_);
    const std::pair<const char*, int> larghezze[] = {{"COD_PAG", 50}, {"DESC_PAG", 220}, {"NUM_RATE", 45},
                                                     {"TIPO_EFF", 170}, {"SPESE", 80},   {"SC_INC", 70}};
    for (const auto& [colonna, larghezza] : larghezze)
        griglia_->setColumnWidth(griglia_->colonna(QLatin1String(colonna)), larghezza);
    for (int n = 1; n <= schedules::Pagam::kMaxRate; ++n)
    {
        const int c = griglia_->colonna(QStringLiteral("SCAD%1").arg(n));
        // Each instalment column is at least 75 pixels wide, or wider if its header needs more.
        griglia_->setColumnWidth(c, std::max(75, griglia_->horizontalHeader()->sectionSizeHint(c)));
    }
    griglia_->setSortingEnabled(false);
    ShowPopUpMenuXlsForDataSet(griglia_, termini);
    setDatasetPrincipale(&termini);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addWidget(pulsanteNuovaRiga(griglia_, this));
}

void TfrmPagam::attivata()
{
    // the bill kinds may have changed in "Preferenze"
    effetti_->ricarica();
    griglia_->viewport()->update();
}

ComandiRecord TfrmPagam::comandiRecord()
{
    ComandiRecord c = TfrmMDIChild::comandiRecord();
    c.nuovo = [this] { griglia_->nuovaRiga(); };
    return c;
}

void registraPagam(TfrmMain& main)
{
    main.registraFinestra(QStringLiteral("frmPagam"), []() -> TfrmMDIChild* {
        store::TdmAzienda* azienda = store::dmAzienda();
        // The factory returns null when there is no company or it is not connected, so no window
        // is built.
        return azienda && azienda->isConnected() ? new TfrmPagam(schedules::Pagam::attacca(*azienda)) : nullptr;
    });
}

}  // namespace ui
