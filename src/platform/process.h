#pragma once

namespace platform {

// Ending the process at once, without any window's closing work.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    [[noreturn]] static void endNowForReal(int code);
    // Real: never returns. A fake records the call and returns, so callers
    // return straight after calling it.
    virtual void endNow(int code = 0) = 0;
};

class RealProcessControl : public ProcessControl {
public:
    void endNow(int code = 0) override { endNowForReal(code); }
};

class FakeProcessControl : public ProcessControl {
public:
    int endCalls = 0;
    void endNow(int) override { ++endCalls; }
};

} // namespace platform
