#pragma once

#include <QString>
#include <functional>

namespace store {
class Dataset;
class Field;
class TdmGenerale;
}  // namespace store

namespace shell {

// What the company data window does apart from showing it. The window is
// exclusive while it exists, and posting a new company from it gives the
// operator access to the company and creates its files. On an installation
// without companies it starts the first one.
class DatiAzienda {
public:
    // Refuses (message, silent abort) while another exclusive window is open.
    explicit DatiAzienda(store::TdmGenerale& dm);
    ~DatiAzienda();
    DatiAzienda(const DatiAzienda&) = delete;
    DatiAzienda& operator=(const DatiAzienda&) = delete;

    store::Dataset& aziende() const;
    store::Dataset& dati() const;  // the current company's settings

    // Tab `scheda` (from 0) is about to show: from the third tab on, the
    // settings need a posted company, so a pending company edit is posted
    // first. A refusal throws after its message.
    void CambiaScheda(int scheda);

    // "Crea archivio azienda" is enabled: the current company row is posted
    // (a new one gets its files when posted) and its files may be created
    // (creazioneArchiviPossibile, also on a server).
    bool AbilitaCreaDB() const;
    // "Crea archivio azienda": the files of the current company; files that
    // already exist are reported.
    void CreaArchivio();

    // Writes an account field from what its mask shows: cleared when
    // nothing was typed, refused with "Inserire un codice valido per
    // continuare!", otherwise completed (see completaCodiceConto).
    static void ScriviConto(store::Field& field, const QString& mascherato);

    // The window follows these.
    std::function<void()> primaScheda;      // a new company: the first tab
    std::function<void()> aziendaCambiata;  // another current company row
    std::function<void()> archiviCreati;    // a company's files now exist

private:
    void creati(const QString& codice);
    QString codice() const;

    store::TdmGenerale& dm_;
};

// A company's files were created. While no company is current (the first
// company of a new installation) the pending changes are saved and the new
// company becomes the operator's last company and the current one, with its
// databases open. Returns whether it became current.
bool AziendaCreata(const QString& codice);

}  // namespace shell
