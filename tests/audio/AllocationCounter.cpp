// This suite counts allocations the same way as the engine suite.
#include "../engine/AllocationCounter.cpp"
