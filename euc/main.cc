#include "euc.h"
#include "streams.h"

int main(int argc, char**) { start_process("BALDORN", argc, euc_main); }
