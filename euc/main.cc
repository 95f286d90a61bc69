#include "euc.h"
#include "streams.h"

int main(int argc, char**) {
    static stream_storage<STREAM_BUFFER_SIZE> streams;
    start_process("BALDORN", argc, euc_main, streams.buffers(), STREAM_BEHAVIOUR);
}
