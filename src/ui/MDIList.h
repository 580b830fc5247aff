#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {

// A simple modal list of codes and descriptions: a search box, the grid,
// "Codice" and "Descrizione" to order it, "OK" and "Annulla". Typing in the
// grid goes into the search box and every change of the box reads the rows
// again with its text in upper case; a double-click confirms.
class TfrmMDIList : public QDialog {
    Q_OBJECT
public:
    struct Riga {
        QString codice;
        QString descrizione;
    };
    // The rows for a search text (already in upper case).
    using Sorgente = std::function<std::vector<Riga>(const QString& testo)>;

    TfrmMDIList(Sorgente sorgente, QWidget* parent = nullptr);

    QLineEdit* casellaRicerca() const { return ricerca_; }
    QTableWidget* griglia() const { return griglia_; }
    std::optional<Riga> rigaCorrente() const;
    // Makes the row of `codice` current when the list holds it.
    void posiziona(const QString& codice);

protected:
    // "OK" and the double-click.
    virtual void conferma();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The row of buttons, for windows that add their own.
    QHBoxLayout* rigaPulsanti() const { return pulsanti_; }
    QPushButton* pulsanteOK() const { return ok_; }

private:
    void leggi();
    void mostra();

    Sorgente sorgente_;
    std::vector<Riga> righe_;
    // the source's own order until a button asks for another
    enum class Ordine { Sorgente, Codice, Descrizione } ordine_ = Ordine::Sorgente;
    QLineEdit* ricerca_;
    QTableWidget* griglia_;
    QHBoxLayout* pulsanti_;
    QPushButton* ok_;
};

}  // namespace ui
