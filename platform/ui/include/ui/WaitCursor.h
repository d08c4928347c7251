#pragma once

namespace zorva::ui {

// The hourglass cursor for a long operation: shown while the object lives,
// so the default cursor comes back at the end, also on failure.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace zorva::ui
