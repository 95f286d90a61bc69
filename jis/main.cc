/*
 * Starts jis_program with the argument count alone; argument strings go unused.
 */
#include "jis.h"
#include "program.h"

int main(int argc, char**) { start_program<jis_program>(argc); }
