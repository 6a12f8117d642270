#pragma once
// Runs `step` on a newly started worker thread and waits for it to end, so the caller sees
// it as one synchronous call and no two file operations overlap. A failure the step lets out
// is handed back to the caller.

#include <functional>

void RunWorkerStep(const std::function<void()>& step);
