#pragma once

#include <QString>

#include <cstdint>

namespace store {

class Attachment;
class Transaction;

// The engine plans from each index's selectivity, which it computes only
// when the index is built or asked to (SET STATISTICS). An index built on an
// empty table looks perfectly selective for ever after; this class computes
// the figures again when a database opens and they are stale:
// - an index whose table has rows still carries the figure of an empty one;
// - in a database with STATISTICHE_INDICI (the year): the schema version
//   differs from the one recorded, or the rows written since (sequence
//   G_RIGHE_SCRITTE) exceed a fifth of the rows then held (at least 1,000).
// A failure (another workstation doing the same, a read-only file) is logged
// and the open goes on: statistics only steer plans.
class StatisticheIndici {
public:
    struct Esito {
        bool ricalcolate = false;
        int indici = 0;
        int64_t millisecondi = 0;
    };

    static Esito aggiorna(Attachment& db);
    static bool stantie(Transaction& tr);
    // Computes every active index's figures and records when; returns how
    // many indexes.
    static int ricalcola(Attachment& db);

    static constexpr int64_t kSogliaMinima = 1000;
};

}  // namespace store
