#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace store {
class Dataset;
}

namespace ui {

class TfrmMDIChild;

// The insert-from-list mode: "Nuovo" in a lookup list runs the command of
// the window where the new record is kept; that window's activation starts
// the new row; Save there posts it (it stays pending until the next normal
// Save), closes the window and brings the new key back to the field that
// asked, Cancel drops it.
class InserimentoDaLista : public QObject {
    Q_OBJECT
public:
    struct Finestre {
        std::function<TfrmMDIChild*()> attiva;
        std::function<bool(TfrmMDIChild*)> chiudi;
        // Runs the command with this item name (when it exists).
        std::function<void(const QString& comando)> esegui;
    };

    InserimentoDaLista(Finestre finestre, QObject* parent);
    ~InserimentoDaLista() override;

    // "Nuovo" in the list: the command `comando` opens the window.
    void nuovo(const QString& comando);
    // A task window became active: the first one of the mode starts the new
    // row; the window that asked ends the mode.
    void attivata(TfrmMDIChild* finestra);
    // Save and Cancel while the mode is on.
    void salva();
    void annulla();
    // The window of the new row went without saving or cancelling it.
    void distrutta(TfrmMDIChild* finestra);

private:
    void fine();
    bool richiedenteVivo() const;

    Finestre finestre_;
    QPointer<TfrmMDIChild> richiedente_;
    bool conRichiedente_ = false;
    QPointer<TfrmMDIChild> inserente_;
    store::Dataset* dataset_ = nullptr;
    QString campoChiave_;
};

}  // namespace ui
