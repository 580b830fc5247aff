// main() of the benchmarks that use the database: the client library is
// shut down before the process ends.
#include "store/FbClient.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    store::shutdownFirebird();
    return 0;
}
