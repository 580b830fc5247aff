/*
 * Keeps the first requested termination signal in an atomic. Later requests leave it unchanged,
 * and fermaSeRichiesto throws Interrotto once any signal is set.
 */
#include "store/Terminazione.h"

#include <atomic>

namespace store {

namespace {
std::atomic<int> g_segnale{0};
}

int segnaleTerminazione() { return g_segnale.load(); }

void richiediTerminazione(int segnale)
{
    int nessuno = 0;
    g_segnale.compare_exchange_strong(nessuno, segnale);
}

void fermaSeRichiesto()
{
    if (g_segnale.load() != 0)
        throw Interrotto{};
}

}  // namespace store
