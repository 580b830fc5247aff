#pragma once

namespace store {

// A termination signal asked the program to end: set by the thread that
// takes the signals, read by long batch work (the demo) at the points where
// it can stop with nothing half done. 0 while nobody asked.
int segnaleTerminazione();
void richiediTerminazione(int segnale);

// Thrown by batch work that stopped because the program was asked to end.
struct Interrotto {};

// Throws Interrotto once the program was asked to end.
void fermaSeRichiesto();

}  // namespace store
