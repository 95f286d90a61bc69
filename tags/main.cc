/*
 * Hands tags_program to start_program with only the count of arguments.
 */
#include "program.h"
#include "tags.h"

int main(int argc, char**) { start_program<tags_program>(argc); }
