/*
 * Starts the program: main returns ui::eseguiProgramma's result as the process exit code.
 */
#include "ui/Programma.h"

int main(int argc, char** argv) { return ui::eseguiProgramma(argc, argv); }
