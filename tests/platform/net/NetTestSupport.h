#pragma once
// The engine fixture of the network tests; EngineTest::WaitFor steps frames (never sleeps) until an answer
// from a worker thread has arrived.

#include <thread>

#include "tests/support/EngineTest.h"

namespace rackshot::testing {

class NetTest : public EngineTest {};

}  // namespace rackshot::testing
