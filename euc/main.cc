/*
 * Starts euc_program through start_program, passing on only the argument count.
 */
#include "euc.h"
#include "program.h"

int main(int argc, char**) { start_program<euc_program>(argc); }
