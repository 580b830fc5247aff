#pragma once

#include "shell/Elenchi.h"

#include <cstdint>
#include <vector>

namespace ui {

// What the schedule windows show beside the codes of a row: the instalment
// states (STATI "A"), the bill states (STATI "E") and the bill kinds (value
// list TIPO_EFF) of the general database, read once per reading.
class AttscadeDescrizioni {
public:
    void leggi();

    std::vector<shell::Voce> stati, statiEffetto, tipiEffetto;

    static QString di(const std::vector<shell::Voce>& voci, int64_t codice);
};

}  // namespace ui
