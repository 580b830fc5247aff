/*
 * Builds the paged report as XML in a TXmlWriter that IniziaReport creates and FineReport drops.
 * Between the two, xml() throws std::logic_error for any call that needs the writer. pagina_
 * counts pages, righe_ counts rows on the open page, and profonditaPagina_ stores the writer depth
 * before the page element, so ChiudiPagina can close back down to it. Calls go in order:
 * IniziaReport, then rows and fields, then FineReport.
 */
#include "print/Report.h"

#include <stdexcept>

namespace print {

namespace {
// An invalid date gives an empty string.
QString data(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
}  // namespace

TReport::TReport() = default;
TReport::~TReport() = default;

TXmlWriter& TReport::xml()
{
    if (!xml_)
        throw std::logic_error("report non iniziato (IniziaReport)");
    return *xml_;
}

void TReport::IniziaReport(int ultimaPagina, int righePerPagina, const QString& prefisso, const QString& nomeReport,
                           const QString& titolo, const QString& intestazione, QDate dataFine, QDate dataInizio)
{
    xml_ = std::make_unique<TXmlWriter>();
    // The number of the last page already printed: the first NuovaPagina numbers its page
    // ultimaPagina + 1.
    pagina_ = ultimaPagina;
    righe_ = 0;
    perPagina_ = righePerPagina;
    profonditaPagina_ = -1;
    prefisso_ = prefisso;
    inizio_ = data(dataInizio);
    fine_ = data(dataFine);
    // CancellaRighe is reset to true on every start.
    CancellaRighe = true;
    xml_->OpenElement(QStringLiteral("doc"));
    xml_->OpenElement(nomeReport);
    xml_->WriteElement(QStringLiteral("intestazione"), intestazione);
    xml_->WriteElement(QStringLiteral("titolo"), titolo);
}

void TReport::NuovaPagina()
{
    TXmlWriter& x = xml();
    ChiudiPagina();
    ++pagina_;
    profonditaPagina_ = x.depth();
    x.OpenElement(QStringLiteral("pagina"));
    // With prefix "A" and page 3, this gives "A/3".
    x.WriteElement(QStringLiteral("numero"), prefisso_ + QLatin1Char('/') + QString::number(pagina_));
    x.WriteElement(QStringLiteral("numero_old"), QString::number(pagina_));
    x.WriteElement(QStringLiteral("data_inizio"), inizio_);
    x.WriteElement(QStringLiteral("data_fine"), fine_);
}

void TReport::AggiungiRiga(const QString& testo)
{
    if (profonditaPagina_ < 0)
        NuovaPagina();
    xml().WriteElementIn(QStringLiteral("riga"), QStringLiteral("testo"), testo);
    ++righe_;
}

void TReport::AggiungiRighe(QStringList& righe)
{
    // A block goes on a page of its own when it does not fit in what is left
    // of this one; an open page without rows is that page already. A block
    // longer than a page goes on as many pages as it needs.
    if (profonditaPagina_ < 0 || (righe_ > 0 && righe_ + righe.size() > perPagina_))
        NuovaPagina();
    for (const QString& r : righe) {
        // With 0 rows per page, blocks are never split.
        if (perPagina_ > 0 && righe_ >= perPagina_)
            NuovaPagina();
        AggiungiRiga(r);
    }
    righe.clear();
}

void TReport::ChiudiPagina()
{
    if (profonditaPagina_ < 0)
        return;
    TXmlWriter& x = xml();
    // k grows by one per filler row, so the stroke moves one space right each row: with 17 of 20
    // rows used, the rows are "*****", " *****" and "  *****". With CancellaRighe off they are
    // empty rows.
    for (int k = 0; righe_ + k < perPagina_; ++k)
        x.WriteElementIn(QStringLiteral("riga"), QStringLiteral("testo"),
                         CancellaRighe ? QString(k, QLatin1Char(' ')) + QStringLiteral("*****") : QString());
    // Also closes any elements left open inside the page.
    while (x.depth() > profonditaPagina_)
        x.CloseElement();
    profonditaPagina_ = -1;
    righe_ = 0;
}

void TReport::ScriviCampo(const QString& nome, const QString& valore) { xml().WriteElement(nome, valore); }

void TReport::FineReport(const QString& file)
{
    xml().SaveToFile(file);
    // The writer is dropped only after the save returned, so a report must be started again before
    // reuse.
    xml_.reset();
    profonditaPagina_ = -1;
}

// Empty before IniziaReport and after FineReport.
QString TReport::GetXml() const { return xml_ ? xml_->GetXml() : QString(); }

}  // namespace print
