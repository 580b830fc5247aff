#pragma once

#include "ui/MDIChild.h"

#include <memory>

class QComboBox;

namespace accounting {
class CancCausale;
}

namespace ui {

class EditorData;

// The window "Cancellazione X Causale": the simple entries of one causale
// in a period of the working year are deleted, pending until Save. Code
// and description are two linked lists of the type-6 causali only.
class TfrmCancCausale : public TfrmMDIChild {
    Q_OBJECT
public:
    explicit TfrmCancCausale(QWidget* parent = nullptr);
    ~TfrmCancCausale() override;
    accounting::CancCausale& logica() const { return *logica_; }

private:
    void scegli(int indice);
    void cancella();

    std::unique_ptr<accounting::CancCausale> logica_;
    QComboBox* codice_;
    QComboBox* descrizione_;
    EditorData* dal_;
    EditorData* al_;
};

}  // namespace ui
