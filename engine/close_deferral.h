#pragma once
// Closing the main window while one of its handlers waits (for a script or a
// tool, a modal box, an HTTP answer). Those waits keep dispatching the
// window's events, and the toolkit frees a closed window in its idle
// processing, which runs there too: the handler would go on in a freed
// window. So a close that arrives during a wait is only recorded, and asked
// for again once the outermost wait has returned; the handlers check
// CloseRequested() after their waits and leave their remaining steps.
namespace wavenest {

class CloseDeferral {
public:
    void EnterWait() { ++depth_; }

    // True when this ends the outermost wait and a close was recorded during
    // the waits: the caller asks for the close again, from the event loop.
    [[nodiscard]] bool LeaveWait() {
        if (depth_ > 0) --depth_;
        return depth_ == 0 && deferred_;
    }

    // A close request. True when it may be carried out now; false when a
    // wait runs and it was recorded instead.
    [[nodiscard]] bool RequestClose() {
        closeRequested_ = true;
        deferred_ = depth_ > 0;
        return !deferred_;
    }

    // From the first close request on, for the rest of the window's life.
    bool CloseRequested() const { return closeRequested_; }

private:
    int depth_ = 0;
    bool closeRequested_ = false;
    bool deferred_ = false;
};

}  // namespace wavenest
