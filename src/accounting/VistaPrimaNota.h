#pragma once

#include <QString>

namespace accounting {

// What the journal rules ask of the entry window: the rules run without a
// window too (automatic postings, tests), so every request goes through
// this interface and is simply not made when no window is attached.
class VistaPrimaNota {
public:
    virtual ~VistaPrimaNota() = default;
    // Puts the focus on `campo` of the dataset named `dataset` (the head
    // "tabMovgen", the rows "tabMovrig", "tabMovrigA").
    virtual void fuoco(const QString& dataset, const QString& campo) = 0;
    // A new entry starts: the double-entry view is switched off.
    virtual void nuovaRegistrazione() {}
    // The current entry's protocol can no longer be typed (Save numbered
    // it, Cancel dropped the entry, another entry is current): the forcing
    // box is cleared and the protocol box disabled again.
    virtual void protocolloDefinitivo() {}
};

}  // namespace accounting
